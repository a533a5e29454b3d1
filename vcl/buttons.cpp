#include "vcl/buttons.h"

#include "vcl/look.h"

namespace vcl {

TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner) {
  // Without csClickEvents, TControl::MouseDown would not arm the click that TControl::MouseUp
  // raises.
  SetControlStyle(csCaptureMouse | csClickEvents | csDoubleClicks);
  SetBounds(0, 0, 23, 22);
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  FPress.MouseDown(*this, Button);
  // A button takes the second press of a double click as a press of its own: two clicks.
  TGraphicControl::MouseDown(Button, static_cast<TShiftState>(Shift & ~ssDouble), X, Y);
}

void TSpeedButton::MouseMove(TShiftState Shift, int X, int Y) {
  FPress.MouseMove(*this, X, Y);
  TGraphicControl::MouseMove(Shift, X, Y);
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  FPress.MouseUp(*this, Button, X, Y);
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
  DrawButtonCaption(c, Width(), Height(), Caption(), down, 2, Enabled());
}

}  // namespace vcl
