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

// Encodes rows of w x h pixels given by pixelAt(x, y).
template <class PixelAt> std::vector<std::uint8_t> Encode(int w, int h, PixelAt pixelAt) {
  // The raw image: each row is a filter byte (0, none) and its RGB triples.
  const std::size_t rowBytes = 1 + static_cast<std::size_t>(w) * 3;
  std::vector<std::uint8_t> raw;
  raw.reserve(rowBytes * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    raw.push_back(0);
    for (int x = 0; x < w; ++x) {
      const Color c = pixelAt(x, y);
      raw.push_back(redOf(c));
      raw.push_back(greenOf(c));
      raw.push_back(blueOf(c));
    }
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

}  // namespace

std::vector<std::uint8_t> encodePng(const Image& img) {
  if (img.width <= 0 || img.height <= 0 || img.width > kMaxSide || img.height > kMaxSide)
    fail("cannot encode a " + std::to_string(img.width) + "x" + std::to_string(img.height) + " image");
  const std::size_t count = static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height);
  if (img.pixels.size() != count) fail("pixel count does not match the size");
  return Encode(img.width, img.height, [&](int x, int y) { return img.pixel(x, y); });
}

std::vector<std::uint8_t> encodePng(const Framebuffer& fb, const Rect& area) {
  const Rect a = area.intersected(fb.bounds());
  if (a.empty()) fail("the area to encode is empty");
  return Encode(static_cast<int>(a.width()), static_cast<int>(a.height()),
                [&](int x, int y) { return fb.row(a.top + y)[a.left + x]; });
}

Image decodePng(std::span<const std::uint8_t>) { fail("reading PNG files is not supported in this build"); }
Image decodeJpeg(std::span<const std::uint8_t>) {
  throw CodecError("JPEG: reading JPEG files is not supported in this build");
}


}  // namespace gfx
