#pragma once
// Picture file formats: BMP (read 1/4/8/16/24/32 bpp, run-length and bit-field forms; write
// 1/4/8/24/32 bpp), ICO (32x32, 4 bpp), PNG, JPEG. Readers never read out of bounds and never
// allocate past kMaxPicturePixels; malformed input throws gfx::CodecError with a clear message.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "vcl/base/text.h"
#include "vcl/gfx/framebuffer.h"

namespace gfx {

// The message has control characters escaped: it may quote bytes of the file.
class CodecError : public std::runtime_error {
 public:
  explicit CodecError(const std::string& what) : std::runtime_error(vcl::base::escaped(what)) {}
};

// The most pixels a decoded picture may have (256 MiB of 32-bit pixels): a header that asks
// for more is refused before anything is allocated.
constexpr std::uint64_t kMaxPicturePixels = std::uint64_t{64} << 20;

// A decoded bitmap keeps its stored form so that it can be written back the same way.
struct Bitmap {
  Image image;                       // the pixels, top row first
  int bitsPerPixel = 24;             // 1, 4, 8, 24 or 32
  std::vector<Color> palette;        // for 1, 4 and 8 bpp
  // For 1, 4 and 8 bpp: one palette index per pixel, top row first. May be empty when the
  // palette fills its depth with distinct colours: then each pixel's colour names its index,
  // and encodeBmp takes the indices from the pixels.
  std::vector<std::uint8_t> indices;
  int xPelsPerMeter = 0, yPelsPerMeter = 0;
};

// keepIndices false: indices are left out where the palette says them (see Bitmap), so that a
// large paletted picture is held once, as pixels.
Bitmap decodeBmp(std::span<const std::uint8_t> file, bool keepIndices = true);
std::vector<std::uint8_t> encodeBmp(const Bitmap& bmp);  // bottom-up, uncompressed

// One 32 x 32, 16-colour icon (and its mask): 766 bytes.
struct Icon {
  Bitmap bitmap;                     // 4 bpp, 16-entry palette, 32 x 32
  std::vector<std::uint8_t> mask;    // 32 x 32, 1 = transparent, top row first
};
Icon decodeIco(std::span<const std::uint8_t> file);
std::vector<std::uint8_t> encodeIco(const Icon& icon);

std::vector<std::uint8_t> encodePng(const Image& img);
std::vector<std::uint8_t> encodePng(const Framebuffer& fb, const Rect& area);
Image decodePng(std::span<const std::uint8_t> file);
// Baseline and progressive; grey, colour, CMYK; turned upright as its EXIF orientation says.
Image decodeJpeg(std::span<const std::uint8_t> file);
// The same at the smallest of 1/8, 1/4, 1/2 and the whole size that still has at least
// minWidth x minHeight pixels as shown (the decoder scales while it transforms: a thumbnail
// of a large photo costs a fraction of the whole picture's time and memory).
Image decodeJpeg(std::span<const std::uint8_t> file, int minWidth, int minHeight);

// Any picture this toolkit reads, recognised by its first bytes (never by a file name): BMP,
// PNG or JPEG. A PNG or JPEG comes back as 24 bpp (32 bpp when it has translucent pixels).
// Anything else throws CodecError naming what the bytes look like.
Bitmap decodePicture(std::span<const std::uint8_t> file, bool keepIndices = true);
// What the first bytes of a file look like: "BMP", "PNG", "JPEG", "GIF", ... or a short
// description such as "unknown data (first bytes 00 11 22 33)".
std::string pictureKind(std::span<const std::uint8_t> file);
// Whole files through vcl/base/files.h: the write replaces path atomically, the read takes a
// regular file of at most limit bytes. Both throw std::runtime_error naming the path.
void writeFile(const std::string& path, std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> readFile(const std::string& path, std::size_t limit = std::size_t{256} << 20);

}  // namespace gfx
