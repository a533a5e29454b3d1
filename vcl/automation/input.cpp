/*
 * Builds backend events from plain values: each function starts from a default event, sets the
 * type and the fields that kind of input carries, and leaves the rest at their defaults. Nothing
 * is delivered here; that is up to the caller.
 */
#include "vcl/automation/input.h"

namespace vcl::automation {

backend::Event MouseEvent(backend::EventType type, int x, int y, backend::Button button) {
  backend::Event e;
  e.type = type;
  e.x = x;
  e.y = y;
  e.button = button;
  return e;
}

backend::Event WheelEvent(int x, int y, int notches, bool horizontal) {
  backend::Event e;
  e.type = backend::EventType::Wheel;
  e.x = x;
  e.y = y;
  e.wheel = notches;
  e.horizontal = horizontal;
  return e;
}

backend::Event KeyEvent(backend::EventType type, std::uint16_t key, TShiftState shift) {
  backend::Event e;
  e.type = type;
  e.key = key;
  e.shift = shift;
  return e;
}

// Sets no key code or modifiers; those travel in the separate KeyEvent.
backend::Event TextEvent(char32_t ch) {
  backend::Event e;
  e.type = backend::EventType::Text;
  e.ch = ch;
  return e;
}

backend::Event ResizeEvent(int clientWidth, int clientHeight) {
  backend::Event e;
  e.type = backend::EventType::Resize;
  e.width = clientWidth;
  e.height = clientHeight;
  return e;
}

}  // namespace vcl::automation
