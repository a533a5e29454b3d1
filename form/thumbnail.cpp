// Area-averaged thumbnails.
#include "form/thumbnail.h"

#include <algorithm>
#include <cstdint>

namespace formview {

// Shrinks a picture to fit a box and centres it on the background, giving each target pixel the
// average of its source block. Box sides below 1 count as 1, and an empty picture yields plain
// background.
gfx::Image FitThumbnail(const gfx::Framebuffer& picture, int boxWidth, int boxHeight,
                             gfx::Color background) {
  using gfx::Color;
  gfx::Image out;
  out.width = std::max(1, boxWidth);
  out.height = std::max(1, boxHeight);
  out.pixels.assign(static_cast<std::size_t>(out.width) * out.height, background);
  const int sw = picture.width(), sh = picture.height();
  if (sw <= 0 || sh <= 0) return out;
  // The largest size of the picture's shape that fits, never larger than the picture.
  const double k = std::min({static_cast<double>(out.width) / sw, static_cast<double>(out.height) / sh, 1.0});
  // A 480 x 120 picture in a 120 x 90 box has k = 0.25 and becomes 120 x 30, placed 30 rows down.
  // A very thin picture keeps at least one pixel.
  const int tw = std::max(1, static_cast<int>(sw * k)), th = std::max(1, static_cast<int>(sh * k));
  const int ox = (out.width - tw) / 2, oy = (out.height - th) / 2;
  for (int y = 0; y < th; ++y) {
    const int y0 = static_cast<int>(static_cast<long long>(y) * sh / th);
    // Each block ends where the next begins: 5 rows onto 2 give 0 to 2 and 2 to 5. The minimum of
    // one row keeps n above zero.
    const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<long long>(y + 1) * sh / th));
    for (int x = 0; x < tw; ++x) {
      const int x0 = static_cast<int>(static_cast<long long>(x) * sw / tw);
      const int x1 = std::max(x0 + 1, static_cast<int>(static_cast<long long>(x + 1) * sw / tw));
      std::uint64_t r = 0, g = 0, b = 0, n = 0;
      for (int yy = y0; yy < y1; ++yy) {
        const Color* row = picture.row(yy);
        for (int xx = x0; xx < x1; ++xx) {
          r += (row[xx] >> 16) & 0xFF;
          g += (row[xx] >> 8) & 0xFF;
          b += row[xx] & 0xFF;
          ++n;
        }
      }
      out.pixels[static_cast<std::size_t>(oy + y) * out.width + ox + x] =
          gfx::rgb(static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n), static_cast<std::uint8_t>(b / n));
    }
  }
  return out;
}

}  // namespace formview
