// TControlBar: bands in rows, each a child control with a grip, dragged by the mouse.
#include "vcl/extctrls/controlbar.h"

#include <algorithm>

#include "vcl/base/scoped.h"
#include "vcl/extctrls.h"

namespace vcl {

namespace {
// Lays out the visible children of a bar as bands in rows and lets the mouse drag them. The
// children's own Left and Top are the only record of the layout: ComputeBands derives rows and
// bounds from them, ArrangeBands writes the bounds back, and a drag simply moves a child and lets
// the layout settle around it. A settled layout must therefore come out of ComputeBands unchanged,
// which CheckCaches tests. The constants tie the child's place to its band's, so ComputeBands,
// BandRect and MouseMove must use them alike.
constexpr int kGrip = 11;   // from a band's left edge to its control: the frame and the grip
constexpr int kPadTop = 2;  // from a band's top edge to its control
constexpr int kPad = 2;     // from its control to the band's right and bottom edges
constexpr int kMaxBands = 4096;
}  // namespace

TControlBar::TControlBar(TComponent* AOwner) : TCustomControl(AOwner), FPicture(std::make_unique<TPicture>()) {
  SetControlStyle(csAcceptsControls | csCaptureMouse | csClickEvents | csDoubleClicks | csOpaque);
  SetBounds(0, 0, 100, 50);
  SetColor(clBtnFace);
  SetParentColor(false);
}

TControlBar::~TControlBar() = default;

void TControlBar::SetAutoSize(bool v) {
  FAutoSize = v;
  ArrangeBands();
}

void TControlBar::SetRowSize(int v) {
  FRowSize = std::clamp(v, 1, 32767);
  ArrangeBands();
}

// The bevels narrow the area the bands start in, so each bevel setter rearranges as well as
// repaints.
void TControlBar::SetBevelInner(TPanelBevel v) { FBevelInner = v; Invalidate(); ArrangeBands(); }
void TControlBar::SetBevelOuter(TPanelBevel v) { FBevelOuter = v; Invalidate(); ArrangeBands(); }
void TControlBar::SetBevelKind(TBevelKind v) { FBevelKind = v; Invalidate(); ArrangeBands(); }
void TControlBar::SetBevelEdges(TBevelEdges v) { FBevelEdges = v & 0x0F; Invalidate(); ArrangeBands(); }

int TControlBar::EdgeWidth() const {
  if (FBevelKind == bkNone) return 0;
  return (FBevelOuter != bvNone ? 1 : 0) + (FBevelInner != bvNone ? 1 : 0);
}

// With the default bevels, one pixel each for outer and inner, a 100 by 50 bar gives {2, 2, 98,
// 48}. An edge whose bit is clear in FBevelEdges loses nothing.
TRect TControlBar::AlignRect() const {
  const int e = EdgeWidth();
  auto edge = [&](TBevelEdge b) { return (FBevelEdges >> b) & 1 ? e : 0; };
  return {edge(beLeft), edge(beTop), std::max(Width() - edge(beRight), 0), std::max(Height() - edge(beBottom), 0)};
}

std::vector<TControlBar::Band> TControlBar::ComputeBands(int* height) const {
  std::vector<TControl*> list;
  ForEachChild([&](TControl* c) {
    // Visible children past kMaxBands get no band from the layout and keep the place they have.
    if (c->Visible() && list.size() < static_cast<std::size_t>(kMaxBands)) list.push_back(c);
  });
  // Rows are built from the top down, so the order by Top comes first. The sort is stable:
  // children at the same place keep their child order.
  std::stable_sort(list.begin(), list.end(), [](const TControl* a, const TControl* b) {
    return a->Top() != b->Top() ? a->Top() < b->Top() : a->Left() < b->Left();
  });
  // Rows: a band whose top lies below the middle of the row so far starts the next one.
  std::vector<std::vector<TControl*>> rows;
  std::vector<long long> heights;
  long long rowTop = 0;
  for (TControl* c : list) {
    const long long top = static_cast<long long>(c->Top()) - kPadTop;
    const long long h = std::max<long long>(FRowSize, static_cast<long long>(c->Height()) + kPadTop + kPad);
    // With rowTop 0 and a row 26 high, a band whose top is 12 joins the row and one at 13 starts
    // the next. A taller child raises the height and so moves this middle down.
    if (rows.empty() || top >= rowTop + heights.back() / 2) {
      rows.emplace_back();
      heights.push_back(h);
      rowTop = top;
    } else {
      heights.back() = std::max(heights.back(), h);
    }
    rows.back().push_back(c);
  }
  const TRect area = AlignRect();
  std::vector<Band> bands;
  long long y = area.Top;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // The row was gathered by Top, so it needs sorting again by Left before the bands are placed
    // from left to right.
    std::stable_sort(rows[r].begin(), rows[r].end(), [](const TControl* a, const TControl* b) { return a->Left() < b->Left(); });
    long long x = area.Left;
    for (TControl* c : rows[r]) {
      // A band moves right only as far as it must. With x at 2, a child at Left 5 goes to max(5 -
      // 11, 2) + 11 = 13; if it is 50 wide, x becomes 65, and a next child at 40 goes to 76 while
      // one at 100 stays.
      const long long left = std::max<long long>(static_cast<long long>(c->Left()) - kGrip, x) + kGrip;
      // The margin of 65536 leaves room to add the child's width or height without overflow, for
      // sizes up to that.
      const int l = gfx::clampToInt(std::min<long long>(left, INT32_MAX - 65536));
      const int t = gfx::clampToInt(std::min<long long>(y + kPadTop, INT32_MAX - 65536));
      bands.push_back({c, TRect{l, t, l + c->Width(), t + c->Height()}, static_cast<int>(r)});
      x = left + c->Width() + kPad;
    }
    // Rows are stacked by their heights alone, whatever gaps the children's tops left, and this
    // closes up emptied rows.
    y += heights[r];
  }
  // The last term is the bottom bevel: two rows of 26 inside default bevels give 2 + 52 + 2 = 56.
  if (height) *height = gfx::clampToInt(std::min<long long>(y + (Height() - area.Bottom), 32767));
  return bands;
}

