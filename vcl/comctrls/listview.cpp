// TListView: construction, properties, changes of the items, sorting.
#include <algorithm>

#include "vcl/comctrls.h"
#include "vcl/gfx/font.h"
#include "vcl/imglist.h"
#include "vcl/look.h"
#include "vcl/stdctrls.h"

namespace vcl {

namespace {
// Keeps a list view's focus, anchor, selection and cached layout in step with its items, and sorts
// them. TListItems calls ItemGoing before a removal and ItemInserted after an insertion, so the
// indexes held here follow their items, and then ItemsChanged clamps, sorts and lays out. A change
// to a single item comes through ItemChanged instead. Sorting runs through SortNow, AlphaSort and
// CustomSort, and waits while the view is loading or an update is open.
constexpr int kCheck = 13;  // a check box's side
}  // namespace

TListView::TListView(TComponent* AOwner)
    : TCustomControl(AOwner),
      FItems(std::make_unique<TListItems>(this)),
      FColumns(std::make_unique<TCollectionOf<TListColumn>>(this)),
      FIconOptions(std::make_unique<TIconOptions>(this)) {
  SetControlStyle(csCaptureMouse | csClickEvents | csDoubleClicks | csOpaque);
  SetColor(clWindow);
  SetParentColor(false);
  SetBounds(0, 0, 250, 150);
  SetTabStop(true);
  FColumns->OnUpdate = [this](TCollectionItem* c) { ColumnsChanged(c); };
  for (TScrollBar** bar : {&FVBar, &FHBar}) {
    *bar = new TScrollBar(this);
    (*bar)->SetKind(bar == &FVBar ? sbVertical : sbHorizontal);
    (*bar)->SetTabStop(false);
    (*bar)->SetVisible(false);
    (*bar)->SetParent(this);
    (*bar)->OnChange = MakeEvent(this, &TListView::BarScrolled);
  }
}

TListView::~TListView() {
  // The timer is stopped first so that it cannot fire for a view being destroyed.
  LoopTimers().Stop(FSlowEdit);
  // The editor goes with the children, after the items: it must not report back.
  FEditIndex = -1;
  if (FEditor) {
    FEditor->OnExit = nullptr;
    FEditor->OnKeyDown = nullptr;
  }
  // The bars and collections outlive this body, so their handlers are taken off before they can
  // call into a half-destroyed view.
  FVBar->OnChange = nullptr;
  FHBar->OnChange = nullptr;
  FColumns->OnUpdate = nullptr;
  FItems->FOwner = nullptr;
}

gfx::Rect TListView::ClientArea() const {
  // The sunken frame takes two pixels on each side: a width of 100 leaves 96. A control smaller
  // than its frame gets an empty area, not a negative one.
  const int b = FBorderStyle == bsSingle ? 2 : 0;
  return gfx::Rect::fromXYWH(b, b, std::max(Width() - 2 * b, 0), std::max(Height() - 2 * b, 0));
}

void TListView::PaintNonClient(gfx::Painter& p) {
  if (FBorderStyle == bsSingle) look::SunkenEdge(p, gfx::Rect::fromXYWH(0, 0, Width(), Height()));
}

// ---- Properties -----------------------------------------------------------------------------

void TListView::SetViewStyle(TViewStyle v) {
  if (v > vsReport) return;
  EndEdit(true);
  FViewStyle = v;
  FScrollLine = 0;
  FScrollX = 0;
  LayoutChanged();
}

void TListView::SetMultiSelect(bool v) {
  FMultiSelect = v;
  // Leaving multiple selection keeps the focused item if it is selected; otherwise the whole
  // selection goes.
  if (!v) ClearSel(FFocus >= 0 && IsSelected(FFocus) ? FFocus : -1);
}

void TListView::SetOwnerData(bool v) {
  if (v == FOwnerData) return;
  EndEdit(false);
  // The items are cleared before FOwnerData changes, because Count and the selection store depend
  // on the mode.
  FItems->Clear();
  FSelRanges.clear();
  FOwnerData = v;
  FFocus = FAnchor = -1;
  ItemsChanged();
}

void TListView::SetSortType(TSortType v) {
  FSortType = v;
  if (v != stNone) SortNow();
}

TCustomImageList* TListView::ImagesFor(bool large) const {
  return dynamic_cast<TCustomImageList*>(large ? LargeImages() : SmallImages());
}

int TListView::RowHeight() const {
  // The row is as tall as its tallest part: text, small image, state image or check box, each with
  // its margin. A check box alone asks for 13 + 2 = 15.
  int h = EffectiveFont().Handle()->lineHeight() + 2;
  if (const TCustomImageList* s = ImagesFor(false)) h = std::max(h, s->Height() + 1);
  if (const auto* st = dynamic_cast<const TCustomImageList*>(StateImages())) h = std::max(h, st->Height() + 1);
  if (FCheckboxes) h = std::max(h, kCheck + 2);
  return h;
}

void TListView::ItemsChanged() {
  const int n = Count();
  // An empty list gives -1 here. CustomSort uses focus and anchor as vector indexes without a
  // bounds check, so both are brought into range before SortNow.
  if (FFocus >= n) FFocus = n - 1;
  if (FAnchor >= n) FAnchor = n - 1;
  if (Virtual() && !FSelRanges.empty()) {
    // Ranges past the new end go.
    for (auto it = FSelRanges.lower_bound(n); it != FSelRanges.end();) it = FSelRanges.erase(it);
    // A range that starts inside the list may still end past it: with 10 rows, 8 to 14 becomes 8
    // to 9.
    if (!FSelRanges.empty() && FSelRanges.rbegin()->second >= n) FSelRanges.rbegin()->second = n - 1;
  }
  if (FSortType != stNone && !Virtual()) SortNow();
  LayoutChanged();
}

void TListView::ItemChanged(TListItem* item, TItemChange what) {
  // Inside BeginUpdate/EndUpdate the end of the update lays out and repaints once.
  if (FItems->FUpdate > 0) {
    FItems->FPending = true;
    // The event still fires for each change during an update; layout, sorting and repainting wait.
    OnChange(this, item, what);
    return;
  }
  if (what == ctText) {
    // The width of a list cell depends on the captions, so new text makes the kept value stale.
    FListWValid = false;
    if ((FSortType == stText || FSortType == stBoth) && FItems->FUpdate == 0) SortNow();
    FLayoutValid = false;
    UpdateBars();
  }
  // The index is asked for after a possible sort, which may have moved the item.
  InvalidateIndex(item->Index());
  OnChange(this, item, what);
}

void TListView::ItemInserted(int index) {
  // An insertion at the focused index pushes that item down: inserting at 3 with focus 3 gives 4,
  // the same item as before.
  if (FFocus >= index) ++FFocus;
  if (FAnchor >= index) ++FAnchor;
}

void TListView::ItemGoing(int index) {
  // An edit on an item about to go is cancelled while the item still exists; -1 stands for all
  // items.
  if (FEditIndex >= 0 && (index < 0 || index == FEditIndex)) EndEdit(false);
  if (index < 0) {
    FFocus = FAnchor = -1;
    return;
  }
  if (FEditIndex > index) --FEditIndex;
  if (FFocus == index) FFocus = -1;
  else if (FFocus > index) --FFocus;
  if (FAnchor == index) FAnchor = -1;
  else if (FAnchor > index) --FAnchor;
}

void TListView::Loaded() {
  TCustomControl::Loaded();
  // SortNow skips sorts asked for while loading, so the sort is asked for again here.
  if (FSortType != stNone && !Virtual()) SortNow();
  LayoutChanged();
}

void TListView::Resize() {
  FLayoutValid = false;
  FRightsValid = false;
  // Scrolling and bars are left alone while loading; Loaded lays out at the end.
  if (!Loading()) {
    ScrollTo(FScrollLine, FScrollX);
    UpdateBars();
  }
  Invalidate();
  TCustomControl::Resize();
}

void TListView::FontChanged() {
  LayoutChanged();
  TCustomControl::FontChanged();
}

// ---- Sorting ----------------------------------------------------------------------------------

bool TListView::CustomSort(TLVCompare compare, int lParam) {
  if (Virtual()) return false;
  auto& items = FItems->FItems;
  // The items are remembered by pointer because sorting changes their indexes. It moves the
  // unique_ptrs and not the items, so the pointers stay good and are looked up again afterwards.
  TListItem* focus = FFocus >= 0 ? items[static_cast<std::size_t>(FFocus)].get() : nullptr;
  TListItem* anchor = FAnchor >= 0 ? items[static_cast<std::size_t>(FAnchor)].get() : nullptr;
  auto less = [&](const std::unique_ptr<TListItem>& a, const std::unique_ptr<TListItem>& b) {
    return compare(a.get(), b.get(), lParam) < 0;
  };
  // A list already in order needs no new layout or repaint.
  if (std::is_sorted(items.begin(), items.end(), less)) return true;
  // The stable sort keeps items that compare equal in their present order.
  std::stable_sort(items.begin(), items.end(), less);
  auto where = [&](TListItem* p) { return p ? FItems->IndexOf(p) : -1; };
  FFocus = where(focus);
  FAnchor = where(anchor);
  FLayoutValid = false;
  Invalidate();
  return true;
}

bool TListView::AlphaSort() {
  return CustomSort(
      [this](TListItem* a, TListItem* b, int) {
        // A handler replaces the built-in orders entirely. Without one, stData compares the data
        // words and the other sort types compare captions, so a direct call under stNone sorts by
        // text.
        if (OnCompare.Assigned()) {
          int r = 0;
          OnCompare(this, a, b, 0, r);
          return r;
        }
        if (FSortType == stData) return a->Data() < b->Data() ? -1 : a->Data() > b->Data() ? 1 : 0;
        const int t = base::sameText(a->Caption(), b->Caption()) ? 0 : [&] {
          const std::string& x = a->Caption();
          const std::string& y = b->Caption();
          const std::size_t n = std::min(x.size(), y.size());
          for (std::size_t k = 0; k < n; ++k) {
            // Only the letters A to Z are folded, byte by byte: Apple sorts before apricot because
            // p comes before r at the third letter.
            auto lo = [](unsigned char ch) { return ch >= 'A' && ch <= 'Z' ? ch + 32 : ch; };
            if (lo(x[k]) != lo(y[k])) return lo(x[k]) < lo(y[k]) ? -1 : 1;
          }
          // When one caption begins the other, the shorter comes first: Item before Item 2.
          return x.size() < y.size() ? -1 : 1;
        }();
        // The data word decides between equal captions under stBoth.
        if (t != 0 || FSortType != stBoth) return t;
        return a->Data() < b->Data() ? -1 : a->Data() > b->Data() ? 1 : 0;
      },
      0);
}

void TListView::SortNow() {
  // A skipped sort is made up by Loaded, or by ItemsChanged when EndUpdate finds a change pending.
  if (Loading() || FItems->FUpdate > 0) return;
  AlphaSort();
}

}  // namespace vcl
