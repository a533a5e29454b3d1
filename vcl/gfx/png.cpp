#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "vcl/gfx/codecs.h"

namespace gfx {

namespace {

[[noreturn]] void fail(const std::string& what) { throw CodecError("PNG: " + what); }

std::vector<std::uint8_t> encodeRgb(const std::uint8_t* rgbRows, int w, int h) {
  png_image pi;
  std::memset(&pi, 0, sizeof pi);
  pi.version = PNG_IMAGE_VERSION;
  pi.width = static_cast<png_uint_32>(w);
  pi.height = static_cast<png_uint_32>(h);
  pi.format = PNG_FORMAT_RGB;
  // The bound is generous; pages of the buffer that are never written cost nothing.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(pi);
  std::unique_ptr<std::uint8_t[]> buf(new std::uint8_t[size]);
  if (!png_image_write_to_memory(&pi, buf.get(), &size, 0, rgbRows, 0, nullptr))
    fail(std::string("cannot encode: ") + pi.message);
  return std::vector<std::uint8_t>(buf.get(), buf.get() + size);
}

}  // namespace

std::vector<std::uint8_t> encodePng(const Image& img) {
  if (img.width <= 0 || img.height <= 0 || img.width > kMaxSide || img.height > kMaxSide)
    fail("cannot encode a " + std::to_string(img.width) + "x" + std::to_string(img.height) + " image");
  const std::size_t count = static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height);
  if (img.pixels.size() != count) fail("pixel count does not match the size");
  std::vector<std::uint8_t> rgb(count * 3);
  for (std::size_t i = 0; i < count; ++i) {
    rgb[3 * i] = redOf(img.pixels[i]);
    rgb[3 * i + 1] = greenOf(img.pixels[i]);
    rgb[3 * i + 2] = blueOf(img.pixels[i]);
  }
  return encodeRgb(rgb.data(), img.width, img.height);
}

std::vector<std::uint8_t> encodePng(const Framebuffer& fb, const Rect& area) {
  const Rect a = area.intersected(fb.bounds());
  if (a.empty()) fail("the area to encode is empty");
  const int w = static_cast<int>(a.width()), h = static_cast<int>(a.height());
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
  std::uint8_t* p = rgb.data();
  for (int y = a.top; y < a.bottom; ++y) {
    const Color* row = fb.row(y);
    for (int x = a.left; x < a.right; ++x) {
      *p++ = redOf(row[x]);
      *p++ = greenOf(row[x]);
      *p++ = blueOf(row[x]);
    }
  }
  return encodeRgb(rgb.data(), w, h);
}

Image decodePng(std::span<const std::uint8_t> file) {
  if (file.size() < 8) fail("truncated file (" + std::to_string(file.size()) + " bytes)");
  png_image pi;
  std::memset(&pi, 0, sizeof pi);
  pi.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&pi, file.data(), file.size())) fail(pi.message);
  if (pi.width == 0 || pi.height == 0 || pi.width > static_cast<png_uint_32>(kMaxSide) ||
      pi.height > static_cast<png_uint_32>(kMaxSide)) {
    const std::string size = std::to_string(pi.width) + "x" + std::to_string(pi.height);
    png_image_free(&pi);
    fail("image too large (" + size + ", the limit is " + std::to_string(kMaxSide) + ")");
  }
  // Translucent pixels are composed onto black.
  pi.format = PNG_FORMAT_RGB;
  const png_color background{0, 0, 0};
  const int w = static_cast<int>(pi.width), h = static_cast<int>(pi.height);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
  if (!png_image_finish_read(&pi, &background, bytes.data(), 0, nullptr)) {
    const std::string msg = pi.message;
    png_image_free(&pi);
    fail(msg);
  }
  Image img;
  img.width = w;
  img.height = h;
  img.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (std::size_t i = 0; i < img.pixels.size(); ++i)
    img.pixels[i] = rgb(bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2]);
  return img;
}


}  // namespace gfx
