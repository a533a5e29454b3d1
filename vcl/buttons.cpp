#include "vcl/buttons.h"

#include "vcl/look.h"

namespace vcl {

TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetControlStyle(csCaptureMouse | csClickEvents | csDoubleClicks);
  SetBounds(0, 0, 23, 22);
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (FPress.Down(Button)) Invalidate();
  TGraphicControl::MouseDown(Button, Shift, X, Y);
}

void TSpeedButton::MouseMove(TShiftState Shift, int X, int Y) {
  if (FPress.Move(X, Y, Width(), Height())) Invalidate();
  TGraphicControl::MouseMove(Shift, X, Y);
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (FPress.Up(Button)) Invalidate();
  // The click, when the release is over the button, comes from here.
  TGraphicControl::MouseUp(Button, Shift, X, Y);
}

void TSpeedButton::VisibleChanged() { FPress.Reset(); }

bool TSpeedButton::DialogChar(char32_t ch) {
  if (!IsAccel(ch, Caption()) || !Enabled() || !Visible() || !Parent() || !Parent()->Showing()) return false;
  Click();
  return true;
}

void TSpeedButton::Paint() {
  TCanvas& c = *Canvas();
  const bool down = Pressed();
  look::ButtonFace(*c.Painter(), gfx::Rect::fromXYWH(0, 0, Width(), Height()), down);
  if (Caption().empty()) return;
  c.Brush()->SetStyle(bsClear);
  const TAccelText t = ParseAccel(Caption());
  const long long tw = c.TextWidth(t.text), th = c.TextHeight(t.text);
  const int shift = down ? 1 : 0;
  const int x = gfx::clampToInt((static_cast<long long>(Width()) - tw) / 2 + shift);
  const int y = gfx::clampToInt((static_cast<long long>(Height()) - th) / 2 + shift);
  const TRect inside{2, 2, WrapSub(Width(), 2), WrapSub(Height(), 2)};
  DrawAccelText(c, inside, x, y, t, Enabled());
}

}  // namespace vcl
