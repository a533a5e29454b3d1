// TListView: the selection and the focused item. Items keep their own selection marks; a
// virtual list keeps its selected rows as ranges, so selecting a million rows costs one range.
#include <algorithm>

#include "vcl/comctrls.h"

namespace vcl {

bool TListView::IsSelected(int i) const {
  if (i < 0 || i >= Count()) return false;
  if (!Virtual()) return FItems->FItems[static_cast<std::size_t>(i)]->FSelected;
  // The map goes from a range's first row to its last, inclusive. With 3-5 and 9-9, row 4 finds
  // the range at 9, steps back to 3 and lies within 5; row 7 does not.
  auto it = FSelRanges.upper_bound(i);
  if (it == FSelRanges.begin()) return false;
  --it;
  return i <= it->second;
}

void TListView::SetSel(int i, bool v, bool notify) {
  // A row already in the wanted state raises no event. The code for ranges below also relies on
  // this: a row being added is in no range, and one being removed is in exactly one.
  if (i < 0 || i >= Count() || IsSelected(i) == v) return;
  if (v && !FMultiSelect) ClearSel(-1);
  if (!Virtual()) {
    FItems->FItems[static_cast<std::size_t>(i)]->FSelected = v;
  } else if (v) {
    // Join the ranges that touch i.
    int first = i, last = i;
    // With 3-5 and 7-8, selecting 6 takes over the end 8, erases the second range and stretches
    // the first to 3-8.
    auto next = FSelRanges.find(i + 1);
    if (next != FSelRanges.end()) {
      last = next->second;
      FSelRanges.erase(next);
    }
    auto it = FSelRanges.upper_bound(i);
    if (it != FSelRanges.begin() && std::prev(it)->second == i - 1) {
      std::prev(it)->second = last;
    } else {
      FSelRanges[first] = last;
    }
  } else {
    // Deselecting 5 in 3-8 leaves 3-4 and 6-8; at either end of the range only one piece remains.
    auto it = std::prev(FSelRanges.upper_bound(i));
    const int first = it->first, last = it->second;
    FSelRanges.erase(it);
    if (first < i) FSelRanges[first] = i - 1;
    if (i < last) FSelRanges[i + 1] = last;
  }
  InvalidateIndex(i);
  if (!notify) return;
  TListItem* item = FItems->Item(i);
  OnChange(this, item, ctState);
  OnSelectItem(this, item, v);
}

void TListView::SelectRange(int a, int b, bool v) {
  if (a > b) std::swap(a, b);
  a = std::max(a, 0);
  b = std::min(b, Count() - 1);
  if (a > b) return;
  if (Virtual() && v) {
    // One range for the whole span: no per-row work, and one event for its last row.
    for (auto it = FSelRanges.begin(); it != FSelRanges.end();) {
      // The margin of 1 also joins ranges that merely touch, so no two kept ranges are adjacent.
      // With 2-4 and 8-9, selecting 5 to 7 leaves the single range 2-9.
      if (it->second >= a - 1 && it->first <= b + 1) {
        a = std::min(a, it->first);
        b = std::max(b, it->second);
        it = FSelRanges.erase(it);
      } else {
        ++it;
      }
    }
    FSelRanges[a] = b;
    Invalidate();
    OnSelectItem(this, FItems->Item(b), true);
    return;
  }
  for (int i = a; i <= b; ++i) SetSel(i, v, true);
}

void TListView::ClearSel(int except) {
  if (Virtual()) {
    // Asked before the ranges are cleared. A virtual list loses its selection without events per
    // row, while the loop below reports each item.
    const bool keep = except >= 0 && IsSelected(except);
    if (FSelRanges.empty()) return;
    FSelRanges.clear();
    if (keep) FSelRanges[except] = except;
    Invalidate();
    return;
  }
  for (int i = 0; i < Count(); ++i)
    if (i != except && FItems->FItems[static_cast<std::size_t>(i)]->FSelected) SetSel(i, false, true);
}

int TListView::SelCount() const {
  if (Virtual()) {
    long long n = 0;
    for (const auto& [a, b] : FSelRanges) n += b - a + 1;
    return static_cast<int>(n);
  }
  int n = 0;
  for (const auto& item : FItems->FItems) n += item->FSelected ? 1 : 0;
  return n;
}

TListItem* TListView::Selected() const {
  // The map is ordered, so this is the lowest selected row.
  if (Virtual()) return FSelRanges.empty() ? nullptr : FItems->Item(FSelRanges.begin()->first);
  for (const auto& item : FItems->FItems)
    if (item->FSelected) return item.get();
  return nullptr;
}

void TListView::SetSelected(TListItem* item) {
  ClearSel(-1);
  if (!item) return;
  const int i = item->Index();
  SetSel(i, true, true);
  // Moves the focus and the anchor too, so a later Shift move extends from this item.
  SetItemIndex(i);
}

TListItem* TListView::ItemFocused() const { return FFocus >= 0 ? FItems->Item(FFocus) : nullptr; }

void TListView::SetItemFocused(TListItem* item) { SetItemIndex(item ? item->Index() : -1); }

void TListView::SetItemIndex(int v) {
  // An index out of range means no focus. The selection and the scroll position are left alone.
  if (v < -1 || v >= Count()) v = -1;
  if (v == FFocus) return;
  InvalidateIndex(FFocus);
  FFocus = v;
  FAnchor = v;
  InvalidateIndex(FFocus);
}

void TListView::SelectAll() {
  if (!FMultiSelect || Count() == 0) return;
  SelectRange(0, Count() - 1, true);
}

void TListView::ClearSelection() { ClearSel(-1); }

// The user's move of the focus to `to`: the selection follows as the modifiers say.
void TListView::MoveFocus(int to, TShiftState Shift) {
  if (to < 0 || to >= Count()) return;
  InvalidateIndex(FFocus);
  const int from = FFocus;
  FFocus = to;
  if (FMultiSelect && (Shift & ssShift)) {
    // The anchor stays while the focus moves: from 5, a Shift move to 2 selects 2 to 5, and a
    // further one to 8 selects 5 to 8.
    if (FAnchor < 0) FAnchor = from >= 0 ? from : to;
    if (!(Shift & ssCtrl)) {
      // Only the span from the anchor stays selected.
      const int a = std::min(FAnchor, to), b = std::max(FAnchor, to);
      if (Virtual()) {
        FSelRanges.clear();
        Invalidate();
      } else {
        // Items inside the span are left as they are, so those that stay selected raise no events.
        for (int i = 0; i < Count(); ++i)
          if ((i < a || i > b) && FItems->FItems[static_cast<std::size_t>(i)]->FSelected) SetSel(i, false, true);
      }
    }
    SelectRange(FAnchor, to, true);
  } else if (FMultiSelect && (Shift & ssCtrl)) {
    // Ctrl moves the focus alone.
  } else {
    // The target is spared, so an item already selected is not switched off and on again with
    // events for both.
    ClearSel(to);
    SetSel(to, true, true);
    FAnchor = to;
  }
  InvalidateIndex(FFocus);
  MakeIndexVisible(to);
}

}  // namespace vcl
