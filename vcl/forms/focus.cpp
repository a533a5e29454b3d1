// The form's side of the focus: the active form and its active control, OnEnter and OnExit,
// and the focus moving on when the focused control goes away.
#include "vcl/forms.h"

#include <algorithm>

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
}

void TCustomForm::Deactivate() {
  if (gActiveForm != this) return;
  gActiveForm = nullptr;
  if (FActiveControl && !Destroying()) FActiveControl->FocusChanged();
  // The keyboard goes to the shown form made last.
  if (Application)
    for (auto it = Application->Forms().rbegin(); it != Application->Forms().rend(); ++it)
      if (*it != this && (*it)->Shown() && !(*it)->Destroying()) {
        (*it)->Activate();
        break;
      }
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

void TCustomForm::ChangeFocus(TWinControl* to, const TWinControl* gone) {
  TWinControl* from = FActiveControl;
  if (from == to && FFocusEntered) return;
  if (from == to) from = nullptr;  // entered for the first time
  const unsigned serial = ++FFocusSerial;
  FActiveControl = to;
  FFocusEntered = true;
  auto inGone = [gone](const TWinControl* c) { return gone && gone->ContainsControl(c); };
  if (from && !inGone(from)) from->FocusChanged();
  if (to) to->FocusChanged();
  // OnExit: the old control and its containers that do not hold the new one, inside out.
  for (TWinControl* c = from; c && c != this; c = c->Parent()) {
    if (to && c->ContainsControl(to)) break;
    if (!inGone(c)) c->DoExit();
    if (FFocusSerial != serial) return;  // a handler moved the focus elsewhere
  }
  // OnEnter: the new control's containers that did not hold the old one, outside in.
  std::vector<TWinControl*> enter;
  for (TWinControl* c = to; c && c != this; c = c->Parent()) {
    if (from && c->ContainsControl(from)) break;
    enter.push_back(c);
  }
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
  if (w && w != this && w->TakesFocusOnClick() && w->CanFocus()) ChangeFocus(w, nullptr);
}

}  // namespace vcl
