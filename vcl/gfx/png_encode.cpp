// The PNG encoder's front: checks what it is given and packs the pixels into RGB rows for the
// encoder (vcl/gfx/png_internal.h), a row at a time.
#include <string>

#include "vcl/gfx/codecs.h"
#include "vcl/gfx/png_internal.h"

namespace gfx {

namespace {

[[noreturn]] void fail(const std::string& what) { throw CodecError("PNG: " + what); }

}  // namespace

std::vector<std::uint8_t> encodePng(const Image& img) {
  if (img.width <= 0 || img.height <= 0 || img.width > kMaxSide || img.height > kMaxSide)
    fail("cannot encode a " + std::to_string(img.width) + "x" + std::to_string(img.height) + " image");
  // Both sides are known to be positive here, so the casts cannot wrap, and the product is formed
  // in size_t rather than int.
  const std::size_t count = static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height);
  // An exact match keeps every row pointer below inside the vector: the last row starts at (height
  // - 1) * w and ends at count.
  if (img.pixels.size() != count) fail("pixel count does not match the size");
  const std::size_t w = static_cast<std::size_t>(img.width);
  // The encoder may go through the rows a second time, for zlib, so this only reads the image and
  // gives the same bytes for the same y.
  return detail::encodePngRgb(img.width, img.height, [&](int y, std::uint8_t* out) {
    const Color* row = img.pixels.data() + static_cast<std::size_t>(y) * w;
    for (std::size_t x = 0; x < w; ++x) {
      *out++ = redOf(row[x]);
      *out++ = greenOf(row[x]);
      *out++ = blueOf(row[x]);
    }
  });
}

std::vector<std::uint8_t> encodePng(const Framebuffer& fb, const Rect& area) {
  // Parts outside the framebuffer are cut off, not padded: columns 90 to 120 of one 100 wide give
  // a picture 10 wide.
  const Rect a = area.intersected(fb.bounds());
  if (a.empty()) fail("the area to encode is empty");
  return detail::encodePngRgb(static_cast<int>(a.width()), static_cast<int>(a.height()), [&](int y, std::uint8_t* out) {
    // The encoder counts y from 0 at the top of the clipped area, while x below is already a
    // framebuffer column.
    const Color* row = fb.row(a.top + y);
    for (int x = a.left; x < a.right; ++x) {
      *out++ = redOf(row[x]);
      *out++ = greenOf(row[x]);
      *out++ = blueOf(row[x]);
    }
  });
}

}  // namespace gfx
