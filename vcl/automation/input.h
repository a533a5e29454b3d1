#pragma once
// Synthesised input: the events a window backend would deliver, made from a position, a button,
// a key or a character. The script runner and the tests' headless session build their events
// here, so both speak to the message loop in the same terms.
#include <cstdint>

#include "vcl/backend/backend.h"
#include "vcl/base/pointer.h"

namespace vcl::automation {

// MouseDown, MouseUp or MouseMove at (x, y) in the window's client coordinates.
backend::Event MouseEvent(backend::EventType type, int x, int y, backend::Button button = backend::Button::Left);
// Wheel notches at (x, y): positive towards the end (down, or right when horizontal).
backend::Event WheelEvent(int x, int y, int notches, bool horizontal = false);
// KeyDown or KeyUp of a virtual-key code with the modifiers held.
backend::Event KeyEvent(backend::EventType type, std::uint16_t key, TShiftState shift = 0);
// One typed character.
backend::Event TextEvent(char32_t ch);
// The window's client area resized.
backend::Event ResizeEvent(int clientWidth, int clientHeight);

}  // namespace vcl::automation
