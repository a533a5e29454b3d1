// The PNG encoder's front: checks what it is given and packs the pixels into RGB rows for the
// build's encoder (vcl/gfx/png_internal.h).
#include <string>

#include "vcl/gfx/codecs.h"
#include "vcl/gfx/png_internal.h"

namespace gfx {

namespace {

[[noreturn]] void fail(const std::string& what) { throw CodecError("PNG: " + what); }

}  // namespace

// Alpha is dropped, not blended, so a translucent pixel is written with its plain colour values.
std::vector<std::uint8_t> encodePng(const Image& img) {
  if (img.width <= 0 || img.height <= 0 || img.width > kMaxSide || img.height > kMaxSide)
    fail("cannot encode a " + std::to_string(img.width) + "x" + std::to_string(img.height) + " image");
  const std::size_t count = static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height);
  // The count must match exactly; a surplus is refused as well, unlike in Painter::drawImage.
  if (img.pixels.size() != count) fail("pixel count does not match the size");
  std::vector<std::uint8_t> rgb(count * 3);
  for (std::size_t i = 0; i < count; ++i) {
    rgb[3 * i] = redOf(img.pixels[i]);
    rgb[3 * i + 1] = greenOf(img.pixels[i]);
    rgb[3 * i + 2] = blueOf(img.pixels[i]);
  }
  return detail::encodePngRgb(rgb.data(), img.width, img.height);
}

// Works in device pixels. An area reaching past the framebuffer is cut to it, so the picture can
// be smaller than asked for: columns -5 to 10 give a width of 10. An area wholly outside throws.
std::vector<std::uint8_t> encodePng(const Framebuffer& fb, const Rect& area) {
  const Rect a = area.intersected(fb.bounds());
  if (a.empty()) fail("the area to encode is empty");
  const int w = static_cast<int>(a.width()), h = static_cast<int>(a.height());
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
  std::uint8_t* p = rgb.data();
  for (int y = a.top; y < a.bottom; ++y) {
    // The row is indexed by framebuffer column, while p runs on without gaps, giving the packed
    // rows, top first, that encodePngRgb expects.
    const Color* row = fb.row(y);
    for (int x = a.left; x < a.right; ++x) {
      *p++ = redOf(row[x]);
      *p++ = greenOf(row[x]);
      *p++ = blueOf(row[x]);
    }
  }
  return detail::encodePngRgb(rgb.data(), w, h);
}

}  // namespace gfx
