/*
 * Sizes the pixel store and writes to it with clipping, so coordinates outside the buffer are
 * harmless here. resize sets the dimensions that row() and bounds() rely on, and pixel access and
 * fills go through those.
 */
#include "vcl/gfx/framebuffer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace gfx {

namespace {
// Negative sides give an empty buffer; sides past kMaxSide are refused.
int checkedSide(int v, const char* what) {
  if (v > kMaxSide)
    throw std::length_error(std::string("framebuffer ") + what + " " + std::to_string(v) + " exceeds " +
                            std::to_string(kMaxSide));
  return std::max(v, 0);
}
}  // namespace

Framebuffer::Framebuffer(int width, int height, Color fill) { resize(width, height, fill); }

void Framebuffer::resize(int width, int height, Color fill) {
  // Both sides and the area are checked before any member changes, so a refused size leaves the
  // old picture intact. The area needs its own test: 16384 x 4096 just fits, while 16384 x 16384
  // passes both side checks and is refused.
  const int w = checkedSide(width, "width");
  const int h = checkedSide(height, "height");
  if (!fitsFramebuffer(w, h))
    throw std::length_error("framebuffer " + std::to_string(w) + " x " + std::to_string(h) + " exceeds the largest area, " +
                            std::to_string(kMaxFramebufferArea) + " pixels");
  pixels_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill);
  width_ = w;
  height_ = h;
}

Color Framebuffer::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return row(y)[x];
}

void Framebuffer::setPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  row(y)[x] = c;
}

void Framebuffer::fill(Color c) { fillPixels(pixels_.data(), pixels_.size(), c); }

void Framebuffer::fillRect(const Rect& r, Color c) {
  const Rect x = r.intersected(bounds());
  if (x.empty()) return;
  const auto w = static_cast<std::size_t>(x.width());
  // Rows have no padding, so full-width rows can be filled in one call.
  if (x.left == 0 && x.right == width_) {  // whole rows: one contiguous run
    fillPixels(row(x.top), w * static_cast<std::size_t>(x.height()), c);
    return;
  }
  for (int y = x.top; y < x.bottom; ++y) fillPixels(row(y) + x.left, w, c);
}

}  // namespace gfx
