#pragma once
// Internal to the BMP and ICO codecs: little-endian fields and device-independent pixel rows.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "vcl/gfx/codecs.h"

namespace gfx::dib {

inline std::uint16_t u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
inline std::uint32_t u32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
inline std::int32_t i32(const std::uint8_t* p) { return static_cast<std::int32_t>(u32(p)); }

inline void put16(std::vector<std::uint8_t>& o, std::uint32_t v) {
  o.push_back(static_cast<std::uint8_t>(v));
  o.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void put32(std::vector<std::uint8_t>& o, std::uint32_t v) {
  put16(o, v & 0xFFFF);
  put16(o, v >> 16);
}

// Bytes of one stored row, padded to a multiple of four.
inline std::size_t rowBytes(long long width, int bpp) { return static_cast<std::size_t>((width * bpp + 31) / 32 * 4); }
// Bytes of one row without the padding (what the last row needs at least).
inline std::size_t usedRowBytes(long long width, int bpp) { return static_cast<std::size_t>((width * bpp + 7) / 8); }

inline Color paletteEntry(const std::uint8_t* p) { return rgb(p[2], p[1], p[0]); }  // stored B, G, R, 0

// Fills bmp.image (and bmp.indices for 1/4/8 bpp, resolved through bmp.palette) from rows of
// the given depth. The caller has checked that bits holds (h - 1) full rows and one used row.
void readRows(const std::uint8_t* bits, int w, int h, bool topDown, int bpp, Bitmap& bmp);
// Marks img as translucent when its alpha bytes say so; makes every pixel opaque otherwise.
void keepAlphaIfUsed(Image& img);
// Fills bmp.image and bmp.indices from run-length data (8 bpp, or 4 bpp packed two to a
// byte), bottom row first, resolved through bmp.palette. Pixels the data skips (by a delta
// or an early end) take index 0. Ends at the end-of-bitmap mark or at the end of the data.
void readRle(const std::uint8_t* data, std::size_t size, int w, int h, int bpp, Bitmap& bmp);
// Appends the rows of bmp bottom-up, padded; bmp has been checked by checkEncodable.
void writeRows(const Bitmap& bmp, std::vector<std::uint8_t>& out);
// Throws CodecError unless bmp can be written at its bitsPerPixel.
void checkEncodable(const Bitmap& bmp, const char* format);

}  // namespace gfx::dib
