// Check boxes, and what they share with radio buttons: the mark beside the caption.
#include <algorithm>

#include "vcl/access/description.h"
#include "vcl/look.h"
#include "vcl/stdctrls.h"

namespace vcl {

namespace {
constexpr int kMark = 13;  // the classic box, and the radio button's circle with its margin
constexpr int kGap = 4;    // between the mark and the caption
}  // namespace

// ---- TCheckControl -------------------------------------------------------------------------

TCheckControl::TCheckControl(TComponent* AOwner) : TButtonControl(AOwner) {
  SetControlStyle(csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks);
  SetColor(clBtnFace);
  SetTabStop(true);
}

void TCheckControl::SetAlignment(TAlignment v) {
  FAlignment = v == taLeftJustify ? taLeftJustify : taRightJustify;
  Invalidate();
}

void TCheckControl::SetWordWrap(bool v) {
  FWordWrap = v;
  Invalidate();
}

gfx::Rect TCheckControl::MarkRect() const {
  const int top = (Height() - kMark) / 2;
  const int left = FAlignment == taLeftJustify ? Width() - kMark : 0;
  return gfx::Rect::fromXYWH(left, top, kMark, kMark);
}

gfx::Rect TCheckControl::CaptionRect() const {
  if (FAlignment == taLeftJustify) return gfx::Rect{0, 0, std::max(0, Width() - kMark - kGap), Height()};
  return gfx::Rect{kMark + kGap, 0, std::max(kMark + kGap, Width()), Height()};
}

// The mark, then the caption vertically centred beside it (greyed when disabled), and around
// the caption the dotted focus rectangle while focused.
void TCheckControl::Paint() {
  TCanvas& c = *Canvas();
  gfx::Painter& p = *c.Painter();
  PaintMark(p, MarkRect());
  const gfx::Rect cr = CaptionRect();
  if (Caption().empty() || cr.empty()) return;
  c.Brush()->SetStyle(bsClear);
  const TAccelText t = ParseAccel(Caption());
  const int tw = c.TextWidth(t.text), th = c.TextHeight("W");
  const int x = FAlignment == taLeftJustify ? 1 : cr.left;
  const int y = (Height() - th) / 2;
  const TRect clip{cr.left, cr.top, cr.right, cr.bottom};
  DrawAccelText(c, clip, x, y, t, Enabled());
  if (Focused()) {
    const gfx::Rect focus = gfx::Rect{x - 1, y, x + tw + 1, y + th}.intersected(cr);
    look::FocusRect(p, focus, ColorToRGB(Color()) ^ 0xFFFFFFu);
  }
}

// ---- TCustomCheckBox -----------------------------------------------------------------------

TCustomCheckBox::TCustomCheckBox(TComponent* AOwner) : TCheckControl(AOwner) { SetBounds(0, 0, 97, 17); }

void TCustomCheckBox::SetState(TCheckBoxState v) {
  if (v > cbGrayed || v == FState) return;
  FState = v;
  Invalidate();
  if (!Loading()) TControl::Click();
}

void TCustomCheckBox::Toggle() {
  switch (FState) {
    case cbUnchecked: SetState(FAllowGrayed ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
  }
}

void TCustomCheckBox::Click() { Toggle(); }

// The classic box: a two-pixel sunken edge around a window-coloured square (button face while
// held, greyed or disabled), and the tick, seven pixels wide and three high in each column,
// in the window text colour (shadow when greyed or disabled).
void TCustomCheckBox::PaintMark(gfx::Painter& p, const gfx::Rect& r) {
  look::SunkenEdge(p, r);
  const bool dim = Pressed() || FState == cbGrayed || !Enabled();
  p.fillRect(r.inflated(-2), ColorToRGB(dim ? clBtnFace : clWindow));
  if (FState == cbUnchecked) return;
  const gfx::Color ink = ColorToRGB(FState == cbGrayed || !Enabled() ? clBtnShadow : clWindowText);
  // Column i of the tick (x = 3 + i) covers rows top[i] .. top[i] + 2.
  static constexpr int kTop[7] = {5, 6, 7, 6, 5, 4, 3};
  for (int i = 0; i < 7; ++i) p.drawVLine(r.left + 3 + i, r.top + kTop[i], r.top + kTop[i] + 2, ink);
}

// A check box is toggled, never clicked: its one action moves State on and runs OnClick, as a
// click does.
void TCustomCheckBox::DescribeAccessible(access::Description& d) const {
  TButtonControl::DescribeAccessible(d);
  d.role = access::Role::CheckBox;
  d.states.Set(access::State::Checkable);
  d.states.Set(access::State::Checked, FState == cbChecked);
  d.states.Set(access::State::Indeterminate, FState == cbGrayed);
  auto* self = const_cast<TCustomCheckBox*>(this);
  d.actions = {{"toggle", "Toggles the check box", [self] { self->Click(); }}};
}

}  // namespace vcl
