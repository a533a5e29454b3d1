#pragma once
// Pixel scans over a form's framebuffer for the control tests.
#include <cstdio>
#include <string>
#include <vector>

#include "headless.h"
#include "vcl/forms.h"

namespace controls_test {

// The smallest rectangle holding every pixel of area whose colour is not bg (empty when none).
inline gfx::Rect InkBounds(vcl::TCustomForm* f, const gfx::Rect& area, unsigned bg) {
  gfx::Rect ink;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x)
      if (testing_support::Pixel(f, x, y) != bg) ink = ink.united(gfx::Rect{x, y, x + 1, y + 1});
  return ink;
}

// How many pixels of area have colour c.
inline int CountColor(vcl::TCustomForm* f, const gfx::Rect& area, unsigned c) {
  int n = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) n += testing_support::Pixel(f, x, y) == c;
  return n;
}

// How many pixels of area are dark (every channel below 0x60): text in a dark colour.
inline int CountDark(vcl::TCustomForm* f, const gfx::Rect& area) {
  int n = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) {
      unsigned c = testing_support::Pixel(f, x, y);
      n += (c >> 16) < 0x60 && ((c >> 8) & 0xFF) < 0x60 && (c & 0xFF) < 0x60;
    }
  return n;
}

inline std::string Hex(unsigned c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%06X", c);
  return buf;
}

// A chosen pixel and the colour it must have.
struct PixelCheck {
  int x, y;
  unsigned rgb;
  const char* what;
};

// Checks are relative to (ox, oy) in the framebuffer.
inline void ExpectPixels(vcl::TCustomForm* f, int ox, int oy, const std::vector<PixelCheck>& checks,
                         const std::string& where) {
  for (const PixelCheck& c : checks)
    EXPECT_EQ(Hex(testing_support::Pixel(f, ox + c.x, oy + c.y)), Hex(c.rgb))
        << where << ": " << c.what << " at (" << c.x << ", " << c.y << ")";
}

constexpr unsigned kWhite = 0xFFFFFF, kBlack = 0x000000, kFace = 0xC0C0C0, kShadow = 0x808080, kRed = 0xFF0000;

}  // namespace controls_test
