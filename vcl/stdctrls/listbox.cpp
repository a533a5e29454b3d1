// List boxes: properties, selection, geometry, the scroll bar and painting.
#include <algorithm>

#include "vcl/gfx/font.h"
#include "vcl/look.h"
#include "vcl/stdctrls.h"

namespace vcl {

namespace {
constexpr int kBar = 16;  // the classic vertical scroll bar's width
}  // namespace

// FBar stays null until the base and the size are set up, so Resize, UpdateBar and ItemArea test
// for null. OnChange is hooked last, so BarScrolled hears nothing of the bar's own setup.
TCustomListBox::TCustomListBox(TComponent* AOwner) : TCustomControl(AOwner), FItems([this] { ItemsChanged(); }) {
  SetControlStyle(csCaptureMouse | csOpaque | csDoubleClicks | csClickEvents);
  SetColor(clWindow);
  SetBounds(0, 0, 121, 97);
  SetTabStop(true);
  FBar = new TScrollBar(this);
  FBar->SetKind(sbVertical);
  FBar->SetTabStop(false);
  FBar->SetVisible(false);
  FBar->SetParent(this);
  FBar->OnChange = MakeEvent(this, &TCustomListBox::BarScrolled);
}

TCustomListBox::~TCustomListBox() {
  FBar->OnChange = nullptr;
  FItems.BeginUpdate();  // no more announcements to a list going away
}

void TCustomListBox::SetStyle(TListBoxStyle v) {
  if (v > lbVirtualOwnerDraw || v == FStyle) return;
  FStyle = v;
  FTopsValid = false;
  UpdateBar();
  Invalidate();
}

void TCustomListBox::SetItemHeight(int v) {
  if (v <= 0 || v == FItemHeight) return;
  // Capped at 255, the same ceiling MeasureItem applies. Zero and negative heights were already
  // ignored above.
  FItemHeight = std::min(v, 255);
  FTopsValid = false;
  UpdateBar();
  Invalidate();
}

// Standard and virtual styles take the font's line height, the others the stored height. The
// result is at least 1 because RowsPerColumn and ItemAtPos divide by it.
int TCustomListBox::ItemRowHeight() const {
  if (FStyle == lbStandard || FStyle == lbVirtual) return std::max(1, EffectiveFont().Handle()->lineHeight());
  return FItemHeight;
}

void TCustomListBox::SetColumns(int v) {
  v = std::clamp(v, 0, 64);
  if (v == FColumns) return;
  FColumns = v;
  UpdateBar();
  Invalidate();
}

void TCustomListBox::SetBorderStyle(TBorderStyle v) {
  if (v != bsNone) v = bsSingle;
  if (v == FBorderStyle) return;
  FBorderStyle = v;
  // The border's width is part of ClientArea, so the top index and the bar are worked out again.
  Resize();
  Invalidate();
}

void TCustomListBox::SetMultiSelect(bool v) {
  if (v == FMultiSelect) return;
  FMultiSelect = v;
  // Runs after the flag has changed, and ClearSelection reads the new value: switching to multiple
  // keeps ItemIndex as the focused item, switching to single resets it to -1.
  ClearSelection();
  Invalidate();
}

void TCustomListBox::FontChanged() {
  FTopsValid = false;
  UpdateBar();
  Invalidate();
}

// ---- Selection ------------------------------------------------------------------------------

void TCustomListBox::SetItemIndex(int v) {
  if (Loading()) {
    FItemIndex = v;  // the items come after it
    return;
  }
  // An empty list clamps to -1, since both bounds are then -1.
  v = std::clamp(v, -1, Count() - 1);
  // Adds v's mark and leaves the others as they are. There is no early return for an unchanged
  // index, because the item may have lost its mark meanwhile. -1 only takes the focus away.
  if (FMultiSelect) {
    InvalidateItem(FItemIndex);
    FItemIndex = v;
    FAnchor = v;
    if (v >= 0) {
      FShown->SetSelected(v, true);
      MakeVisible(v);
    }
    InvalidateItem(v);
    return;
  }
  if (v == FItemIndex) return;
  InvalidateItem(FItemIndex);
  FItemIndex = v;
  FAnchor = v;
  InvalidateItem(v);
  if (v >= 0) MakeVisible(v);
}

bool TCustomListBox::Selected(int Index) const {
  if (Index < 0 || Index >= Count()) return false;
  return FMultiSelect ? FShown->Selected(Index) : Index == FItemIndex;
}

void TCustomListBox::SetSelected(int Index, bool v) {
  if (Index < 0 || Index >= Count()) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  // In single mode the selection is ItemIndex itself, so deselecting works only on the current
  // item; for another index it does nothing.
  if (!FMultiSelect) {
    if (v)
      SetItemIndex(Index);
    else if (Index == FItemIndex)
      SetItemIndex(-1);
    return;
  }
  if (FShown->Selected(Index) == v) return;
  FShown->SetSelected(Index, v);
  InvalidateItem(Index);
}

int TCustomListBox::SelCount() const {
  if (!FMultiSelect) return -1;
  int n = 0;
  for (int i = 0; i < Count(); ++i) n += FShown->Selected(i) ? 1 : 0;
  return n;
}

void TCustomListBox::ClearSelection() {
  // Setting marks on the items announces nothing, hence the explicit Invalidate below.
  for (int i = 0; i < Count(); ++i) FShown->SetSelected(i, false);
  if (!FMultiSelect) FItemIndex = -1;
  Invalidate();
}

void TCustomListBox::SelectAll() {
  if (!FMultiSelect) return;
  for (int i = 0; i < Count(); ++i) FShown->SetSelected(i, true);
  Invalidate();
}

void TCustomListBox::ItemsChanged() {
  // One item added at the end extends the tops; any other change makes them again when next
  // needed.
  if (FTopsValid && FShown->LastChangeAppended() && FTops.size() == static_cast<std::size_t>(Count())) {
    FTops.push_back(FTops.back() + MeasureItem(Count() - 1));
  } else {
    FTopsValid = false;
  }
  // While loading, the indexes may refer to items not yet read, so clamping now would lose them;
  // Loaded calls this again.
  if (Loading()) return;
  if (FItemIndex >= Count()) FItemIndex = Count() - 1;
  if (FAnchor >= Count()) FAnchor = FItemIndex;
  FTopIndex = std::clamp(FTopIndex, 0, MaxTopIndex());
  UpdateBar();
  Invalidate();
}

void TCustomListBox::ShowItemsOf(TListBoxStrings* items) {
  FShown = items ? items : &FItems;
  FItemIndex = -1;
  FAnchor = -1;
  FTopIndex = 0;
  ItemsChanged();
}

void TCustomListBox::Loaded() {
  TCustomControl::Loaded();
  const int index = FItemIndex;
  // Reset first, because SetItemIndex returns early in single mode when the index is unchanged,
  // and would then neither set the anchor nor scroll the item into view.
  FItemIndex = -1;
  ItemsChanged();
  SetItemIndex(index);
}

// ---- Geometry -------------------------------------------------------------------------------

gfx::Rect TCustomListBox::ClientArea() const {
  // A frame of 2 pixels on each side. Right and bottom never fall below left and top: a width of 3
  // gives left 2 and right 2, an empty area instead of a negative one.
  const long long w = std::max(Width(), 0), h = std::max(Height(), 0), e = FBorderStyle == bsNone ? 0 : 2;
  const long long l = std::min(e, w), t = std::min(e, h);
  return gfx::Rect{static_cast<int>(l), static_cast<int>(t), gfx::clampToInt(std::max(w - e, l)),
                   gfx::clampToInt(std::max(h - e, t))};
}

void TCustomListBox::PaintNonClient(gfx::Painter& p) {
  if (FBorderStyle != bsNone) look::SunkenEdge(p, gfx::Rect::fromXYWH(0, 0, Width(), Height()));
}

gfx::Rect TCustomListBox::ItemArea() const {
  const int w = ClientWidth() - (FBar && FBar->Visible() ? FBar->Width() : 0);
  return gfx::Rect{0, 0, std::max(0, w), ClientHeight()};
}

// At least 1 even when the client area is lower than one row, because callers divide by it and
// take remainders.
int TCustomListBox::RowsPerColumn() const { return std::max(1, ClientHeight() / ItemRowHeight()); }

int TCustomListBox::VisibleRows() const {
  const int rows = RowsPerColumn();
  return FColumns > 0 ? rows * FColumns : rows;
}

// Entry i is the sum of the heights before item i, and the extra last entry is the total, so item
// i's height is entry i + 1 less entry i. Only a stale cache measures every item.
const std::vector<long long>& TCustomListBox::Tops() const {
  if (!FTopsValid) {
    FTops.resize(static_cast<std::size_t>(Count()) + 1);
    long long y = 0;
    for (int i = 0; i < Count(); ++i) {
      FTops[static_cast<std::size_t>(i)] = y;
      y += MeasureItem(i);
    }
    FTops[static_cast<std::size_t>(Count())] = y;
    FTopsValid = true;
  }
  return FTops;
}

long long TCustomListBox::TopOf(int Index) const {
  if (!Variable()) return static_cast<long long>(Index) * ItemRowHeight();
  return Tops()[static_cast<std::size_t>(Index)];
}

int TCustomListBox::MeasureItem(int Index) const {
  int h = FItemHeight;
  if (OnMeasureItem) OnMeasureItem(const_cast<TCustomListBox*>(this), Index, h);
  // A height of at least 1 keeps the tops strictly increasing, as the binary searches over them
  // need.
  return std::clamp(h, 1, 255);
}

int TCustomListBox::MaxTopIndex() const {
  const int n = Count();
  if (n == 0) return 0;
  if (FColumns > 0) {
    const int rows = RowsPerColumn();
    // Rounded up to count a part-filled last column: 23 items in rows of 5 make 5 columns, and
    // with 2 on screen the last top is (5 - 2) * 5 = 15.
    const int cols = (n + rows - 1) / rows;
    return std::max(0, cols - FColumns) * rows;
  }
  if (!Variable()) return std::max(0, n - RowsPerColumn());
  // The first item from which the rest fit: a search over the tops.
  const std::vector<long long>& tops = Tops();
  // The first top at or past this offset leaves no more than the client height below it. With tops
  // 0, 16, 36, 52 and a height of 30, want is 22 and the answer is item 2.
  const long long want = tops.back() - ClientHeight();
  if (want <= 0) return 0;
  const auto it = std::lower_bound(tops.begin(), tops.end() - 1, want);
  return static_cast<int>(it - tops.begin());
}

int TCustomListBox::ItemAtPos(TPoint p, bool existing) const {
  const gfx::Rect area = ItemArea();
  if (!area.contains(gfx::Point{p.X, p.Y})) return -1;
  int i;
  if (FColumns > 0) {
    const int colWidth = std::max(1, area.right / FColumns);
    // The row is limited to the last whole one, so a point in the strip beneath it does not count
    // as the next column.
    i = FTopIndex + (p.X / colWidth) * RowsPerColumn() + std::min(p.Y / ItemRowHeight(), RowsPerColumn() - 1);
  } else if (Variable()) {
    const std::vector<long long>& tops = Tops();
    const long long y = tops[static_cast<std::size_t>(FTopIndex)] + p.Y;
    // The item is the last one whose top is not beyond y: with tops 0, 16, 36, 52, y = 20 finds
    // entry 2 first, so item 1.
    i = static_cast<int>(std::upper_bound(tops.begin(), tops.end(), y) - tops.begin()) - 1;
  } else {
    i = FTopIndex + p.Y / ItemRowHeight();
  }
  if (i >= Count()) return existing ? -1 : Count() - 1;
  return i;
}

TRect TCustomListBox::ItemRect(int Index) const {
  if (Index < 0 || Index >= Count() || Index < FTopIndex) return TRect{};
  const gfx::Rect area = ItemArea();
  if (FColumns > 0) {
    const int rows = RowsPerColumn(), colWidth = std::max(1, area.right / FColumns);
    const int k = Index - FTopIndex, col = k / rows, row = k % rows;
    // One column beyond FColumns is allowed, for the pixels the division leaves over: 100 pixels
    // in 3 columns are 33 each, and a fourth begins at x = 99.
    if (col >= FColumns + 1) return TRect{};
    const int h = ItemRowHeight();
    return TRect{col * colWidth, row * h, (col + 1) * colWidth, (row + 1) * h};
  }
  const long long top = TopOf(Index) - TopOf(FTopIndex);
  // Compared before narrowing to int, so a far-off item's offset is not cut short. An item partly
  // below the edge keeps its full height.
  if (top >= area.bottom) return TRect{};
  const long long h = Variable() ? Tops()[static_cast<std::size_t>(Index) + 1] - Tops()[static_cast<std::size_t>(Index)]
                                 : ItemRowHeight();
  return TRect{0, static_cast<int>(top), area.right, static_cast<int>(top + h)};
}

void TCustomListBox::InvalidateItem(int Index) {
  const TRect r = ItemRect(Index);
  // ItemRect is empty for -1 and for items off screen, so callers may pass either.
  if (r.Width() <= 0) return;
  const gfx::Rect ca = ClientArea();
  InvalidateRect(r.ToGfx().translated(ca.left, ca.top));
}

void TCustomListBox::SetTopIndex(int v) {
  // While loading, the count may not be final, so only negative values are corrected; ItemsChanged
  // clamps the rest later.
  v = std::clamp(v, 0, Loading() ? std::max(0, v) : MaxTopIndex());
  // With columns the top must be the first item of a column: with 5 rows, 17 becomes 15.
  if (FColumns > 0) v -= v % RowsPerColumn();
  if (v == FTopIndex) return;
  FTopIndex = v;
  UpdateBar();
  Invalidate();
}

void TCustomListBox::MakeVisible(int Index) {
  if (Index < 0) return;
  if (Index < FTopIndex) {
    SetTopIndex(Index);
    return;
  }
  if (FColumns > 0) {
    const int rows = RowsPerColumn();
    // Makes Index's column the last one shown: item 23 with 5 rows and 2 columns gives (4 - 2 + 1)
    // * 5 = 15.
    if (Index >= FTopIndex + rows * FColumns) SetTopIndex((Index / rows - FColumns + 1) * rows);
    return;
  }
  // Down: the smallest top from which Index ends inside the area.
  const long long bottom = TopOf(Index) + (Variable() ? MeasureItem(Index) : ItemRowHeight());
  if (bottom - TopOf(FTopIndex) <= ClientHeight()) return;
  if (!Variable()) {
    SetTopIndex(Index - RowsPerColumn() + 1);
    return;
  }
  const std::vector<long long>& tops = Tops();
  // The search ends at Index, so an item taller than the client area becomes the top itself.
  const auto it = std::lower_bound(tops.begin(), tops.begin() + Index, bottom - ClientHeight());
  SetTopIndex(static_cast<int>(it - tops.begin()));
}

// ---- The scroll bar -------------------------------------------------------------------------

void TCustomListBox::Resize() {
  TCustomControl::Resize();
  if (!FBar) return;
  FTopIndex = std::clamp(FTopIndex, 0, MaxTopIndex());
  UpdateBar();
}

// Shown while the items do not fit (in one column: a list with Columns scrolls by columns and
// has no vertical bar); its range is the items, its page those on screen.
void TCustomListBox::UpdateBar() {
  if (!FBar || Loading() || Destroying()) return;
  const int max = MaxTopIndex();
  const bool show = FColumns == 0 && max > 0;
  if (show) {
    FBar->SetBounds(std::max(0, ClientWidth() - kBar), 0, kBar, ClientHeight());
    const int page = RowsPerColumn();
    // The page is taken out while the range changes, so the old page never meets the new range.
    // With 20 items and 5 rows the range is 0 to 19 and the page 5, which makes 15, the last top
    // index, the furthest position.
    FBar->SetPageSize(0);
    FBar->SetParams(FTopIndex, 0, max + page - 1);
    FBar->SetPageSize(page);
    FBar->SetLargeChange(std::max(1, RowsPerColumn() - 1));
  }
  if (show != FBar->Visible()) {
    FBar->SetVisible(show);
    Invalidate();
  }
}

void TCustomListBox::BarScrolled(TObject*) {
  // SetTopIndex stores the new top before it updates the bar, so the bar's echo of the same
  // position ends here.
  if (FBar->Position() != FTopIndex) SetTopIndex(FBar->Position());
}

// ---- Painting -------------------------------------------------------------------------------

// The items on screen, each in its rectangle; below the last, the window colour.
void TCustomListBox::Paint() {
  TCanvas& c = *Canvas();
  const gfx::Rect area = ItemArea();
  c.Brush()->SetColor(Color());
  c.FillRect(TRect::FromGfx(area));
  // One row or column more than fits whole, for the part showing at the edge: 93 pixels of
  // 16-pixel rows hold 5 and 13 pixels of a sixth.
  const int last = std::min(Count(), FTopIndex + VisibleRows() + (FColumns > 0 ? RowsPerColumn() : 1));
  for (int i = FTopIndex; i < last; ++i) {
    const TRect r = ItemRect(i);
    if (r.Width() <= 0 || r.Top >= area.bottom) {
      if (FColumns == 0) break;
      continue;
    }
    TOwnerDrawState st = 0;
    if (Selected(i)) st |= odSelected;
    if (!Enabled()) st |= odDisabled;
    if (i == FItemIndex && Focused()) st |= odFocused;
    // Brush and font are set afresh for each item, because DrawItem leaves the brush clear and a
    // handler may change either. Grey comes after the highlight text colour and so wins on a
    // disabled list.
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(st & odSelected ? clHighlight : Color());
    c.Font()->Assign(&EffectiveFont());
    if (st & odSelected) c.Font()->SetColor(clHighlightText);
    if (!Enabled()) c.Font()->SetColor(clGrayText);
    DrawItem(i, r, st);
    // Drawn after the item, in the complement of its background colour: on white, FFFFFF, the
    // rectangle is black.
    if (st & odFocused) look::FocusRect(*c.Painter(), r.ToGfx(), ColorToRGB(st & odSelected ? clHighlight : Color()) ^ 0xFFFFFFu);
  }
}

void TCustomListBox::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) {
  // An owner-drawn style without a handler falls through to the plain text.
  if ((FStyle == lbOwnerDrawFixed || FStyle == lbOwnerDrawVariable || FStyle == lbVirtualOwnerDraw) && OnDrawItem) {
    OnDrawItem(this, Index, Rect, State);
    return;
  }
  TCanvas& c = *Canvas();
  c.FillRect(Rect);
  c.Brush()->SetStyle(bsClear);
  c.TextRect(Rect, Rect.Left + 2, Rect.Top, FShown->Get(Index));
}

void TCustomListBox::CheckCaches(std::vector<std::string>& out) const {
  TCustomControl::CheckCaches(out);
  if (!Variable() || !FTopsValid) return;
  long long y = 0;
  for (int i = 0; i < Count(); ++i) {
    if (FTops[static_cast<std::size_t>(i)] != y) {
      out.push_back(Name() + ": the top of item " + std::to_string(i) + " is kept as " +
                    std::to_string(FTops[static_cast<std::size_t>(i)]) + ", measured " + std::to_string(y));
      // Later tops build on this one, so a single report is enough.
      return;
    }
    y += MeasureItem(i);
  }
  if (FTops.back() != y) out.push_back(Name() + ": the list's kept height differs from its measured one");
}

}  // namespace vcl
