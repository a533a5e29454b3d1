// TCustomGrid's scroll bars: when they show, what their thumbs count, and the cells following
// them. The bars are TScrollBar children along the right and bottom of the client area.
#include <algorithm>

#include "vcl/base/scoped.h"
#include "vcl/grids.h"

namespace vcl {

namespace {
constexpr int kBar = 16;          // the classic scroll bar's thickness
constexpr int kMaxWalk = 16384;   // rows or columns looked at in one walk
bool Has(TGridOptions o, TGridOption k) { return (o >> k) & 1; }

// The first of count items (fixed of them never scrolled) from which the rest fit in avail.
template <class Size> int LastFirst(int count, int fixed, long long avail, int line, Size size) {
  if (count <= fixed) return fixed;
  int first = count - 1;
  long long used = size(first) + line;
  for (int n = 0; first - 1 >= fixed && n < kMaxWalk && used + size(first - 1) + line <= avail; ++n)
    used += size(--first) + line;
  return first;
}

// How many items from first show whole in avail (at least one).
template <class Size> int WholeFrom(int first, int count, long long avail, int line, Size size) {
  long long used = 0;
  int n = 0;
  for (int k = first; k < count && n < kMaxWalk; ++k) {
    used += size(k) + line;
    if (used - line > avail) break;
    ++n;
  }
  return std::max(n, 1);
}
}  // namespace

int TCustomGrid::GridWidth() const {
  return std::max(ClientWidth() - (FVBar && FVBar->Visible() ? kBar : 0), 0);
}

int TCustomGrid::GridHeight() const {
  return std::max(ClientHeight() - (FHBar && FHBar->Visible() ? kBar : 0), 0);
}

int TCustomGrid::MaxLeftCol(long long avail) const {
  return LastFirst(FColCount, FFixedCols, avail, FGridLineWidth, [this](int k) { return ColWidths(k); });
}

int TCustomGrid::MaxTopRow(long long avail) const {
  return LastFirst(FRowCount, FFixedRows, avail, FGridLineWidth, [this](int k) { return RowHeights(k); });
}

void TCustomGrid::SetScrollBars(TScrollStyle v) {
  if (v > ssBoth || v == FScrollBars) return;
  FScrollBars = v;
  UpdateBars();
  KeepInView();
  PlaceEditor();
  Invalidate();
}

// A bar shows where ScrollBars allows it and the cells go past the window; a vertical bar
// narrows the window and may bring the horizontal one, and the other way round. The thumbs
// count scrolled rows and columns from the first past the fixed ones.
TCustomGrid::BarState TCustomGrid::ComputeBars() const {
  BarState b;
  const int cw = ClientWidth(), ch = ClientHeight();
  const long long fw = FixedWidth(), fh = FixedHeight();
  const bool allowV = FScrollBars == ssVertical || FScrollBars == ssBoth;
  const bool allowH = FScrollBars == ssHorizontal || FScrollBars == ssBoth;
  auto needV = [&](bool h) { return allowV && MaxTopRow(ch - (h ? kBar : 0) - fh) > FFixedRows; };
  auto needH = [&](bool v) { return allowH && MaxLeftCol(cw - (v ? kBar : 0) - fw) > FFixedCols; };
  b.vert = needV(false);
  b.horz = needH(b.vert);
  if (b.horz && !b.vert) b.vert = needV(true);
  const long long gw = std::max(cw - (b.vert ? kBar : 0), 0), gh = std::max(ch - (b.horz ? kBar : 0), 0);
  if (b.vert) {
    const long long last = static_cast<long long>(MaxTopRow(gh - fh)) - FFixedRows;
    b.vpage = WholeFrom(FTopRow, FRowCount, gh - fh, FGridLineWidth, [this](int k) { return RowHeights(k); });
    b.vmax = static_cast<int>(std::min<long long>(last + b.vpage - 1, INT32_MAX));
    b.vpos = std::clamp(FTopRow - FFixedRows, 0, std::max(b.vmax - b.vpage + 1, 0));
  }
  if (b.horz) {
    const long long last = static_cast<long long>(MaxLeftCol(gw - fw)) - FFixedCols;
    b.hpage = WholeFrom(FLeftCol, FColCount, gw - fw, FGridLineWidth, [this](int k) { return ColWidths(k); });
    b.hmax = static_cast<int>(std::min<long long>(last + b.hpage - 1, INT32_MAX));
    b.hpos = std::clamp(FLeftCol - FFixedCols, 0, std::max(b.hmax - b.hpage + 1, 0));
  }
  return b;
}

TCustomGrid::BarState TCustomGrid::ShownBars() const {
  BarState b;
  b.vert = FVBar->Visible();
  b.horz = FHBar->Visible();
  if (b.vert) b.vpos = FVBar->Position(), b.vmax = FVBar->Max(), b.vpage = FVBar->PageSize();
  if (b.horz) b.hpos = FHBar->Position(), b.hmax = FHBar->Max(), b.hpage = FHBar->PageSize();
  return b;
}

void TCustomGrid::UpdateBars() {
  if (!FVBar || Loading() || Destroying() || FUpdatingBars) return;
  base::ScopedChange guard(FUpdatingBars, true);
  BarState b = ComputeBars();
  const int cw = ClientWidth(), ch = ClientHeight();
  if (b.vert) FVBar->SetBounds(std::max(cw - kBar, 0), 0, kBar, std::max(ch - (b.horz ? kBar : 0), 0));
  if (b.horz) FHBar->SetBounds(0, std::max(ch - kBar, 0), std::max(cw - (b.vert ? kBar : 0), 0), kBar);
  if (FVBar->Visible() != b.vert || FHBar->Visible() != b.horz) {
    FVBar->SetVisible(b.vert);
    FHBar->SetVisible(b.horz);
    Invalidate();
  }
  // A window grown or a bar gone can leave the first rows and columns past their limits.
  const int maxTop = std::max(MaxTopRow(static_cast<long long>(GridHeight()) - FixedHeight()), FFixedRows);
  const int maxLeft = std::max(MaxLeftCol(static_cast<long long>(GridWidth()) - FixedWidth()), FFixedCols);
  if (FTopRow > maxTop || FLeftCol > maxLeft) {
    FTopRow = std::min(FTopRow, maxTop);
    FLeftCol = std::min(FLeftCol, maxLeft);
    b = ComputeBars();
    Invalidate();
  }
  if (FThumbHeld) return;  // the dragged bar shows where the thumb is, not where the cells are
  const BarState shown = ShownBars();
  auto apply = [](TScrollBar* bar, int pos, int max, int page) {
    bar->SetPageSize(0);
    bar->SetParams(pos, 0, max);
    bar->SetPageSize(page);
    bar->SetLargeChange(std::max(page - 1, 1));
  };
  if (b.vert && (shown.vpos != b.vpos || shown.vmax != b.vmax || shown.vpage != b.vpage))
    apply(FVBar, b.vpos, b.vmax, b.vpage);
  if (b.horz && (shown.hpos != b.hpos || shown.hmax != b.hmax || shown.hpage != b.hpage))
    apply(FHBar, b.hpos, b.hmax, b.hpage);
}

// A dragged thumb moves the cells as it goes with goThumbTracking, else when it is let go.
void TCustomGrid::BarScrolled(TObject* Sender, TScrollCode Code, int& Pos) {
  if (FUpdatingBars) return;
  const bool vert = Sender == FVBar;
  if (Code == scTrack && !Has(FOptions, goThumbTracking)) {
    FThumbHeld = true;
    return;
  }
  FThumbHeld = false;
  if (Code == scEndScroll) {
    UpdateBars();
    return;
  }
  const long long to = static_cast<long long>(Pos) + (vert ? FFixedRows : FFixedCols);
  const int v = static_cast<int>(std::min<long long>(to, INT32_MAX));
  if (vert) SetTopRow(v);
  else SetLeftCol(v);
  Pos = vert ? FTopRow - FFixedRows : FLeftCol - FFixedCols;
}

void TCustomGrid::CheckCaches(std::vector<std::string>& out) const {
  TCustomControl::CheckCaches(out);
  if (Loading() || FUpdatingBars) return;
  BarState kept = ShownBars(), fresh = ComputeBars();
  if (FThumbHeld) kept.vpos = fresh.vpos, kept.hpos = fresh.hpos;
  if (!(kept == fresh))
    out.push_back(Name() + " (grid): the scroll bars show " + (kept.vert ? "v" : "-") + (kept.horz ? "h" : "-") +
                  " at " + std::to_string(kept.vpos) + "/" + std::to_string(kept.vmax) + ", " +
                  std::to_string(kept.hpos) + "/" + std::to_string(kept.hmax) + "; worked out afresh " +
                  (fresh.vert ? "v" : "-") + (fresh.horz ? "h" : "-") + " at " + std::to_string(fresh.vpos) + "/" +
                  std::to_string(fresh.vmax) + ", " + std::to_string(fresh.hpos) + "/" + std::to_string(fresh.hmax));
  const int top = std::max(MaxTopRow(static_cast<long long>(GridHeight()) - FixedHeight()), FFixedRows);
  if (FTopRow > top) out.push_back(Name() + " (grid): TopRow is past the last row's place");
}

}  // namespace vcl
