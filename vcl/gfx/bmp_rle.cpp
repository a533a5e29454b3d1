// Run-length compressed bitmap rows (8 and 4 bits per pixel).
#include <algorithm>

#include "vcl/gfx/dib.h"

namespace gfx::dib {

namespace {

// Walks the commands; put(x, y, index) is called for every pixel inside the picture, with y
// counted from the bottom row. Runs past the right edge are cut there.
template <class Put> void walk(const std::uint8_t* p, std::size_t size, int w, int h, int bpp, Put put) {
  const std::uint8_t* end = p + size;
  long long x = 0, y = 0;
  auto pixel = [&](unsigned idx) {
    if (x < w && y < h) put(static_cast<int>(x), static_cast<int>(y), idx);
    ++x;
  };
  while (end - p >= 2 && y < h) {
    const unsigned count = p[0], value = p[1];
    p += 2;
    if (count > 0) {  // a run: one index, or two alternating 4-bit ones
      const long long n = std::min<long long>(count, w - x > 0 ? w - x : 0);
      for (long long i = 0; i < n; ++i) pixel(bpp == 8 ? value : (i % 2 ? value & 0x0F : value >> 4));
      x += count - n;
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++y;
    } else if (value == 1) {  // end of bitmap
      return;
    } else if (value == 2) {  // move right and up
      if (end - p < 2) return;
      x += p[0];
      y += p[1];
      p += 2;
    } else {  // `value` indices stored as they are, padded to an even number of bytes
      const std::size_t bytes = bpp == 8 ? value : (value + 1) / 2;
      const std::size_t padded = bytes + (bytes & 1);
      if (static_cast<std::size_t>(end - p) < bytes) return;
      for (unsigned i = 0; i < value; ++i) pixel(bpp == 8 ? p[i] : (i % 2 ? p[i / 2] & 0x0F : p[i / 2] >> 4));
      p += std::min<std::size_t>(padded, static_cast<std::size_t>(end - p));
    }
  }
}

}  // namespace

void readRle(const std::uint8_t* data, std::size_t size, int w, int h, int bpp, Bitmap& bmp) {
  const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  bmp.image.width = w;
  bmp.image.height = h;
  bmp.indices.assign(count, 0);
  walk(data, size, w, h, bpp, [&](int x, int y, unsigned idx) {
    bmp.indices[static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
        static_cast<std::uint8_t>(idx);
  });
  const std::size_t palSize = bmp.palette.size();
  bmp.image.pixels.resize(count);
  for (std::size_t i = 0; i < count; ++i)
    bmp.image.pixels[i] = bmp.indices[i] < palSize ? bmp.palette[bmp.indices[i]] : 0xFF000000u;
}

}  // namespace gfx::dib
