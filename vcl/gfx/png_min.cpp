// PNG for the Windows build, where libpng is not at hand: the encoder writes RGB rows, no
// filter, compressed by zlib at its fastest level. The program only writes PNGs
// (screenshots), so reading them (and JPEG files) is not offered here.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <zlib.h>

#include "vcl/gfx/codecs.h"
#include "vcl/gfx/png_internal.h"

namespace gfx {

namespace {

[[noreturn]] void fail(const std::string& what) { throw CodecError("PNG: " + what); }

const std::array<std::uint32_t, 256>& CrcTable() {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

std::uint32_t Crc32(const std::uint8_t* p, std::size_t n, std::uint32_t crc = 0) {
  const auto& t = CrcTable();
  crc ^= 0xFFFFFFFFu;
  for (std::size_t i = 0; i < n; ++i) crc = t[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

void Chunk(std::vector<std::uint8_t>& out, const char type[5], const std::vector<std::uint8_t>& data) {
  Put32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  Put32(out, Crc32(out.data() + start, out.size() - start));
}

}  // namespace

std::vector<std::uint8_t> detail::encodePngRgb(const std::uint8_t* rgbRows, int w, int h) {
  // The raw image: each row is a filter byte (0, none) and its RGB triples.
  const std::size_t rowBytes = 1 + static_cast<std::size_t>(w) * 3;
  std::vector<std::uint8_t> raw;
  raw.reserve(rowBytes * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    raw.push_back(0);
    const std::uint8_t* row = rgbRows + static_cast<std::size_t>(y) * (rowBytes - 1);
    raw.insert(raw.end(), row, row + (rowBytes - 1));
  }
  // The zlib stream (header, deflate data, Adler-32) at level 1: speed before size.
  uLongf zlen = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> z(zlen);
  if (compress2(z.data(), &zlen, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_SPEED) != Z_OK)
    fail("cannot compress the image data");
  z.resize(zlen);

  std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> ihdr;
  Put32(ihdr, static_cast<std::uint32_t>(w));
  Put32(ihdr, static_cast<std::uint32_t>(h));
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, adaptive filters, no interlace
  Chunk(out, "IHDR", ihdr);
  Chunk(out, "IDAT", z);
  Chunk(out, "IEND", {});
  return out;
}

Image decodePng(std::span<const std::uint8_t>) { fail("reading PNG files is not supported in this build"); }
Image decodeJpeg(std::span<const std::uint8_t>) {
  throw CodecError("JPEG: reading JPEG files is not supported in this build");
}
Image decodeJpeg(std::span<const std::uint8_t> file, int, int) { return decodeJpeg(file); }


}  // namespace gfx
