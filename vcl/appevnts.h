#pragma once
// AppEvnts: the application's events on a component a form holds.
//   TApplicationEvents   (appevnts/applicationevents.cpp)
#include "vcl/forms.h"

namespace vcl {

// The application's events: every instance hears each of them, in the order the instances
// were made, after the application's own handler. OnShortCut stops at the first handler
// that sets Handled; OnException counts as handled when any instance has the handler.
class TApplicationEvents : public TComponent, public TApplicationListener {
  VCL_CLASS(TApplicationEvents)
 public:
  explicit TApplicationEvents(TComponent* AOwner);
  ~TApplicationEvents() override;
  // Where the designer shows it on its form.
  int Left() const { return FLeft; }
  void SetLeft(int v) { FLeft = v; }
  int Top() const { return FTop; }
  void SetTop(int v) { FTop = v; }

  TNotifyEvent OnActivate, OnDeactivate, OnHint, OnMinimize, OnRestore;
  TEvent<TObject*, bool&> OnIdle;  // Done as the application's OnIdle has it
  TShortCutEvent OnShortCut;
  TExceptionEvent OnException;

  void AppActivate() override { OnActivate(this); }
  void AppDeactivate() override { OnDeactivate(this); }
  void AppIdle(bool& Done) override;
  void AppHint() override { OnHint(this); }
  void AppShortCut(std::uint16_t Key, TShiftState Shift, bool& Handled) override;
  void AppMinimize() override { OnMinimize(this); }
  void AppRestore() override { OnRestore(this); }
  bool AppException(const std::exception& E) override;

 private:
  int FLeft = 0, FTop = 0;
};

}  // namespace vcl
