// Picture files recognised by their content, whatever their names say.
#include <cstdio>
#include <cstring>
#include <string>

#include "vcl/gfx/codecs.h"

namespace gfx {

namespace {

// The length is passed in because some signatures contain zero bytes, where a string function
// would stop. The size test comes first, so short files simply fail to match.
bool startsWith(std::span<const std::uint8_t> f, const char* magic, std::size_t n, std::size_t at = 0) {
  return f.size() >= at + n && std::memcmp(f.data() + at, magic, n) == 0;
}

constexpr char kPng[] = "\x89PNG\r\n\x1A\n";

// Formats people meet that this toolkit does not read, so that the error names them.
const char* knownOther(std::span<const std::uint8_t> f) {
  if (startsWith(f, "GIF87a", 6) || startsWith(f, "GIF89a", 6)) return "GIF";
  if (startsWith(f, "II*\0", 4) || startsWith(f, "MM\0*", 4)) return "TIFF";
  // RIFF is a container shared with other formats, so the type at offset 8 must match as well.
  if (startsWith(f, "RIFF", 4) && startsWith(f, "WEBP", 4, 8)) return "WebP";
  if (startsWith(f, "\0\0\1\0", 4)) return "an icon (ICO)";
  if (startsWith(f, "\0\0\2\0", 4)) return "a cursor (CUR)";
  if (startsWith(f, "%PDF", 4)) return "PDF";
  if (startsWith(f, "ftypavif", 8, 4) || startsWith(f, "ftypheic", 8, 4)) return "AVIF/HEIF";
  if (startsWith(f, "<svg", 4) || startsWith(f, "<?xml", 5)) return "SVG/XML text";
  // Two letters are weak evidence, so these come after the longer signatures.
  if (startsWith(f, "BA", 2) || startsWith(f, "CI", 2) || startsWith(f, "IC", 2) || startsWith(f, "PT", 2))
    return "an OS/2 bitmap array or icon";
  return nullptr;
}

}  // namespace

// The result serves both as the key decodePicture compares and as wording for its error message,
// so changing "BMP", "PNG" or "JPEG" here breaks the dispatch there.
std::string pictureKind(std::span<const std::uint8_t> f) {
  if (f.empty()) return "an empty file";
  if (startsWith(f, "BM", 2)) return "BMP";
  if (startsWith(f, kPng, 8)) return "PNG";
  if (startsWith(f, "\xFF\xD8\xFF", 3)) return "JPEG";
  if (const char* other = knownOther(f)) return other;
  std::string hex;
  for (std::size_t i = 0; i < f.size() && i < 8; ++i) {
    // Room for a space, two hex digits and the terminator.
    char b[4];
    std::snprintf(b, sizeof b, i ? " %02X" : "%02X", f[i]);
    hex += b;
  }
  return "unknown data (first bytes " + hex + ")";
}

Bitmap decodePicture(std::span<const std::uint8_t> file) {
  const std::string kind = pictureKind(file);
  if (kind == "BMP") return decodeBmp(file);
  Bitmap bmp;
  if (kind == "PNG")
    bmp.image = decodePng(file);
  else if (kind == "JPEG")
    bmp.image = decodeJpeg(file);
  else
    throw CodecError("not a picture this program reads (BMP, PNG or JPEG): the data is " + kind);
  // Derived from the decoded alpha flag, not from the depth stored in the file: a PNG with an
  // alpha channel whose pixels are all opaque reports 24.
  bmp.bitsPerPixel = bmp.image.alpha ? 32 : 24;
  return bmp;
}

}  // namespace gfx
