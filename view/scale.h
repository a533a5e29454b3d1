#pragma once
// Downscaling by area averaging: every target pixel is the mean of the source area it covers,
// partly covered source pixels weighted by the part covered. Upscaling takes the nearest
// source pixel.
#include "vcl/gfx/framebuffer.h"

namespace view {

struct Size {
  int width = 0, height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// The largest size with the page's aspect ratio inside box (each side at least 1).
Size FitSize(Size page, Size box);

// src scaled to width x height (both at least 1).
gfx::Image AreaAverage(const gfx::Image& src, int width, int height);
// Rows [top, top + rows) of the same. Memory beyond the result is a few rows of floats.
gfx::Image AreaAverage(const gfx::Image& src, int width, int height, int top, int rows);

// A box-sized picture: src scaled to fit, centred on background.
gfx::Image FitInto(const gfx::Image& src, Size box, gfx::Color background);

}  // namespace view
