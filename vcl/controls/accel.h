#pragma once
// Accelerators in captions: '&' marks the character after it (drawn underlined, typed with
// Alt to reach the control); "&&" stands for one '&'. Text only: the drawing is in caption.h.
#include <cstddef>
#include <string>
#include <string_view>

namespace vcl {

// A caption with its accelerator found.
struct TAccelText {
  std::string text;                       // what is drawn
  std::size_t accel = std::string::npos;  // byte offset of the marked character in text
  std::size_t accelLength = 0;            // its UTF-8 length
};
TAccelText ParseAccel(std::string_view caption);
// Whether ch (a letter or digit, either case) is caption's accelerator.
bool IsAccel(char32_t ch, std::string_view caption);

}  // namespace vcl
