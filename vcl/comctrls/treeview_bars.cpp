// TTreeView's scroll bars: shown while the rows do not fit, the vertical one counting rows,
// the horizontal one pixels of the widest row in the window. TScrollBar children along the
// right and bottom of the client area.
#include <algorithm>

#include "vcl/base/scoped.h"
#include "vcl/comctrls.h"

namespace vcl {

namespace {
constexpr int kBar = 16;  // the classic scroll bar's thickness
}  // namespace

// Goes by the bars as they show now, so a caller that needs the settled size calls SettleBars
// first.
int TTreeView::TreeWidth() const { return std::max(ClientWidth() - (FVBar && FVBar->Visible() ? kBar : 0), 0); }

int TTreeView::TreeHeight() const { return std::max(ClientHeight() - (FHBar && FHBar->Visible() ? kBar : 0), 0); }

void TTreeView::SetImages(TComponent* v) {
  FImages.Set(v);
  UpdateBars();
  // Images widen the rows and can make them higher, so fewer rows may fit.
  SetTopRow(FTopRow);
  Invalidate();
}

void TTreeView::SetStateImages(TComponent* v) {
  FStateImages.Set(v);
  UpdateBars();
  SetTopRow(FTopRow);
  Invalidate();
}

void TTreeView::SetScrollX(int v) {
  SettleBars();
  // The limit comes from the rows now in the window, so it can change as the tree scrolls
  // vertically.
  const long long limit = std::max<long long>(WidestShown() - TreeWidth(), 0);
  v = static_cast<int>(std::clamp<long long>(v, 0, limit));
  if (v == FScrollX) return;
  FScrollX = v;
  UpdateBars();
  Invalidate();
}

TTreeView::BarState TTreeView::ComputeBars() const {
  BarState b;
  const int cw = ClientWidth(), ch = ClientHeight(), rh = std::max(RowHeight(), 1);
  const long long rows = static_cast<long long>(VisibleNodes().size());
  const long long widest = WidestShown();
  // At least one row counts as fitting, as in PageRows, so a lone node gets no vertical bar
  // however low the window is.
  auto needV = [&](bool h) { return rows > std::max((ch - (h ? kBar : 0)) / rh, 1); };
  auto needH = [&](bool v) { return widest > cw - (v ? kBar : 0); };
  b.vert = needV(false);
  b.horz = needH(b.vert);
  // A horizontal bar takes height and can push out the last row. With ch 100 and rh 17, five rows
  // fit, but only 84 / 17 = 4 above the bar, so five rows then need both.
  if (b.horz && !b.vert) b.vert = needV(true);
  const int gw = std::max(cw - (b.vert ? kBar : 0), 1), gh = std::max(ch - (b.horz ? kBar : 0), 0);
  if (b.vert) {
    b.vpage = std::max(gh / rh, 1);
    // The last row's index, not the row count: 20 rows give 19, and with a page of 5 the top row
    // goes no further than 15.
    b.vmax = static_cast<int>(std::min<long long>(rows - 1, INT32_MAX));
    b.vpos = FTopRow;
  }
  if (b.horz) {
    b.hpage = gw;
    b.hmax = static_cast<int>(std::min<long long>(std::max<long long>(widest, gw) - 1, INT32_MAX));
    b.hpos = FScrollX;
  }
  return b;
}

// A hidden bar's fields stay 0, as in ComputeBars, so its leftover values never count as a
// difference.
TTreeView::BarState TTreeView::ShownBars() const {
  BarState b;
  b.vert = FVBar->Visible();
  b.horz = FHBar->Visible();
  if (b.vert) b.vpos = FVBar->Position(), b.vmax = FVBar->Max(), b.vpage = FVBar->PageSize();
  if (b.horz) b.hpos = FHBar->Position(), b.hmax = FHBar->Max(), b.hpage = FHBar->PageSize();
  return b;
}

void TTreeView::UpdateBars() {
  if (!FVBar || Loading() || Destroying() || FUpdatingBars) return;
  base::ScopedChange guard(FUpdatingBars, true);
  // Cleared only past the test above, so a change made while loading stays due.
  FBarsPending = false;
  BarState b = ComputeBars();
  const int cw = ClientWidth(), ch = ClientHeight();
  if (b.vert) FVBar->SetBounds(std::max(cw - kBar, 0), 0, kBar, std::max(ch - (b.horz ? kBar : 0), 0));
  if (b.horz) FHBar->SetBounds(0, std::max(ch - kBar, 0), std::max(cw - (b.vert ? kBar : 0), 0), kBar);
  if (FVBar->Visible() != b.vert || FHBar->Visible() != b.horz) {
    // Must come before the limits below, since PageRows and TreeWidth read which bars are visible.
    FVBar->SetVisible(b.vert);
    FHBar->SetVisible(b.horz);
    Invalidate();
  }
  // Rows or a window that changed can leave the scrolled place past its limits.
  const int maxTop = std::max(static_cast<int>(VisibleNodes().size()) - PageRows(), 0);
  const int maxX = static_cast<int>(std::clamp<long long>(WidestShown() - TreeWidth(), 0, INT32_MAX));
  if (FTopRow > maxTop || FScrollX > maxX) {
    FTopRow = std::min(FTopRow, maxTop);
    FScrollX = std::min(FScrollX, maxX);
    Invalidate();
  }
  // Worked out again because the positions may just have been pulled back.
  b = ComputeBars();
  const BarState shown = ShownBars();
  auto apply = [](TScrollBar* bar, int pos, int max, int page, int large) {
    // The old page size is dropped first, so it never meets the new range.
    bar->SetPageSize(0);
    bar->SetParams(pos, 0, max);
    bar->SetPageSize(page);
    bar->SetLargeChange(large);
  };
  if (b.vert && !(shown.vpos == b.vpos && shown.vmax == b.vmax && shown.vpage == b.vpage))
    apply(FVBar, b.vpos, b.vmax, b.vpage, std::max(b.vpage - 1, 1));
  if (b.horz && !(shown.hpos == b.hpos && shown.hmax == b.hmax && shown.hpage == b.hpage)) {
    apply(FHBar, b.hpos, b.hmax, b.hpage, std::max(b.hpage / 2, 1));
    // An indent of 0 is allowed, yet the arrows must still move.
    FHBar->SetSmallChange(std::max(FIndent, 1));
  }
}

// The rows follow a dragged thumb as it goes.
void TTreeView::BarScrolled(TObject* Sender, TScrollCode Code, int& Pos) {
  // Ignores scrolling reported while UpdateBars itself sets the bars.
  if (FUpdatingBars || Code == scEndScroll) return;
  if (Sender == FVBar) {
    SetTopRow(Pos);
    // Hands the clamped row back to the bar, so the thumb cannot rest past the limit.
    Pos = FTopRow;
  } else {
    SetScrollX(Pos);
    Pos = FScrollX;
  }
}

}  // namespace vcl
