#include "vcl/pointer.h"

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

void TPointerState::ControlGone(const TControl* c) {
  if (FCapture == c) FCapture = nullptr;
  if (FHover == c) FHover = nullptr;
  if (FHeldIn == c) {
    FHeldIn = nullptr;
    FHeld = 0;
  }
}

TPointerState& Pointer() {
  static TPointerState state;
  return state;
}

}  // namespace vcl
