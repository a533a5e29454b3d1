// The mouse in the controls layer: the pointer state (capture, hover, held buttons), the
// mouse handlers every control has, and the hit test.
#include "vcl/controls/pointer.h"

#include <cstdlib>

namespace vcl {

namespace {
TShiftState ButtonFlag(TMouseButton b) {
  switch (b) {
    case mbLeft: return ssLeft;
    case mbRight: return ssRight;
    case mbMiddle: return ssMiddle;
  }
  return 0;
}
}  // namespace

void TButtonPress::MouseDown(TControl& button, TMouseButton b) {
  if (Down(b)) button.Invalidate();
}

void TButtonPress::MouseMove(TControl& button, int x, int y) {
  if (Move(x, y, button.Width(), button.Height())) button.Invalidate();
}

void TButtonPress::MouseUp(TControl& button, TMouseButton b, int x, int y) {
  if (Up(b, x >= 0 && y >= 0 && x < button.Width() && y < button.Height())) button.Invalidate();
}

void TPointerState::Press(const TControl* form, TMouseButton b) {
  // Buttons held in another form were released where this one cannot see it.
  if (form != FHeldIn) FHeld = 0;
  FHeldIn = form;
  FHeld |= ButtonFlag(b);
}

void TPointerState::Release(TMouseButton b) {
  FHeld &= static_cast<TShiftState>(~ButtonFlag(b));
  if (!FHeld) FHeldIn = nullptr;
}

bool TPointerState::PressIsDouble(const TControl* target, TMouseButton b, TPoint at, std::int64_t timeMs,
                                  bool takesDoubles) {
  const bool soon = timeMs >= FLastTime && timeMs - FLastTime <= kDoubleClickMs;
  const bool near = std::abs(static_cast<long long>(at.X) - FLastAt.X) <= kDoubleClickSlop &&
                    std::abs(static_cast<long long>(at.Y) - FLastAt.Y) <= kDoubleClickSlop;
  const bool pair = takesDoubles && FLastPress == target && FLastButton == b && soon && near;
  FLastPress = pair || !takesDoubles ? nullptr : target;
  FLastButton = b;
  FLastAt = at;
  FLastTime = timeMs;
  return pair;
}

void TPointerState::SetHover(TControl* c) {
  if (c == FHover) return;
  TControl* old = FHover;
  FHover = c;
  if (old) old->MouseLeave();
  if (c && FHover == c) c->MouseEnter();
}

void TPointerState::ControlGone(const TControl* c) {
  if (FCapture == c) FCapture = nullptr;
  if (FHover == c) FHover = nullptr;
  if (FLastPress == c) FLastPress = nullptr;
  if (FHeldIn == c) {
    FHeldIn = nullptr;
    FHeld = 0;
  }
}

TPointerState& Pointer() {
  static TPointerState state;
  return state;
}

void TControl::ReleasePointer() {
  if (Pointer().Capture() == this)
    if (TWinControl* f = FormWindow()) f->FormReleaseCapture();
  Pointer().ControlGone(this);
}

bool TControl::MouseCapture() const { return Pointer().Capture() == this; }

void TControl::SetMouseCapture(bool v) {
  if (v)
    Pointer().SetCapture(this);
  else if (MouseCapture())
    Pointer().SetCapture(nullptr);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // The second press of a double click clicks nothing: DblClick stood for it.
  if (Button == mbLeft && (FControlStyle & csClickEvents)) FClicked = !(Shift & ssDouble);
  OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) { OnMouseMove(this, Shift, X, Y); }

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // A click comes before the release's own event, and only when released inside.
  if (Button == mbLeft && FClicked) {
    FClicked = false;
    if (X >= 0 && Y >= 0 && X < FWidth && Y < FHeight) Click();
  }
  OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::DblClick() { OnDblClick(this); }

// The control's own OnClick, or else its action.
void TControl::Click() {
  if (OnClick.Assigned()) OnClick(this);
  else if (FAction) FAction->Execute();
}

TControl* TWinControl::ControlAtPos(TPoint p, bool allowDisabled) const {
  gfx::Rect ca = ClientArea();
  gfx::Point inWin{gfx::clampToInt(static_cast<long long>(p.X) + ca.left), gfx::clampToInt(static_cast<long long>(p.Y) + ca.top)};
  if (!ca.contains(inWin)) return const_cast<TWinControl*>(this);
  // Windows lie above the graphic controls of the same parent.
  for (int pass = 0; pass < 2; ++pass) {
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
      TControl* c = *it;
      if (!c || !c->FVisible || c->IsWindowed() != (pass == 0)) continue;
      gfx::Rect cr = c->RectInParentWindow();
      if (!cr.contains(inWin)) continue;
      if (!c->FEnabled && !allowDisabled) {
        if (pass == 0) return nullptr;  // a disabled window swallows the mouse
        continue;
      }
      if (pass == 0) {
        auto* w = static_cast<TWinControl*>(c);
        return w->ControlAtPos(TPoint{gfx::clampToInt(static_cast<long long>(p.X) - c->FLeft - w->ClientArea().left),
                                      gfx::clampToInt(static_cast<long long>(p.Y) - c->FTop - w->ClientArea().top)},
                               allowDisabled);
      }
      return c;
    }
  }
  return const_cast<TWinControl*>(this);
}

}  // namespace vcl
