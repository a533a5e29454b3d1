#pragma once
// The action list unit: TActionList and its TAction items, commands that buttons, check
// boxes and menu items take by their Action and follow. Behind this header: vcl/actnlist/.
#include <cstdint>
#include <string>
#include <vector>

#include "vcl/classes.h"
#include "vcl/imglist.h"

namespace vcl {

class TCustomActionList;

class TCustomAction : public TBasicAction {
  VCL_CLASS(TCustomAction)
 public:
  explicit TCustomAction(TComponent* AOwner);
  ~TCustomAction() override;

  const std::string& Caption() const { return FState.caption; }
  void SetCaption(const std::string& v);
  const std::string& Category() const { return FCategory; }
  void SetCategory(const std::string& v) { FCategory = v; }
  bool Checked() const { return FState.checked; }
  void SetChecked(bool v);
  bool AutoCheck() const { return FAutoCheck; }
  void SetAutoCheck(bool v) { FAutoCheck = v; }
  bool Enabled() const { return FState.enabled; }
  void SetEnabled(bool v);
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int v) { FGroupIndex = v; }
  const std::string& Hint() const { return FState.hint; }
  void SetHint(const std::string& v);
  int ImageIndex() const { return FState.imageIndex; }
  void SetImageIndex(int v);
  std::uint16_t ShortCut() const { return FState.shortCut; }
  void SetShortCut(std::uint16_t v);
  bool Visible() const { return FState.visible; }
  void SetVisible(bool v);

  // AutoCheck toggles Checked, then OnExecute runs (or the list's OnExecute handles it).
  bool Execute() override;
  // OnUpdate, or the list's OnUpdate first; run by the application when it is idle.
  bool Update() override;

  TCustomActionList* ActionList() const { return FActionList; }
  void SetActionList(TCustomActionList* l);

  const TActionState* State() const override { return &FState; }

  bool HasParentComponent() const override { return FActionList != nullptr; }
  void SetParentComponent(TComponent* AParent) override;

 private:
  TActionState FState;
  std::string FCategory;
  TCustomActionList* FActionList = nullptr;
  int FGroupIndex = 0;
  bool FAutoCheck = false;
};

class TAction : public TCustomAction {
  VCL_CLASS(TAction)
 public:
  using TCustomAction::TCustomAction;
};

using TActionEvent = TEvent<TBasicAction*, bool&>;

class TCustomActionList : public TComponent {
  VCL_CLASS(TCustomActionList)
 public:
  explicit TCustomActionList(TComponent* AOwner);
  ~TCustomActionList() override;

  int ActionCount() const { return static_cast<int>(FActions.size()); }
  TCustomAction* Actions(int Index) const { return FActions.at(static_cast<std::size_t>(Index)); }
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* v) { SetWatched(&FImages, v); }

  int Left() const { return FLeft; }
  void SetLeft(int v) { FLeft = v; }
  int Top() const { return FTop; }
  void SetTop(int v) { FTop = v; }

  void GetChildren(const std::function<void(TComponent*)>& Proc) const override;

  // Asked first for every action of the list; setting Handled stops the action's own.
  TActionEvent OnExecute;
  TActionEvent OnUpdate;

 private:
  friend class TCustomAction;
  std::vector<TCustomAction*> FActions;
  TCustomImageList* FImages = nullptr;  // watched
  int FLeft = 0;
  int FTop = 0;
};

class TActionList : public TCustomActionList {
  VCL_CLASS(TActionList)
 public:
  using TCustomActionList::TCustomActionList;
};

}  // namespace vcl
