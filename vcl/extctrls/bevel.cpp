// Bevels: a box, an etched frame or one edge line, lowered or raised.
#include "vcl/access/description.h"
#include "vcl/extctrls.h"

namespace vcl {

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetControlStyle(ControlStyle() | csReplicatable);
  SetBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape v) {
  if (v > bsSpacer || v == FShape) return;
  FShape = v;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle v) {
  if (v > bsRaised || v == FStyle) return;
  FStyle = v;
  Invalidate();
}

// Lowered: shadow on the top and left, highlight on the bottom and right (raised: the other
// way). A frame is a highlight rectangle one pixel right and down under a shadow one; a line
// is a pair of one-pixel lines at the chosen edge.
void TBevel::Paint() {
  gfx::Painter& p = *Canvas()->Painter();
  const int w = Width(), h = Height();
  if (w <= 0 || h <= 0) return;
  gfx::Color c1 = ColorToRGB(clBtnShadow), c2 = ColorToRGB(clBtnHighlight);
  if (FStyle == bsRaised) std::swap(c1, c2);
  switch (FShape) {
    case bsBox:
      p.bevelRing(gfx::Rect{0, 0, w, h}, c1, c2);
      break;
    case bsFrame:
      p.frameRect(gfx::Rect{1, 1, w, h}, c2);
      p.frameRect(gfx::Rect{0, 0, w - 1, h - 1}, c1);
      break;
    case bsTopLine:
      p.drawHLine(0, w - 1, 0, c1);
      p.drawHLine(0, w - 1, 1, c2);
      break;
    case bsBottomLine:
      p.drawHLine(0, w - 1, h - 2, c1);
      p.drawHLine(0, w - 1, h - 1, c2);
      break;
    case bsLeftLine:
      p.drawVLine(0, 0, h - 1, c1);
      p.drawVLine(1, 0, h - 1, c2);
      break;
    case bsRightLine:
      p.drawVLine(w - 2, 0, h - 1, c1);
      p.drawVLine(w - 1, 0, h - 1, c2);
      break;
    case bsSpacer:
      break;
  }
}

// A line reads as a separator; a box, a frame or a spacer only fills space.
void TBevel::DescribeAccessible(access::Description& d) const {
  const bool across = FShape == bsTopLine || FShape == bsBottomLine;
  const bool along = FShape == bsLeftLine || FShape == bsRightLine;
  d.role = across || along ? access::Role::Separator : access::Role::Filler;
  if (across) d.states.Set(access::State::Horizontal);
  if (along) d.states.Set(access::State::Vertical);
}

}  // namespace vcl