void TControlBar::ArrangeBands() {
  // Moving children or resizing the bar below can lead back here through ControlChanged and
  // Resize, and FArranging stops that. While loading, the layout waits for Loaded.
  if (Loading() || Destroying() || FArranging) return;
  base::ScopedChange arranging(FArranging, true);
  int height = 0;
  const std::vector<Band> bands = ComputeBands(&height);
  bool moved = false;
  for (const Band& b : bands) {
    if (b.control->BoundsRect() == b.bounds) continue;
    b.control->SetBounds(b.bounds.Left, b.bounds.Top, b.bounds.Right - b.bounds.Left, b.bounds.Bottom - b.bounds.Top);
    moved = true;
  }
  // Bands come out in row order, so the last one holds the highest row.
  const int rows = bands.empty() ? 0 : bands.back().row + 1;
  if (moved || rows != FRows) Invalidate();
  FRows = rows;
  // With these alignments the height is set by the parent's layout, so AutoSize leaves it alone.
  if (FAutoSize && Align() != alLeft && Align() != alRight && Align() != alClient) {
    // An empty bar stays at least one row high, which leaves a place to drop a control.
    if (bands.empty()) height = std::max(height, FRowSize);
    SetBounds(Left(), Top(), Width(), height);
  }
}

void TControlBar::ControlChanged(TControl* c) {
  TCustomControl::ControlChanged(c);
  if (!FArranging) ArrangeBands();
}

void TControlBar::Resize() {
  Invalidate();
  ArrangeBands();
  TCustomControl::Resize();
}

void TControlBar::Loaded() {
  TCustomControl::Loaded();
  ArrangeBands();
}

void TControlBar::CheckCaches(std::vector<std::string>& out) const {
  TCustomControl::CheckCaches(out);
  if (Loading()) return;
  for (const Band& b : ComputeBands())
    if (b.control->BoundsRect() != b.bounds)
      out.push_back(Name() + ": " + b.control->Name() + " is not where its band would place it");
}

TRect TControlBar::BandRect(const TControl* c) const {
  if (!c || c->Parent() != this || !c->Visible()) return {};
  // Undoes the offsets of ComputeBands: a child at 13, 4 has its band's corner at 2, 2.
  return {c->Left() - kGrip, c->Top() - kPadTop, c->Left() + c->Width() + kPad, c->Top() + c->Height() + kPad};
}

TControl* TControlBar::BandAt(int X, int Y) const {
  TControl* found = nullptr;
  ForEachChild([&](TControl* c) {
    const TRect r = BandRect(c);
    // The last match wins, as Paint draws the bands in the same order and a later one covers an
    // earlier one.
    if (X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom) found = c;
  });
  return found;
}

void TControlBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !FAutoDrag) return;
  FDragging = BandAt(X, Y);
  if (!FDragging) return;
  const TRect r = BandRect(FDragging);
  // Keeping the grabbed point under the pointer stops the band from jumping when the drag begins.
  FDragDX = X - r.Left;
  FDragDY = Y - r.Top;
}

