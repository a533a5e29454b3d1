// The focus: tab order among siblings, which control can take the focus, the active form and
// its active control, OnEnter and OnExit, and the focus moving on when the focused control
// goes away.
#include <algorithm>
#include <unordered_map>

#include "vcl/controls.h"
#include "vcl/forms.h"

namespace vcl {

namespace {
TCustomForm* gActiveForm = nullptr;  // the form the keyboard goes to
}  // namespace

// ---- Tab order ----------------------------------------------------------------------------
int TWinControl::TabOrder() const {
  if (!FParent) return FTabOrder;
  const auto& l = FParent->FTabList;
  return static_cast<int>(std::find(l.begin(), l.end(), this) - l.begin());
}

void TWinControl::SetTabOrder(int v) {
  if (!FParent || Loading()) {
    FTabOrder = v;
    return;
  }
  auto& l = FParent->FTabList;
  auto it = std::find(l.begin(), l.end(), this);
  if (it == l.end()) return;
  const int to = std::clamp(v, 0, static_cast<int>(l.size()) - 1);
  l.erase(it);
  l.insert(l.begin() + to, this);
}

void TWinControl::TabListInsert(TWinControl* c) {
  FTabList.push_back(c);
  // An order given while the control had no parent applies now; one read from a
  // description waits until the whole description is read.
  if (c->FTabOrder >= 0 && !c->Loading()) {
    const int wanted = c->FTabOrder;
    c->FTabOrder = -1;
    c->SetTabOrder(wanted);
  }
}

void TWinControl::TabListRemove(TWinControl* c) {
  FTabList.erase(std::remove(FTabList.begin(), FTabList.end(), c), FTabList.end());
}

void TWinControl::FixupTabList() {
  // Each child with a stored order goes to that place, before a child without one that
  // stands there; the others keep their places; equal places keep the creation order.
  struct Keyed {
    long long place;
    bool stored;
    TWinControl* c;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(FTabList.size());
  for (std::size_t i = 0; i < FTabList.size(); ++i) {
    TWinControl* c = FTabList[i];
    const bool stored = c->FTabOrder >= 0;
    keyed.push_back({stored ? c->FTabOrder : static_cast<long long>(i), stored, c});
    c->FTabOrder = -1;
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    return a.place != b.place ? a.place < b.place : a.stored > b.stored;
  });
  for (std::size_t i = 0; i < keyed.size(); ++i) FTabList[i] = keyed[i].c;
}

void TWinControl::Loaded() {
  TControl::Loaded();
  FixupTabList();
  // A control loaded into a parent that is not loaded itself takes its place now.
  if (FParent && !FParent->Loading() && FTabOrder >= 0) {
    const int wanted = FTabOrder;
    FTabOrder = -1;
    SetTabOrder(wanted);
  }
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
  for (TWinControl* c : FTabList) {
    list.push_back(c);
    c->GetTabOrderList(list);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* cur, bool forward, bool checkTabStop, bool checkParent,
                                          const TWinControl* skip) const {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  const int n = static_cast<int>(list.size());
  if (n == 0) return nullptr;
  int start = static_cast<int>(std::find(list.begin(), list.end(), cur) - list.begin());
  if (start == n) start = forward ? n - 1 : 0;
  int i = start;
  do {
    i = forward ? (i + 1) % n : (i + n - 1) % n;
    TWinControl* c = list[i];
    if ((!skip || !skip->ContainsControl(c)) && c->CanFocus() && (!checkTabStop || c->TabStop()) &&
        (!checkParent || c->Parent() == this))
      return c;
  } while (i != start);
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* cur, bool forward, bool checkTabStop) {
  if (TWinControl* next = FindNextControl(cur, forward, checkTabStop, !checkTabStop)) next->SetFocus();
}

// ---- Focus --------------------------------------------------------------------------------
bool TWinControl::CanFocus() const {
  const TCustomForm* form = ParentForm();
  if (!form || !FHandle) return false;
  for (const TControl* c = this; c; c = c->Parent()) {
    if (!c->Visible() || !c->Enabled() || c->Destroying()) return false;
    if (c == form) break;
  }
  return true;
}

bool TWinControl::Focused() const {
  const TCustomForm* form = ParentForm();
  if (!form || !form->Active()) return false;
  return form == this ? form->ActiveControl() == nullptr : form->ActiveControl() == this;
}

void TWinControl::SetFocus() {
  TCustomForm* form = ParentForm();
  if (!form || !CanFocus()) throw Exception("Cannot focus a disabled or invisible window");
  form->FocusControl(form == this ? nullptr : this);
}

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

// ---- Watched references ------------------------------------------------------------------
namespace {
std::unordered_multimap<const TWinControl*, TWinControl**>& Watches() {
  static std::unordered_multimap<const TWinControl*, TWinControl**> watches;
  return watches;
}
}  // namespace

void WatchControl(TWinControl** slot) {
  if (*slot) Watches().emplace(*slot, slot);
}

void UnwatchControl(TWinControl** slot) {
  if (!*slot) return;
  auto [b, e] = Watches().equal_range(*slot);
  for (auto it = b; it != e; ++it)
    if (it->second == slot) {
      Watches().erase(it);
      return;
    }
}

void ControlGone(const TWinControl* c) {
  if (Watches().empty()) return;
  auto [b, e] = Watches().equal_range(c);
  for (auto it = b; it != e; ++it) *it->second = nullptr;
  Watches().erase(c);
}

}  // namespace vcl
