#pragma once
// The state of the one mouse pointer: the control that holds the capture, the control under
// the pointer, the buttons held down with the form they were pressed in, and the last press
// (to tell a double click). It forgets a control that is hidden or freed, and the held
// buttons with the form they went down in.
#include <cstdint>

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
  // Whether a press of b on target at (x, y) in its form's client coordinates, at timeMs of the
  // loop's clock, is the second of a double click: the press before it was of the same button
  // on the same control, at most kDoubleClickMs earlier and at most kDoubleClickSlop logical
  // pixels away on each axis. A pair is over once made, so a third quick press is single
  // again. takesDoubles false (a control without csDoubleClicks): never a double, and the
  // press starts no pair.
  bool PressIsDouble(const TControl* target, TMouseButton b, TPoint at, std::int64_t timeMs, bool takesDoubles);
  // Where the last press was, in its form's client coordinates.
  TPoint LastPressAt() const { return FLastAt; }
  static constexpr std::int64_t kDoubleClickMs = 500;
  static constexpr int kDoubleClickSlop = 2;  // a box 4 x 4 around the first press
  // A control that goes (or is hidden) keeps no capture and no hover; a form that goes
  // takes the buttons pressed in it along.
  void ControlGone(const TControl* c);
  void Reset() { *this = TPointerState{}; }

 private:
  TControl* FCapture = nullptr;
  TControl* FHover = nullptr;
  const TControl* FHeldIn = nullptr;
  TShiftState FHeld = 0;
  const TControl* FLastPress = nullptr;  // null: no press waiting for its pair
  TMouseButton FLastButton = mbLeft;
  TPoint FLastAt{};
  std::int64_t FLastTime = 0;
};

// The pointer of the controls on screen.
TPointerState& Pointer();

}  // namespace vcl
