#pragma once
// The state of the one mouse pointer: the control that holds the capture, the control under
// the pointer and the buttons held down with the form they were pressed in. It forgets a
// control that is hidden or freed, and the held buttons with the form they went down in.
#include "vcl/controls.h"

namespace vcl {

class TPointerState {
 public:
  TControl* Capture() const { return FCapture; }
  void SetCapture(TControl* c) { FCapture = c; }
  TControl* Hover() const { return FHover; }
  // A new control under the pointer: the old one hears MouseLeave, the new one MouseEnter.
  void SetHover(TControl* c);
  // ssLeft, ssRight and ssMiddle for the buttons down now.
  TShiftState Held() const { return FHeld; }
  void Press(const TControl* form, TMouseButton b);
  void Release(TMouseButton b);
  // A control that goes (or is hidden) keeps no capture and no hover; a form that goes
  // takes the buttons pressed in it along.
  void ControlGone(const TControl* c);
  void Reset() { *this = TPointerState{}; }

 private:
  TControl* FCapture = nullptr;
  TControl* FHover = nullptr;
  const TControl* FHeldIn = nullptr;
  TShiftState FHeld = 0;
};

// The pointer of the controls on screen.
TPointerState& Pointer();

}  // namespace vcl
