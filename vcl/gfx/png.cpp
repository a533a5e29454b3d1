// PNG reading through libpng; writing is in png_deflate.cpp.
#include <png.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "vcl/base/text.h"
#include "vcl/gfx/codecs.h"

namespace gfx {

namespace {

[[noreturn]] void fail(const std::string& what) { throw CodecError("PNG: " + what); }

// The size of the message buffer libpng's callbacks share with the decoder, kept free of C++
// objects that need destructors because libpng leaves its error handler with longjmp.
constexpr std::size_t kMessageSize = 200;

void onError(png_structp png, png_const_charp msg) {
  // The error pointer is the state's message buffer.
  std::snprintf(static_cast<char*>(png_get_error_ptr(png)), kMessageSize, "%s", msg);
  png_longjmp(png, 1);
}
void onWarning(png_structp, png_const_charp) {}

struct ReadState {
  std::span<const std::uint8_t> file;
  std::size_t at;
  char message[kMessageSize];
};

std::uint32_t bigEndian32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Walks the chunk list before libpng sees it, so that no chunk is allocated at a length the
// file does not hold: an empty string when every chunk up to IEND (or the end) fits, else
// what does not. A file with no PNG signature is left to libpng to refuse.
std::string chunkPastTheEnd(std::span<const std::uint8_t> file) {
  static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (file.size() < 8 || std::memcmp(file.data(), kSignature, 8) != 0) return {};
  std::size_t at = 8;
  while (file.size() - at >= 8) {
    const std::uint64_t length = bigEndian32(file.data() + at);
    const std::string_view name(reinterpret_cast<const char*>(file.data() + at + 4), 4);
    const std::uint64_t left = file.size() - at - 8;
    if (length + 4 > left)
      return "truncated file: the " + vcl::base::quoted(name) + " chunk at byte " + std::to_string(at) + " declares " +
             std::to_string(length) + " bytes, " + std::to_string(left < 4 ? 0 : left - 4) + " follow";
    if (name == "IEND") break;
    at += 8 + length + 4;
  }
  return {};
}

// Metadata the toolkit does not use is skipped unread: no text, palette suggestion, profile or
// other chunk of it costs memory (compressed text and profiles would inflate).
void skipUnusedChunks(png_structp png) {
  static const png_byte kUnused[] = "tEXt\0zTXt\0iTXt\0sPLT\0iCCP\0eXIf\0pCAL\0sCAL\0hIST\0tIME\0pHYs\0oFFs\0bKGD\0"
                                    "sBIT\0gAMA\0cHRM\0sRGB";
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kUnused, static_cast<int>(sizeof kUnused / 5));
}

void readBytes(png_structp png, png_bytep out, png_size_t n) {
  auto* st = static_cast<ReadState*>(png_get_io_ptr(png));
  if (st->file.size() - st->at < n) png_error(png, "truncated file");
  std::memcpy(out, st->file.data() + st->at, n);
  st->at += n;
}

// Reads the picture as 8-bit RGBA rows into img (sized once the header is known). Returns
// false with st.message set on any error. img lives in the caller's frame: libpng leaves
// its error handler with longjmp, past no object with a destructor here.
bool readRgba(ReadState& st, Image& img, std::vector<png_bytep>& rows, bool& hasAlpha) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, st.message, onError, onWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return false;
  }
  png_set_read_fn(png, &st, readBytes);
  skipUnusedChunks(png);
  png_read_info(png, info);
  const std::uint64_t w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  const auto side = static_cast<std::uint64_t>(kMaxSide);
  if (w > side || h > side || w * h > kMaxPicturePixels) {
    std::snprintf(st.message, sizeof st.message, "image too large (%llux%llu, the limit is %d a side and %llu pixels)",
                  static_cast<unsigned long long>(w), static_cast<unsigned long long>(h), kMaxSide,
                  static_cast<unsigned long long>(kMaxPicturePixels));
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  const int type = png_get_color_type(png, info);
  hasAlpha = (type & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
  // Samples are taken as they are stored (no gamma correction): palette and grey expanded,
  // transparency chunks turned into alpha, 16-bit samples scaled to 8, then BGRA order so
  // that each pixel is one little-endian 0xAARRGGBB word before the byte-order pass below.
  png_set_expand(png);
  png_set_scale_16(png);
  if (!(type & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
  if (!hasAlpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_bgr(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  img.width = static_cast<int>(w);
  img.height = static_cast<int>(h);
  img.pixels.resize(static_cast<std::size_t>(w * h));
  rows.resize(static_cast<std::size_t>(h));
  for (std::size_t y = 0; y < h; ++y) rows[y] = reinterpret_cast<png_bytep>(img.pixels.data() + y * w);
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

// Every PNG colour type, bit depth and interlace method comes out as 8-bit RGBA. Opaque
// pictures give opaque pixels; pictures with any translucent pixel keep their alpha
// (Image::alpha), which the painter blends over what lies beneath.
Image decodePng(std::span<const std::uint8_t> file) {
  if (file.size() < 8) fail("truncated file (" + std::to_string(file.size()) + " bytes)");
  if (const std::string past = chunkPastTheEnd(file); !past.empty()) fail(past);
  ReadState st{file, 0, "out of memory"};
  Image img;
  std::vector<png_bytep> rows;
  bool hasAlpha = false;
  if (!readRgba(st, img, rows, hasAlpha)) fail(st.message);
  // Byte order to pixel value, so that the result does not depend on the machine.
  static_assert(sizeof(Color) == 4);
  bool translucent = false;
  for (Color& px : img.pixels) {
    std::uint8_t b[4];
    std::memcpy(b, &px, 4);
    const Color a = hasAlpha ? b[3] : 0xFF;
    translucent |= a != 0xFF;
    px = (a << 24) | (Color(b[2]) << 16) | (Color(b[1]) << 8) | b[0];
  }
  img.alpha = translucent;
  return img;
}

}  // namespace gfx
