// The focus among the controls: tab order among siblings, which control can take the focus,
// and references that forget a control when it goes.
#include "vcl/controls.h"

#include <algorithm>
#include <unordered_map>

namespace vcl {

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
  // Each child with a stored order takes that place in the list (equal orders in creation
  // order); the children without one (those a constructor made, say) fill the places left,
  // in the order they stand. A list written and read again so comes back as it was.
  std::vector<TWinControl*> stored, others;
  for (TWinControl* c : FTabList) (c->FTabOrder >= 0 ? stored : others).push_back(c);
  std::stable_sort(stored.begin(), stored.end(),
                   [](const TWinControl* a, const TWinControl* b) { return a->FTabOrder < b->FTabOrder; });
  std::size_t s = 0, o = 0;
  for (std::size_t k = 0; k < FTabList.size(); ++k) {
    const bool takeStored = s < stored.size() && (o == others.size() || static_cast<std::size_t>(stored[s]->FTabOrder) <= k);
    FTabList[k] = takeStored ? stored[s++] : others[o++];
  }
  for (TWinControl* c : FTabList) c->FTabOrder = -1;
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

bool TWinControl::CanFocus() const {
  const TWinControl* form = FormWindow();
  if (!form || !FHandle) return false;
  for (const TControl* c = this; c; c = c->Parent()) {
    if (!c->Visible() || !c->Enabled() || c->Destroying()) return false;
    if (c == form) break;
  }
  return true;
}

bool TWinControl::Focused() const {
  const TWinControl* form = FormWindow();
  if (!form || !form->FormActive()) return false;
  return form == this ? form->FormActiveControl() == nullptr : form->FormActiveControl() == this;
}

void TWinControl::SetFocus() {
  TWinControl* form = FormWindow();
  if (!form || !CanFocus()) throw Exception("Cannot focus a disabled or invisible window");
  form->FormFocus(form == this ? nullptr : this);
}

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