// The band follows the pointer along the row under it, or goes below the last row.
void TControlBar::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  if (!FDragging || FDragging->Parent() != this) return;
  const std::vector<Band> bands = ComputeBands();
  std::vector<std::pair<int, int>> rows;  // each row's top and bottom
  for (const Band& b : bands) {
    // The first band of a row opens its entry, at least FRowSize high; taller bands then push the
    // bottom down.
    if (b.row >= static_cast<int>(rows.size())) rows.push_back({b.bounds.Top - kPadTop, b.bounds.Top - kPadTop + FRowSize});
    rows[static_cast<std::size_t>(b.row)].second =
        std::max(rows[static_cast<std::size_t>(b.row)].second, b.bounds.Bottom + kPad);
  }
  if (rows.empty()) return;
  int top = rows.back().second;  // a row of its own below the others
  // With rows at 2 to 28 and 28 to 54, a Y of 30 gives top 28, and a Y of 60 gives 54, far enough
  // down for ComputeBands to start a new row. A Y above the bar picks the first row.
  if (Y < rows.back().second)
    for (const auto& [t, b] : rows)
      if (Y < b) {
        top = t;
        break;
      }
  const int left = WrapAdd(WrapSub(X, FDragDX), kGrip);
  // Nothing moved, so OnBandMove is not raised.
  if (left == FDragging->Left() && top + kPadTop == FDragging->Top()) return;
  FDragging->SetBounds(std::max(left, AlignRect().Left + kGrip), top + kPadTop, FDragging->Width(), FDragging->Height());
  OnBandMove(FDragging);
}

void TControlBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) FDragging = nullptr;
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TControlBar::PaintBand(TCanvas& c, const TRect& band) {
  gfx::Painter& p = *c.Painter();
  const gfx::Color hi = ColorToRGB(clBtnHighlight), sh = ColorToRGB(clBtnShadow);
  p.bevelRing(band.ToGfx(), hi, sh);
  // Two grooves, each a light line with a dark one at its right, at 3 and 6 pixels; both fit
  // within kGrip.
  for (int gx : {3, 6}) {
    p.drawVLine(band.Left + gx, band.Top + 2, band.Bottom - 3, hi);
    p.drawVLine(band.Left + gx + 1, band.Top + 2, band.Bottom - 3, sh);
  }
}

void TControlBar::Paint() {
  TCanvas& c = *Canvas();
  gfx::Painter& p = *c.Painter();
  c.Brush()->SetColor(Color());
  c.Brush()->SetStyle(bsSolid);
  c.FillRect(ClientRect());
  if (FDrawingStyle == dsGradient) {
    // From the window colour at the top to the bar's colour at the bottom, a line at a time.
    const gfx::Color from = ColorToRGB(clWindow), to = ColorToRGB(Color());
    // At least 1, as mix divides by it.
    const int h = std::max(Height() - 1, 1);
    auto mix = [&](int shift, int y) {
      const int a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF;
      return static_cast<gfx::Color>(a + (b - a) * y / h) << shift;
    };
    for (int y = 0; y < Height(); ++y)
      p.drawHLine(0, Width() - 1, y, 0xFF000000u | mix(16, y) | mix(8, y) | mix(0, y));
  }
  // The loops step by the picture's size, so one of width or height 0 would never finish.
  if (const TGraphic* g = FPicture->Graphic(); g && g->Width() >= 4 && g->Height() >= 4)
    for (int y = 0; y < Height(); y += g->Height())
      for (int x = 0; x < Width(); x += g->Width()) c.Draw(x, y, g);
  const gfx::Color hi = ColorToRGB(clBtnHighlight), sh = ColorToRGB(clBtnShadow);
  gfx::Rect edge{0, 0, Width(), Height()};
  // Draws one bevel and shrinks edge, so the inner ring lies inside the outer. A bevel of bvNone
  // shrinks nothing, which agrees with EdgeWidth.
  auto ring = [&](TPanelBevel b) {
    if (b == bvNone || FBevelKind == bkNone) return;
    const gfx::Color tl = b == bvLowered ? sh : hi, br = b == bvLowered ? hi : sh;
    if ((FBevelEdges >> beTop) & 1) p.drawHLine(edge.left, edge.right - 1, edge.top, tl);
    if ((FBevelEdges >> beLeft) & 1) p.drawVLine(edge.left, edge.top, edge.bottom - 1, tl);
    if ((FBevelEdges >> beBottom) & 1) p.drawHLine(edge.left, edge.right - 1, edge.bottom - 1, br);
    if ((FBevelEdges >> beRight) & 1) p.drawVLine(edge.right - 1, edge.top, edge.bottom - 1, br);
    edge = edge.inflated(-1);
  };
  ring(FBevelOuter);
  ring(FBevelInner);
  ForEachChild([&](TControl* child) {
    if (child->Visible()) PaintBand(c, BandRect(child));
  });
}

}  // namespace vcl
