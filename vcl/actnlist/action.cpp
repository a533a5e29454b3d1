// TCustomAction: a command with the caption, state and image its clients show.
#include <algorithm>

#include "vcl/actnlist.h"

namespace vcl {

TCustomAction::TCustomAction(TComponent* AOwner) : TBasicAction(AOwner) {}

TCustomAction::~TCustomAction() { SetActionList(nullptr); }

void TCustomAction::SetCaption(const std::string& v) {
  if (v == FState.caption) return;
  FState.caption = v;
  NotifyClients();
}

void TCustomAction::SetChecked(bool v) {
  if (v == FState.checked) return;
  FState.checked = v;
  // One checked action per group of a list.
  if (v && FGroupIndex > 0 && FActionList && !Loading())
    for (TCustomAction* a : FActionList->FActions)
      if (a != this && a->FGroupIndex == FGroupIndex && a->FState.checked) {
        a->FState.checked = false;
        a->NotifyClients();
      }
  NotifyClients();
}

void TCustomAction::SetEnabled(bool v) {
  if (v == FState.enabled) return;
  FState.enabled = v;
  NotifyClients();
}

void TCustomAction::SetHint(const std::string& v) {
  if (v == FState.hint) return;
  FState.hint = v;
  NotifyClients();
}

void TCustomAction::SetImageIndex(int v) {
  if (v == FState.imageIndex) return;
  FState.imageIndex = v;
  NotifyClients();
}

void TCustomAction::SetShortCut(std::uint16_t v) {
  if (v == FState.shortCut) return;
  FState.shortCut = v;
  NotifyClients();
}

void TCustomAction::SetVisible(bool v) {
  if (v == FState.visible) return;
  FState.visible = v;
  NotifyClients();
}

bool TCustomAction::Execute() {
  if (!FState.enabled) return false;
  if (FAutoCheck) SetChecked(FGroupIndex > 0 ? true : !FState.checked);
  if (FActionList && FActionList->OnExecute) {
    bool handled = false;
    FActionList->OnExecute(this, handled);
    if (handled) return true;
  }
  return TBasicAction::Execute();
}

bool TCustomAction::Update() {
  if (FActionList && FActionList->OnUpdate) {
    bool handled = false;
    FActionList->OnUpdate(this, handled);
    if (handled) return true;
  }
  return TBasicAction::Update();
}

void TCustomAction::SetActionList(TCustomActionList* l) {
  if (l == FActionList) return;
  if (FActionList) std::erase(FActionList->FActions, this);
  FActionList = l;
  if (l) l->FActions.push_back(this);
}

void TCustomAction::SetParentComponent(TComponent* AParent) {
  auto* l = dynamic_cast<TCustomActionList*>(AParent);
  if (!l)
    throw EComponentError("an action belongs in an action list, not in a " +
                          std::string(AParent ? AParent->ClassName() : "nil"));
  SetActionList(l);
}

}  // namespace vcl
