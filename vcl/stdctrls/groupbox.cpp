// Group boxes: an etched frame with the caption in its top edge.
#include <algorithm>

#include "vcl/access/description.h"
#include "vcl/gfx/font.h"
#include "vcl/stdctrls.h"

namespace vcl {

TCustomGroupBox::TCustomGroupBox(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle(csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks);
  SetBounds(0, 0, 185, 105);
  SetColor(clBtnFace);
}

// Inside the frame, below the caption's line.
TRect TCustomGroupBox::AlignRect() const {
  const int th = EffectiveFont().Handle()->lineHeight();
  TRect r = ClientRect();
  r.Top = std::min(r.Bottom, WrapAdd(r.Top, th + 2));
  r.Left = std::min(r.Right, WrapAdd(r.Left, 2));
  r.Right = std::max(r.Left, WrapSub(r.Right, 2));
  r.Bottom = std::max(r.Top, WrapSub(r.Bottom, 2));
  return r;
}

// The frame: a highlight rectangle one pixel right and down under a shadow one, its top at
// half the caption's height; the caption at x = 8 on the face colour, over the frame's line.
void TCustomGroupBox::Paint() {
  TCanvas& c = *Canvas();
  gfx::Painter& p = *c.Painter();
  const int th = c.TextHeight("W");
  const int top = th / 2;
  const gfx::Rect frame{0, top, Width() - 1, Height() - 1};
  if (!frame.empty()) {
    p.frameRect(frame.translated(1, 1), ColorToRGB(clBtnHighlight));
    p.frameRect(frame, ColorToRGB(clBtnShadow));
  }
  if (Caption().empty()) return;
  const TAccelText t = ParseAccel(Caption());
  const int tw = c.TextWidth(t.text);
  const TRect text{8, 0, std::min(Width() - 8, 8 + tw), th};
  if (text.Right <= text.Left) return;
  c.Brush()->SetColor(Color());
  c.Brush()->SetStyle(bsSolid);
  c.FillRect(text);
  c.Brush()->SetStyle(bsClear);
  DrawAccelText(c, text, 8, 0, t, Enabled());
}

bool TCustomGroupBox::DialogChar(char32_t ch) {
  if (!IsAccel(ch, Caption()) || !CanFocus()) return false;
  TWinControl* first = FindNextControl(nullptr, true, true, false);
  if (!first) return false;
  first->SetFocus();
  return true;
}

void TCustomGroupBox::TextChanged() { Invalidate(); }

void TCustomGroupBox::FontChanged() {
  TCustomControl::FontChanged();
  Realign();
}

// A grouping named by its caption; a radio group's buttons are its children.
void TCustomGroupBox::DescribeAccessible(access::Description& d) const { d.role = access::Role::Grouping; }

}  // namespace vcl
