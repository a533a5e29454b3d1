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
