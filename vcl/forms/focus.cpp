// The form's side of the focus: the active form and its active control, OnEnter and OnExit,
// and the focus moving on when the focused control goes away.
#include "vcl/forms.h"

#include <algorithm>

#include "vcl/base/scoped.h"

namespace vcl {

namespace {
TCustomForm* gActiveForm = nullptr;  // the form the keyboard goes to
}  // namespace

bool TCustomForm::Active() const { return gActiveForm == this; }
TCustomForm* TCustomForm::ActiveForm() { return gActiveForm; }

void TCustomForm::Activate() {
  if (gActiveForm == this) return;
  TCustomForm* old = gActiveForm;
  gActiveForm = this;
  // The focused controls of both forms draw their focus anew.
  if (old && old->FActiveControl) old->FActiveControl->FocusChanged();
  if (FActiveControl) FActiveControl->FocusChanged();
  if (old && !old->Destroying()) old->OnDeactivate(old);
  if (gActiveForm == this) OnActivate(this);
  if (!old && gActiveForm == this && Application) Application->NotifyActivate(true);
}

void TCustomForm::Deactivate() {
  if (gActiveForm != this) return;
  gActiveForm = nullptr;
  if (FActiveControl && !Destroying()) FActiveControl->FocusChanged();
  if (!Destroying()) OnDeactivate(this);
  // The keyboard goes to the shown form made last.
  if (Application)
    for (auto it = Application->Forms().rbegin(); it != Application->Forms().rend(); ++it)
      if (*it != this && (*it)->Shown() && !(*it)->Destroying()) {
        (*it)->Activate();
        break;
      }
  // No form of the program has the keyboard now.
  if (!gActiveForm && Application && !Destroying()) Application->NotifyActivate(false);
}

void TCustomForm::SetActiveControl(TWinControl* c) {
  if (c == FActiveControl) return;
  if (c && (c == this || c->ParentForm() != this || (FShown && !Loading() && !c->CanFocus())))
    throw Exception("Cannot focus a disabled or invisible window");
  if (!FShown || Loading()) {
    // Kept until the form is shown.
    FActiveControl = c;
    FFocusEntered = false;
    return;
  }
  ChangeFocus(c, nullptr);
}

void TCustomForm::FocusControl(TWinControl* c) {
  Activate();
  ChangeFocus(c, nullptr);
}

void TCustomForm::ChangeFocus(TWinControl* to, const TWinControl* gone, bool clicked) {
  TWinControl* from = FActiveControl;
  if (from == to && FFocusEntered) {
    // Taken back while leaving (the validation idiom): the move in progress is abandoned.
    if (FExiting) ++FFocusSerial;
    return;
  }
  if (from == to) from = nullptr;  // entered for the first time
  const unsigned serial = ++FFocusSerial;
  auto inGone = [gone](const TWinControl* c) { return gone && gone->ContainsControl(c); };
  // OnExit: the old control and its containers that do not hold the new one, inside out,
  // while the old one still has the focus. A move made inside an OnExit goes on from where
  // the outer one reached.
  TWinControl* common = this;
  {
    TWinControl* first = FExiting ? FExitNext : from;
    base::ScopedChange<bool> exiting(FExiting, true);
    base::ScopedChange<TWinControl*> next(FExitNext, first);
    for (TWinControl* c = first; c && c != this; c = FExitNext) {
      if (to && c->ContainsControl(to)) {
        common = c;
        break;
      }
      FExitNext = c->Parent();
      if (!inGone(c)) c->DoExit();
      if (FFocusSerial != serial) return;  // a handler moved the focus, or took it back
    }
  }
  FActiveControl = to;
  FFocusEntered = true;
  if (from && !inGone(from)) from->FocusChanged();
  if (to) to->FocusChanged();
  if (to && !clicked)
    for (TWinControl* c = to->Parent(); c && c != this; c = c->Parent())
      if (auto* box = dynamic_cast<TScrollingWinControl*>(c)) box->ScrollInView(to);
  // OnEnter: the new control's containers up to the one the focus did not leave, outside in.
  std::vector<TWinControl*> enter;
  for (TWinControl* c = to; c && c != common; c = c->Parent()) enter.push_back(c);
  for (auto it = enter.rbegin(); it != enter.rend(); ++it) {
    (*it)->DoEnter();
    if (FFocusSerial != serial) return;
  }
}

void TCustomForm::DefocusControl(TWinControl* c, bool removing) {
  if (!FActiveControl || !c->ContainsControl(FActiveControl)) return;
  if (!FShown || Destroying()) {
    // A form that shows nothing keeps its wish, unless the control goes away.
    if (removing || Destroying()) {
      FActiveControl = nullptr;
      FFocusEntered = false;
    }
    return;
  }
  ChangeFocus(FindNextControl(FActiveControl, true, true, false, c), removing ? c : nullptr);
}

void TCustomForm::FocusOnShow() {
  Activate();
  TWinControl* want = FActiveControl;
  if (!want || !want->CanFocus()) {
    want = FindNextControl(nullptr, true, true, false);
    FFocusEntered = false;
  }
  if (want != FActiveControl || !FFocusEntered) ChangeFocus(want, nullptr);
}

void TCustomForm::FocusOnClick(TControl* hit) {
  Activate();
  if (!hit) return;
  TWinControl* w = hit->IsWindowed() ? static_cast<TWinControl*>(hit) : hit->Parent();
  if (w && w != this && w->TakesFocusOnClick() && w->CanFocus()) ChangeFocus(w, nullptr, true);
}

}  // namespace vcl
