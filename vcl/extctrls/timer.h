#pragma once
// TTimer: calls OnTimer every Interval milliseconds from the message loop while Enabled.
//
//   auto* t = new TTimer(form);
//   t->SetInterval(500);
//   t->OnTimer = [&](TObject*) { caret.Toggle(); };
//
// Setting Interval or Enabled starts the count again from the present. An Interval of 0 or
// less stops the timer. While its description loads the timer waits; it starts once loaded.
// The ticks come from the loop's clock (vcl/timers.h): on the headless backend that clock is
// virtual, so only a script's `wait MS` or a test advancing it makes a timer fire.
#include "vcl/classes.h"
#include "vcl/timers.h"

namespace vcl {

class TTimer : public TComponent {
  VCL_CLASS(TTimer)
 public:
  explicit TTimer(TComponent* AOwner);
  ~TTimer() override;

  int Interval() const { return FInterval; }
  void SetInterval(int v);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool v);
  // Whether the loop counts the timer now (enabled, a positive interval, loaded).
  bool Running() const { return FId != 0; }
  // Where a form designer showed the component (descriptions store it after the published
  // properties); nothing at run time.
  int Left() const { return FLeft; }
  void SetLeft(int v) { FLeft = v; }
  int Top() const { return FTop; }
  void SetTop(int v) { FTop = v; }
  TNotifyEvent OnTimer;

  void Loaded() override;

 protected:
  // Runs OnTimer; the loop calls it at each tick.
  virtual void Timer();

 private:
  void UpdateTimer();
  int FInterval = 1000;
  int FLeft = 0, FTop = 0;
  bool FEnabled = true;
  TTimerQueue::Id FId = 0;
};

}  // namespace vcl
