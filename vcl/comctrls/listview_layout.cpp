// TListView: the layout of the view styles and its caches, scrolling and the geometry of items.
#include <algorithm>

#include "vcl/comctrls.h"
#include "vcl/gfx/font.h"
#include "vcl/imglist.h"
#include "vcl/stdctrls.h"

namespace vcl {

namespace {
constexpr int kBar = 16;          // the classic scroll bar's thickness
constexpr int kIconCellW = 75;    // the classic spacing of large icons
constexpr int kVirtualListW = 120;  // a virtual list's cell in the list styles: its texts are not measured
// ComputeListCellWidth adds this up, and listview_paint.cpp has a constant of its own with the
// same value. Change both together, or captions no longer fit the cells.
constexpr int kCheck = 13;        // a check box's side
}  // namespace

// ---- Caches -----------------------------------------------------------------------------------

// Columns past kMaxColumns are kept but not laid out, so a description with very many costs
// no more than that to show.
std::vector<int> TListView::ComputeColumnRights() const {
  const int n = std::min(FColumns->Count(), kMaxColumns);
  // Each entry is a running right edge, not a width: widths of 50, 80 and 30 give 50, 130 and 160,
  // so a column's left edge is the entry before it.
  std::vector<int> out(static_cast<std::size_t>(n));
  // AutoSize columns share what the others leave of the width (less a vertical bar the rows
  // will need).
  const gfx::Rect ca = ClientArea();
  const int headerH = FShowColumnHeaders ? EffectiveFont().Handle()->lineHeight() + 4 : 0;
  // The bar is worked out here from the row count alone. Asking CurrentLayout would recurse, since
  // the layout needs these edges first.
  const bool vbar = static_cast<long long>(Count()) * RowHeight() > ca.height() - headerH;
  long long fixed = 0;
  int autos = 0;
  for (int i = 0; i < n; ++i) {
    const TListColumn* c = FColumns->Items(i);
    if (c->AutoSize()) ++autos;
    else fixed += c->Clamp(c->Width());
  }
  // With a client width of 400, a bar and 250 pixels of fixed columns, 400 - 16 - 250 = 134 is
  // left, so two AutoSize columns get 67 each before Clamp. The room stops at 0 when the fixed
  // columns already overflow.
  const long long room = std::max<long long>(0, ca.width() - (vbar ? kBar : 0) - fixed);
  long long x = 0;
  for (int i = 0; i < n; ++i) {
    const TListColumn* c = FColumns->Items(i);
    const int w = c->AutoSize() ? c->Clamp(static_cast<int>(room / std::max(autos, 1))) : c->Clamp(c->Width());
    // The sum is made in 64 bits and capped, so it fits an int and callers can still subtract or
    // add offsets to an edge.
    x = std::min<long long>(x + w, INT32_MAX / 4);
    out[static_cast<std::size_t>(i)] = static_cast<int>(x);
  }
  return out;
}

const std::vector<int>& TListView::ColumnRights() const {
  // Filled on first use after LayoutChanged drops the flag. Callers get a reference to the member
  // itself, so a later refill changes what they hold.
  if (!FRightsValid) {
    FRights = ComputeColumnRights();
    FRightsValid = true;
  }
  return FRights;
}

// With edges 50, 130 and 160, column 1 starts at 50. Any column from 3 on gives 160, the end of
// the last one laid out.
int TListView::ColumnLeft(int column) const {
  const auto& r = ColumnRights();
  if (column <= 0 || r.empty()) return 0;
  return r[static_cast<std::size_t>(std::min<int>(column, static_cast<int>(r.size()))) - 1];
}

int TListView::ColumnShownWidth(int column) const {
  const auto& r = ColumnRights();
  if (column < 0 || column >= static_cast<int>(r.size())) return 0;
  return r[static_cast<std::size_t>(column)] - ColumnLeft(column);
}

int TListView::ComputeListCellWidth() const {
  if (Virtual()) return kVirtualListW;
  const TCustomImageList* small = ImagesFor(false);
  const auto* state = dynamic_cast<const TCustomImageList*>(StateImages());
  // The parts mirror the steps PaintItem takes from the cell's left edge. With check boxes and 16
  // pixel small images this is 2 + 17 + 18 + 6 = 43. The closing 6 covers the padding on both
  // sides of the caption and 2 pixels to spare.
  const int fixed = 2 + (FCheckboxes ? kCheck + 4 : 0) + (small ? small->Width() + 2 : 0) + (state ? state->Width() + 2 : 0) + 6;
  int widest = 0;
  const auto font = EffectiveFont().Handle();
  // This measures every caption, which is why the result is kept until LayoutChanged.
  for (const auto& item : FItems->FItems) widest = std::max(widest, font->textWidth(item->FCaption));
  return std::min(fixed + widest, 4096);
}

int TListView::ListCellWidth() const {
  if (!FListWValid) {
    FListW = ComputeListCellWidth();
    FListWValid = true;
  }
  return FListW;
}

TListView::Layout TListView::ComputeLayout() const {
  Layout l;
  const gfx::Rect ca = ClientArea();
  const int cw = static_cast<int>(ca.width()), ch = static_cast<int>(ca.height());
  const long long n = Count();
  const int rowH = RowHeight();
  const int lineH = EffectiveFont().Handle()->lineHeight();
  switch (FViewStyle) {
    case vsReport:
      l.cellH = rowH;
      l.headerH = FShowColumnHeaders ? lineH + 4 : 0;
      // The last right edge is the whole width of the columns; UpdateBars and ScrollTo derive the
      // horizontal range from it.
      l.contentW = ColumnRights().empty() ? 0 : ColumnRights().back();
      l.cellW = static_cast<int>(std::min<long long>(l.contentW, INT32_MAX / 4));
      break;
    case vsIcon: {
      const TCustomImageList* large = ImagesFor(true);
      const int iw = large ? large->Width() : 32, ih = large ? large->Height() : 32;
      l.cellW = std::max(kIconCellW, iw + 8);
      // PaintItem puts the caption box at ih + 4 with 2 pixels over its lines. For a 32 pixel
      // image and two 13 pixel lines, the cell is 32 + 6 + 26 + 4 = 68 and the box ends at 64.
      l.cellH = ih + 6 + (FIconOptions->WrapText() ? 2 : 1) * lineH + 4;
      // When columns is set, items run down first and a line is a column, so FScrollLine then
      // counts columns and moves the view sideways.
      l.columns = FIconOptions->Arrangement() == iaLeft;
      break;
    }
    case vsSmallIcon:
    case vsList:
      l.cellW = std::max(ListCellWidth(), 16);
      l.cellH = rowH;
      l.columns = FViewStyle == vsList;
      break;
  }
  // The divisions by cell sizes below and in IndexAt need at least 1.
  l.cellW = std::max(l.cellW, 1);
  l.cellH = std::max(l.cellH, 1);
  // Bars: each one shown takes room from the other axis, so decide three times.
  for (int pass = 0; pass < 3; ++pass) {
    // Take a report of 200 x 100 without a header, six rows of 16 and 210 pixels of columns, with
    // no bar on yet. The first pass turns on only the horizontal bar. That leaves a height of 84
    // for 96 pixels of rows, so the second pass adds the vertical one, and the third confirms
    // both.
    l.areaW = std::max(0, cw - (l.vbar ? kBar : 0));
    l.areaH = std::max(0, ch - l.headerH - (l.hbar ? kBar : 0));
    bool v = false, h = false;
    if (l.columns) {
      l.perLine = std::max(1, l.areaH / l.cellH);
      l.pageLines = std::max(1, l.areaW / l.cellW);
      // Adding perLine - 1 rounds up: 10 items at 4 to a column need 13 / 4 = 3 columns.
      h = (n + l.perLine - 1) / l.perLine * static_cast<long long>(l.cellW) > l.areaW;
    } else if (FViewStyle == vsReport) {
      l.perLine = 1;
      l.pageLines = std::max(1, l.areaH / l.cellH);
      v = n * l.cellH > l.areaH;
      h = l.contentW > l.areaW;
    } else {
      l.perLine = std::max(1, l.areaW / l.cellW);
      l.pageLines = std::max(1, l.areaH / l.cellH);
      v = (n + l.perLine - 1) / l.perLine * static_cast<long long>(l.cellH) > l.areaH;
    }
    l.vbar = v;
    l.hbar = h;
  }
  // The last pass may have switched a bar after measuring, so the area is taken again from the
  // final flags.
  l.areaW = std::max(0, cw - (l.vbar ? kBar : 0));
  l.areaH = std::max(0, ch - l.headerH - (l.hbar ? kBar : 0));
  l.lines = static_cast<int>((n + l.perLine - 1) / l.perLine);
  return l;
}

TListView::Range TListView::ComputeRange(const Layout& l, int line) const {
  Range r;
  const long long n = Count();
  r.first = static_cast<int>(std::min<long long>(static_cast<long long>(line) * l.perLine, n));
  const long long end = (static_cast<long long>(line) + l.pageLines + 1) * l.perLine;
  r.last = static_cast<int>(std::min<long long>(end, n) - 1);
  return r;
}

const TListView::Layout& TListView::CurrentLayout() const {
  if (!FLayoutValid) {
    FLayout = ComputeLayout();
    // The range also depends on FScrollLine, so ScrollTo has to refresh it even though the layout
    // stays valid.
    FRange = ComputeRange(FLayout, FScrollLine);
    FLayoutValid = true;
  }
  return FLayout;
}

TListView::Range TListView::VisibleRange() const {
  // Called for its side effect: it refills FRange when the layout is stale.
  CurrentLayout();
  return FRange;
}

void TListView::CheckCaches(std::vector<std::string>& out) const {
  TCustomControl::CheckCaches(out);
  const std::string who = Name() + " (TListView): ";
  // The edges and the cell width are compared on their own because ComputeLayout reads their kept
  // copies. A stale one would yield a fresh layout that is just as wrong and still matches.
  if (FRightsValid && FRights != ComputeColumnRights()) out.push_back(who + "the kept column edges differ from new ones");
  if (FListWValid && FListW != ComputeListCellWidth()) out.push_back(who + "the kept list cell width differs from a new one");
  if (FLayoutValid) {
    const Layout fresh = ComputeLayout();
    if (!(FLayout == fresh)) out.push_back(who + "the kept layout differs from a new one");
    if (!(FRange == ComputeRange(fresh, FScrollLine))) out.push_back(who + "the kept visible range differs from a new one");
  }
  const int maxLine = std::max(0, CurrentLayout().lines - CurrentLayout().pageLines);
  if (FScrollLine < 0 || FScrollLine > maxLine) out.push_back(who + "the scroll position is past the last line");
  if (FFocus >= Count()) out.push_back(who + "the focused index is past the last item");
}

void TListView::LayoutChanged() {
  // The flags drop before the early return, so a change during loading still forces new values at
  // the next use.
  FLayoutValid = false;
  FRightsValid = false;
  FListWValid = false;
  if (Loading() || Destroying()) return;
  // The new layout may have fewer lines, so the old position is clamped again. ScrollTo returns
  // early if nothing moved, hence the bars and the repaint are handled here as well.
  ScrollTo(FScrollLine, FScrollX);
  UpdateBars();
  Invalidate();
}

void TListView::ColumnsChanged(TCollectionItem*) { LayoutChanged(); }

// ---- Scrolling --------------------------------------------------------------------------------

void TListView::ScrollTo(int line, int x) {
  const Layout& l = CurrentLayout();
  // With 50 lines and 12 to a page the last top line is 38; a list shorter than a page stays at 0.
  line = std::clamp(line, 0, std::max(0, l.lines - l.pageLines));
  // Only the report scrolls in pixels; the other styles keep x at 0.
  x = FViewStyle == vsReport ? static_cast<int>(std::clamp<long long>(x, 0, std::max<long long>(0, l.contentW - l.areaW))) : 0;
  if (line == FScrollLine && x == FScrollX) return;
  FScrollLine = line;
  FScrollX = x;
  FRange = ComputeRange(l, FScrollLine);
  // Position and range are complete by now, so whatever EndEdit leads to reads the new scroll
  // state.
  if (FEditor && FEditor->Visible()) EndEdit(true);
  UpdateBars();
  Invalidate();
}

void TListView::UpdateBars() {
  if (!FVBar || !FHBar || Loading() || Destroying() || FInUpdateBars) return;
  // While this is set BarScrolled returns at once, so setting a bar's values cannot turn into
  // another ScrollTo.
  FInUpdateBars = true;
  const Layout& l = CurrentLayout();
  const gfx::Rect ca = ClientArea();
  const int cw = static_cast<int>(ca.width()), ch = static_cast<int>(ca.height());
  // Vertical: lines for the row styles. Horizontal: pixels for the report, columns for the list.
  if (l.vbar) {
    FVBar->SetBounds(std::max(0, cw - kBar), 0, kBar, std::max(0, ch - (l.hbar ? kBar : 0)));
    // The page size is dropped first and set last, so the new range is never held against the old
    // page.
    FVBar->SetPageSize(0);
    // The maximum is the last line, not the last top line: for 50 lines and a page of 12, the
    // thumb stops at 49 - 12 + 1 = 38, the limit ScrollTo keeps.
    FVBar->SetParams(FScrollLine, 0, std::max(l.lines - 1, 0));
    FVBar->SetPageSize(l.pageLines);
    FVBar->SetLargeChange(std::max(1, l.pageLines - 1));
  }
  if (l.hbar) {
    FHBar->SetBounds(0, std::max(0, ch - kBar), std::max(0, cw - (l.vbar ? kBar : 0)), kBar);
    FHBar->SetPageSize(0);
    if (l.columns) {
      FHBar->SetParams(FScrollLine, 0, std::max(l.lines - 1, 0));
      FHBar->SetPageSize(l.pageLines);
      FHBar->SetLargeChange(std::max(1, l.pageLines - 1));
      FHBar->SetSmallChange(1);
    } else {
      const int max = static_cast<int>(std::min<long long>(l.contentW - 1, INT32_MAX / 2));
      FHBar->SetParams(FScrollX, 0, std::max(max, 0));
      FHBar->SetPageSize(l.areaW);
      FHBar->SetLargeChange(std::max(1, l.areaW - 8));
      FHBar->SetSmallChange(8);
    }
  }
  // Visibility comes after bounds and range, so a bar that appears already has its new values.
  for (auto [bar, show] : {std::pair{FVBar, l.vbar}, std::pair{FHBar, l.hbar}})
    if (bar->Visible() != show) {
      bar->SetVisible(show);
      Invalidate();
    }
  FInUpdateBars = false;
}

void TListView::BarScrolled(TObject* sender) {
  if (FInUpdateBars) return;
  const Layout& l = CurrentLayout();
  if (sender == FVBar) ScrollTo(FVBar->Position(), FScrollX);
  else if (l.columns) ScrollTo(FHBar->Position(), FScrollX);
  else ScrollTo(FScrollLine, FHBar->Position());
}

bool TListView::MouseWheel(TShiftState, int Notches, TPoint, bool Horizontal) {
  const Layout& l = CurrentLayout();
  if (l.columns || (Horizontal && FViewStyle == vsReport)) {
    // The sum is made in 64 bits and cut to int range here; ScrollTo then applies the real limit.
    if (l.columns) ScrollTo(static_cast<int>(std::clamp<long long>(static_cast<long long>(FScrollLine) + Notches, 0, INT32_MAX)), 0);
    else ScrollTo(FScrollLine, static_cast<int>(std::clamp<long long>(FScrollX + 24LL * Notches, 0, INT32_MAX)));
    return true;
  }
  if (Horizontal) return false;
  const long long step = FViewStyle == vsReport || FViewStyle == vsSmallIcon ? 3 : 1;
  // Two notches move a report by 6 rows but large icons by 2 lines. The wheel counts as handled
  // even when the list is already at its end.
  ScrollTo(static_cast<int>(std::clamp<long long>(FScrollLine + step * Notches, 0, INT32_MAX)), FScrollX);
  return true;
}

// ---- Geometry ---------------------------------------------------------------------------------

TRect TListView::ItemArea() const {
  const Layout& l = CurrentLayout();
  return TRect{0, l.headerH, l.areaW, l.headerH + l.areaH};
}

TRect TListView::HeaderRect() const {
  const Layout& l = CurrentLayout();
  return TRect{0, 0, l.areaW, l.headerH};
}

int TListView::TopIndex() const { return VisibleRange().first; }
int TListView::VisibleRowCount() const { return CurrentLayout().pageLines; }

TRect TListView::ItemRect(int index) const {
  const Layout& l = CurrentLayout();
  if (index < 0 || index >= Count()) return {};
  const long long line = index / l.perLine - FScrollLine, pos = index % l.perLine;
  long long x, y;
  if (l.columns) {
    x = line * l.cellW;
    y = l.headerH + pos * l.cellH;
  } else {
    x = pos * l.cellW - FScrollX;
    y = l.headerH + line * l.cellH;
  }
  // A report row spans at least the whole area, and IndexAt uses the same maximum, so a click
  // right of the last column still finds the row.
  const long long w = FViewStyle == vsReport ? std::max<long long>(l.contentW, l.areaW) : l.cellW;
  auto clampI = [](long long v) { return static_cast<int>(std::clamp<long long>(v, -(1LL << 30), 1LL << 30)); };
  return TRect{clampI(x), clampI(y), clampI(x + w), clampI(y + l.cellH)};
}

int TListView::IndexAt(int X, int Y) const {
  // This is the inverse of ItemRect and must change with it.
  const Layout& l = CurrentLayout();
  if (X < 0 || Y < l.headerH || X >= l.areaW || Y >= l.headerH + l.areaH) return -1;
  const long long yy = Y - l.headerH;
  long long line, pos;
  if (l.columns) {
    line = FScrollLine + X / l.cellW;
    pos = yy / l.cellH;
  } else {
    const long long xx = static_cast<long long>(X) + FScrollX;
    line = FScrollLine + yy / l.cellH;
    pos = FViewStyle == vsReport ? 0 : xx / l.cellW;
    if (FViewStyle == vsReport && xx >= std::max<long long>(l.contentW, l.areaW)) return -1;
  }
  // Space left after the last whole cell belongs to no item: in an area of 350 with cells of 80,
  // an X of 330 gives position 4 of 4.
  if (pos >= l.perLine) return -1;
  const long long i = line * l.perLine + pos;
  return i < Count() ? static_cast<int>(i) : -1;
}

TListItem* TListView::GetItemAt(int X, int Y) const {
  const int i = IndexAt(X, Y);
  return i < 0 ? nullptr : FItems->Item(i);
}

void TListView::InvalidateIndex(int i) {
  if (i < 0 || Loading()) return;
  const Range r = VisibleRange();
  // Items off screen need no repaint, and callers may pass -1 for no focus.
  if (i < r.first || i > r.last) return;
  const TRect ir = ItemRect(i);
  const gfx::Rect ca = ClientArea();
  // Item rectangles start at 0 inside the client area, so they are shifted by its origin after
  // clipping.
  InvalidateRect(ir.ToGfx().intersected(ItemArea().ToGfx()).translated(ca.left, ca.top));
}

void TListView::MakeIndexVisible(int i) {
  if (i < 0 || i >= Count()) return;
  const Layout& l = CurrentLayout();
  const int line = i / l.perLine;
  int top = FScrollLine;
  if (line < top) top = line;
  else if (line >= top + l.pageLines) top = line - l.pageLines + 1;
  ScrollTo(top, FScrollX);
}

}  // namespace vcl
