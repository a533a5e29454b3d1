#pragma once
// A 32-bit framebuffer: one uint32_t per pixel, 0xAARRGGBB, rows top to bottom, no padding.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "vcl/gfx/geometry.h"

namespace gfx {

using Color = std::uint32_t;  // 0xAARRGGBB; alpha is always 0xFF in a framebuffer
constexpr Color rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return 0xFF000000u | (Color(r) << 16) | (Color(g) << 8) | Color(b);
}
constexpr std::uint8_t redOf(Color c) { return (c >> 16) & 0xFF; }
constexpr std::uint8_t greenOf(Color c) { return (c >> 8) & 0xFF; }
constexpr std::uint8_t blueOf(Color c) { return c & 0xFF; }

// The largest side a framebuffer or an image may have; larger requests throw std::length_error.
constexpr int kMaxSide = 16384;
// The most pixels a framebuffer may hold: 64 Mi pixels (256 MiB), 8192 x 8192.
// Larger requests throw std::length_error; sizes from outside are checked against it first.
constexpr long long kMaxFramebufferArea = 1LL << 26;
constexpr bool fitsFramebuffer(long long w, long long h) { return w <= 0 || h <= 0 || w * h <= kMaxFramebufferArea; }

// Sets n pixels from p to c. Unrolled so that the compiler emits vector stores at -O2 too.
inline void fillPixels(Color* p, std::size_t n, Color c) {
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    p[i] = c;
    p[i + 1] = c;
    p[i + 2] = c;
    p[i + 3] = c;
    p[i + 4] = c;
    p[i + 5] = c;
    p[i + 6] = c;
    p[i + 7] = c;
  }
  for (; i < n; ++i) p[i] = c;
}

class Framebuffer {
 public:
  Framebuffer() = default;
  Framebuffer(int width, int height, Color fill = rgb(0, 0, 0));

  void resize(int width, int height, Color fill = rgb(0, 0, 0));  // contents not kept
  int width() const { return width_; }
  int height() const { return height_; }
  Rect bounds() const { return Rect{0, 0, width_, height_}; }

  Color* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const Color* row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  Color pixel(int x, int y) const;             // 0 outside
  void setPixel(int x, int y, Color c);        // ignored outside
  void fill(Color c);
  void fillRect(const Rect& r, Color c);       // clipped to bounds
  const std::vector<Color>& pixels() const { return pixels_; }
  std::vector<Color>& pixels() { return pixels_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Color> pixels_;
};

// A picture in memory, same pixel layout as the framebuffer.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<Color> pixels;
  // False: every pixel is opaque. True: the top byte of each pixel is its opacity (straight,
  // not premultiplied), and drawing blends the picture over what lies beneath.
  bool alpha = false;
  Color pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

}  // namespace gfx
