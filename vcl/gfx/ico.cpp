/*
 * Reads and writes 32x32, 4-bit icons, turning the file's bytes into an Icon's bitmap and mask and
 * back. Decoding settles on one directory entry, checks its header and total length, and only then
 * reads palette, colour rows and mask rows, in file order. Encoding checks the icon first, then
 * appends the same sections for a single image. Unsuitable input on either side ends in a
 * CodecError through fail.
 */
#include <string>

#include "vcl/gfx/codecs.h"
#include "vcl/gfx/dib.h"

namespace gfx {

namespace {

using dib::i32;
using dib::u16;
using dib::u32;

[[noreturn]] void fail(const std::string& what) { throw CodecError("ICO: " + what); }

constexpr int kSide = 32;
constexpr std::size_t kPaletteBytes = 16 * 4;
constexpr std::size_t kXorBytes = kSide * 16;  // 32 rows of 32 4-bit pixels
constexpr std::size_t kAndBytes = kSide * 4;   // 32 rows of 32 bits
// 40 + 64 + 512 + 128 = 744 bytes, the size encodeIco declares in the directory.
constexpr std::size_t kImageBytes = 40 + kPaletteBytes + kXorBytes + kAndBytes;

}  // namespace

Icon decodeIco(std::span<const std::uint8_t> file) {
  const std::uint8_t* f = file.data();
  const std::size_t n = file.size();
  if (n < 6) fail("truncated file (" + std::to_string(n) + " bytes)");
  if (u16(f) != 0 || u16(f + 2) != 1) fail("not an icon file");
  const unsigned count = u16(f + 4);
  if (count == 0) fail("no images in the icon");
  if (n < 6 + 16ull * count) fail("truncated directory (" + std::to_string(count) + " entries)");
  // The first 32x32 entry is taken whatever its depth; if its image is then refused, later entries
  // are not tried.
  const std::uint8_t* entry = nullptr;
  for (unsigned i = 0; i < count && !entry; ++i) {
    const std::uint8_t* e = f + 6 + 16 * i;
    if (e[0] == kSide && e[1] == kSide) entry = e;
  }
  if (!entry) fail("no 32x32 image");
  const std::uint32_t size = u32(entry + 8);
  const std::uint32_t offset = u32(entry + 12);
  // Testing offset first keeps n - offset from wrapping, and subtracting avoids the overflow that
  // offset + size could have.
  if (offset > n || size > n - offset) fail("image data past the end of the file");
  const std::uint8_t* d = f + offset;
  if (size >= 4 && d[0] == 0x89 && d[1] == 'P' && d[2] == 'N' && d[3] == 'G')
    fail("PNG images in icons are not supported");
  if (size < 40) fail("truncated image header");
  const std::uint32_t hs = u32(d);
  // A header longer than 40 bytes is accepted, and its extra bytes are skipped because the palette
  // is located from hs.
  if (hs < 40 || hs > size) fail("unsupported image header size " + std::to_string(hs));
  // The stored height covers colour rows and mask rows together, hence 64 for a 32-row picture.
  if (i32(d + 4) != kSide || i32(d + 8) != 2 * kSide)
    fail("image is " + std::to_string(i32(d + 4)) + "x" + std::to_string(i32(d + 8)) +
         ", expected 32x64 (image and mask)");
  if (u16(d + 12) != 1) fail("bad planes " + std::to_string(u16(d + 12)));
  if (u16(d + 14) != 4) fail("unsupported bit depth " + std::to_string(u16(d + 14)) + " (only 4 is read)");
  if (u32(d + 16) != 0) fail("unsupported compression " + std::to_string(u32(d + 16)));
  const std::uint32_t clrUsed = u32(d + 32);
  if (clrUsed > 16) fail("bad palette size " + std::to_string(clrUsed));
  // Zero means the full 16 colours. A 2-colour palette shortens the image, so with a 40-byte
  // header need is 40 + 8 + 512 + 128 = 688.
  const std::size_t colours = clrUsed ? clrUsed : 16;
  const std::size_t need = hs + 4 * colours + kXorBytes + kAndBytes;
  if (size < need)
    fail("image data too short (need " + std::to_string(need) + " bytes, have " + std::to_string(size) + ")");

  Icon icon;
  Bitmap& bmp = icon.bitmap;
  bmp.bitsPerPixel = 4;
  bmp.xPelsPerMeter = i32(d + 24);
  bmp.yPelsPerMeter = i32(d + 28);
  for (std::size_t i = 0; i < colours; ++i) bmp.palette.push_back(dib::paletteEntry(d + hs + 4 * i));
  const std::uint8_t* bits = d + hs + 4 * colours;
  dib::readRows(bits, kSide, kSide, false, 4, bmp);
  const std::uint8_t* andBits = bits + kXorBytes;
  icon.mask.assign(kSide * kSide, 0);
  for (int r = 0; r < kSide; ++r) {
    const std::uint8_t* row = andBits + 4 * r;
    // Mask rows are stored bottom up, so r = 0 fills y = 31. The leftmost pixel is the top bit: x
    // = 10 reads bit 5 of byte 1.
    const int y = kSide - 1 - r;
    for (int x = 0; x < kSide; ++x) icon.mask[y * kSide + x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
  }
  return icon;
}

std::vector<std::uint8_t> encodeIco(const Icon& icon) {
  const Bitmap& bmp = icon.bitmap;
  if (bmp.image.width != kSide || bmp.image.height != kSide || bmp.bitsPerPixel != 4)
    fail("can only encode a 32x32 image at 4 bpp");
  if (bmp.palette.size() > 16) fail("bad palette size " + std::to_string(bmp.palette.size()));
  dib::checkEncodable(bmp, "ICO");
  // An empty mask is allowed and is written as all zero bits.
  if (!icon.mask.empty() && icon.mask.size() != kSide * kSide) fail("mask must have 32x32 entries");

  std::vector<std::uint8_t> out;
  out.reserve(6 + 16 + kImageBytes);
  dib::put16(out, 0);
  dib::put16(out, 1);  // icon
  dib::put16(out, 1);  // one image
  out.push_back(kSide);
  out.push_back(kSide);
  out.push_back(16);  // colours
  out.push_back(0);
  dib::put16(out, 1);  // planes
  dib::put16(out, 4);  // bits per pixel
  dib::put32(out, static_cast<std::uint32_t>(kImageBytes));
  // 6 bytes of file header plus one 16-byte entry.
  dib::put32(out, 22);  // the image follows the directory
  dib::put32(out, 40);
  dib::put32(out, kSide);
  dib::put32(out, 2 * kSide);  // image and mask
  dib::put16(out, 1);
  dib::put16(out, 4);
  dib::put32(out, 0);
  dib::put32(out, static_cast<std::uint32_t>(kXorBytes + kAndBytes));
  dib::put32(out, static_cast<std::uint32_t>(bmp.xPelsPerMeter));
  dib::put32(out, static_cast<std::uint32_t>(bmp.yPelsPerMeter));
  dib::put32(out, 0);  // full 16-entry table
  dib::put32(out, 0);
  // Short palettes are padded with zero entries, since the header promises 16 and the declared
  // size depends on it. An icon with 2 colours therefore decodes with 16.
  for (std::size_t i = 0; i < 16; ++i) {
    const Color c = i < bmp.palette.size() ? bmp.palette[i] : 0;
    out.push_back(blueOf(c));
    out.push_back(greenOf(c));
    out.push_back(redOf(c));
    out.push_back(0);
  }
  dib::writeRows(bmp, out);
  // Mirrors the mask loop in decodeIco: bottom row first, with x = 10 setting 0x20 in byte 1. Four
  // bytes hold exactly 32 pixels, so no row padding is needed.
  for (int y = kSide - 1; y >= 0; --y) {
    std::uint8_t row[4] = {0, 0, 0, 0};
    if (!icon.mask.empty())
      for (int x = 0; x < kSide; ++x)
        if (icon.mask[y * kSide + x]) row[x >> 3] = static_cast<std::uint8_t>(row[x >> 3] | (0x80 >> (x & 7)));
    out.insert(out.end(), row, row + 4);
  }
  return out;
}

}  // namespace gfx
