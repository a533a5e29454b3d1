/*
 * Reads and writes BMP pictures, with the row, palette and validity helpers in the dib namespace
 * kept apart from the file headers. Decoding checks the headers and tables against the file's
 * length, fills the palette, and then hands the pixel data to the run-length, colour-mask or plain
 * row reader. Encoding validates the bitmap first and then appends headers, palette and bottom-up
 * rows to one buffer. Both directions share a rule about palette indices: they may be left out
 * when the palette is full and free of duplicates, because the pixels' colours then give them
 * back. Bad input ends in a CodecError.
 */
#include <algorithm>
#include <bit>
#include <string>

#include "vcl/gfx/codecs.h"
#include "vcl/gfx/dib.h"

namespace gfx {

namespace dib {

// Tells whether colours alone give back the indices. The palette must hold 2^bpp entries, 16 at 4
// bpp, because an index past a shorter one is read as black and its number would be lost; and two
// equal entries would leave the choice between them open.
bool indicesDerivable(const std::vector<Color>& palette, int bpp) {
  if (bpp > 8 || palette.size() != (std::size_t{1} << bpp)) return false;
  std::vector<Color> sorted = palette;
  std::sort(sorted.begin(), sorted.end());
  return std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
}

// Expands plain rows of 1, 4, 8, 24 or 32 bpp into colours. The caller has already filled the
// palette and made sure that bits holds the rows; the last one may lack its padding, as nothing
// past its used bytes is read.
void readRows(const std::uint8_t* bits, int w, int h, bool topDown, int bpp, Bitmap& bmp, bool keepIndices) {
  const std::size_t stride = rowBytes(w, bpp);
  const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  bmp.image.width = w;
  bmp.image.height = h;
  bmp.image.pixels.assign(count, 0);
  const bool indexed = bpp <= 8;
  // Indices are kept on request, or when writeRows could not work them out from the colours later.
  const bool storeIndices = indexed && (keepIndices || !indicesDerivable(bmp.palette, bpp));
  if (storeIndices) bmp.indices.assign(count, 0);
  const std::size_t palSize = bmp.palette.size();
  for (int r = 0; r < h; ++r) {
    const std::uint8_t* row = bits + static_cast<std::size_t>(r) * stride;
    // Rows are stored bottom-up unless topDown says otherwise: with h 3, stored row 0 becomes y 2.
    const int y = topDown ? r : h - 1 - r;
    Color* px = bmp.image.pixels.data() + static_cast<std::size_t>(y) * w;
    if (indexed) {
      std::uint8_t* ix = storeIndices ? bmp.indices.data() + static_cast<std::size_t>(y) * w : nullptr;
      const int perByte = 8 / bpp;
      const unsigned mask = (1u << bpp) - 1;
      for (int x = 0; x < w; ++x) {
        // The leftmost pixel sits in the highest bits of its byte.
        const int shift = 8 - bpp * (x % perByte + 1);
        // At 4 bpp, x 0 shifts by 4 and x 1 by 0; at 1 bpp, x 0 shifts by 7.
        const unsigned idx = (row[x / perByte] >> shift) & mask;
        if (ix) ix[x] = static_cast<std::uint8_t>(idx);
        px[x] = idx < palSize ? bmp.palette[idx] : 0xFF000000u;  // past the palette: black
      }
    } else {
      const int step = bpp / 8;
      for (int x = 0; x < w; ++x) {
        const std::uint8_t* p = row + static_cast<std::size_t>(x) * step;
        // The bytes lie in the order blue, green, red. The fourth byte of a 32 bpp pixel is taken
        // as it stands, since its meaning is settled after the loop.
        px[x] = (Color(step == 4 ? p[3] : 0xFF) << 24) | (Color(p[2]) << 16) | (Color(p[1]) << 8) | p[0];
      }
    }
  }
  // Whether the fourth byte is opacity depends on the whole picture, so this has to wait for the
  // last row.
  if (bpp == 32) keepAlphaIfUsed(bmp.image);
}

// The fourth byte of a 32 bpp pixel is zero in most files and opacity in those written with
// alpha (as this codec writes a translucent picture): all zero means an opaque picture.
void keepAlphaIfUsed(Image& img) {
  // Zero throughout and 0xFF throughout both end as opaque. A mixture counts as alpha, and so does
  // a uniform value between them such as 0x80.
  bool anySet = false, translucent = false;
  for (Color c : img.pixels) {
    anySet |= (c >> 24) != 0;
    translucent |= (c >> 24) != 0xFF;
  }
  img.alpha = anySet && translucent;
  if (!img.alpha)
    for (Color& c : img.pixels) c |= 0xFF000000u;
}

namespace {
// The palette indices of row y, from the pixels' colours (the palette's colours are distinct).
void indicesOfRow(const Bitmap& bmp, int y, std::vector<std::uint8_t>& row) {
  const Color* px = bmp.image.pixels.data() + static_cast<std::size_t>(y) * bmp.image.width;
  // Neighbouring pixels often share a colour, so the last match is remembered and the palette
  // searched only on a change. Starting from entry 0 is valid because checkEncodable refuses an
  // empty palette.
  Color last = bmp.palette[0];
  std::uint8_t lastIndex = 0;
  for (std::size_t x = 0; x < row.size(); ++x) {
    if (px[x] != last) {
      const auto it = std::find(bmp.palette.begin(), bmp.palette.end(), px[x]);
      if (it == bmp.palette.end()) throw CodecError("BMP: a pixel's colour is not in the palette");
      last = px[x];
      lastIndex = static_cast<std::uint8_t>(it - bmp.palette.begin());
    }
    row[x] = lastIndex;
  }
}
}  // namespace

// Appends the rows to out, bottom row first. The bitmap must have passed checkEncodable: the
// palette, the index range and the buffer sizes are relied on here without another look.
void writeRows(const Bitmap& bmp, std::vector<std::uint8_t>& out) {
  const int w = bmp.image.width, h = bmp.image.height, bpp = bmp.bitsPerPixel;
  std::vector<std::uint8_t> derived;
  const std::size_t stride = rowBytes(w, bpp);
  for (int y = h - 1; y >= 0; --y) {
    const std::size_t start = out.size();
    // The new bytes are zeroed, which supplies the row's padding and the blank bits that the
    // packing below ORs into. Growing may move the buffer, so the row pointer is taken afterwards.
    out.resize(start + stride, 0);
    std::uint8_t* row = out.data() + start;
    if (bpp <= 8) {
      const std::uint8_t* ix = nullptr;
      if (bmp.indices.empty()) {
        derived.resize(static_cast<std::size_t>(w));
        indicesOfRow(bmp, y, derived);
        ix = derived.data();
      } else {
        ix = bmp.indices.data() + static_cast<std::size_t>(y) * w;
      }
      const int perByte = 8 / bpp;
      // An index wider than bpp would spill into its neighbour: 16 at 4 bpp sets the lowest bit of
      // the pixel to its left.
      for (int x = 0; x < w; ++x)
        row[x / perByte] = static_cast<std::uint8_t>(row[x / perByte] | (ix[x] << (8 - bpp * (x % perByte + 1))));
    } else {
      const Color* px = bmp.image.pixels.data() + static_cast<std::size_t>(y) * w;
      const int step = bpp / 8;
      for (int x = 0; x < w; ++x) {
        std::uint8_t* p = row + static_cast<std::size_t>(x) * step;
        p[0] = blueOf(px[x]);
        p[1] = greenOf(px[x]);
        p[2] = redOf(px[x]);
        if (step == 4) p[3] = static_cast<std::uint8_t>(px[x] >> 24);
      }
    }
  }
}

// Throws a CodecError that begins with the format's name unless writeRows can write the bitmap. 16
// bpp is refused; the decoder turns such pictures into 24 bpp.
void checkEncodable(const Bitmap& bmp, const char* format) {
  const std::string f = format;
  const int w = bmp.image.width, h = bmp.image.height, bpp = bmp.bitsPerPixel;
  // The sides are bounded before they are multiplied and before the buffers are measured against
  // the product.
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide)
    throw CodecError(f + ": cannot encode a " + std::to_string(w) + "x" + std::to_string(h) + " image");
  const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)
    throw CodecError(f + ": cannot encode " + std::to_string(bpp) + " bits per pixel");
  if (bpp > 8) {
    if (bmp.image.pixels.size() != count) throw CodecError(f + ": pixel count does not match the size");
    return;
  }
  if (bmp.palette.empty() || bmp.palette.size() > 256)
    throw CodecError(f + ": bad palette size " + std::to_string(bmp.palette.size()));
  if (bmp.indices.empty()) {
    // The indices come from the pixels' colours (writeRows), which must all be in the palette.
    if (!indicesDerivable(bmp.palette, bpp)) throw CodecError(f + ": no indices, and the palette cannot say them");
    if (bmp.image.pixels.size() != count) throw CodecError(f + ": pixel count does not match the size");
    return;
  }
  // With indices given, writeRows does not look at the pixels, so their count goes unchecked here.
  if (bmp.indices.size() != count) throw CodecError(f + ": index count does not match the size");
  for (std::uint8_t i : bmp.indices)
    if (i >> bpp)
      throw CodecError(f + ": index " + std::to_string(i) + " does not fit in " + std::to_string(bpp) + " bits");
}

}  // namespace dib

namespace {

using dib::i32;
using dib::u16;
using dib::u32;

[[noreturn]] void fail(const std::string& what) { throw CodecError("BMP: " + what); }

// One channel of a BI_BITFIELDS pixel, scaled to 8 bits.
std::uint8_t channel(std::uint32_t px, std::uint32_t mask) {
  // Besides giving an absent channel the value 0, this keeps a zero mask from a shift by 32, which
  // is undefined.
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const std::uint32_t m = mask >> shift;
  const int bits = std::bit_width(m);
  const std::uint32_t v = (px >> shift) & m;
  // Wide channels drop their low bits. Narrow ones are stretched so that the highest value becomes
  // 255: under mask 0x7C00, m is 31, so 31 gives 255 and 16 gives 131.
  if (bits >= 8) return static_cast<std::uint8_t>(v >> (bits - 8));
  return static_cast<std::uint8_t>(v * 255 / m);
}

}  // namespace

namespace {

enum Compression : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3 };

// Checks that the depth and the compression go together.
void checkDepth(int bpp, std::uint32_t compression, bool topDown) {
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
    fail("unsupported bit depth " + std::to_string(bpp));
  // 16 bpp passes both plain and with masks; decodeBmp sends the two through the same reader.
  const bool ok = compression == kRgb || (compression == kRle8 && bpp == 8) || (compression == kRle4 && bpp == 4) ||
                  (compression == kBitfields && (bpp == 16 || bpp == 32));
  if (!ok) fail("unsupported compression " + std::to_string(compression) + " at " + std::to_string(bpp) + " bpp");
  if (topDown && (compression == kRle8 || compression == kRle4)) fail("run-length data cannot be stored top-down");
}

// 16 and 32 bpp pixels through colour masks; stored as 24 bpp so that they can be written back.
// A non-zero fourth mask gives each pixel its opacity.
void readMasked(const std::uint8_t* bits, int w, int h, bool topDown, int bpp, const std::uint32_t masks[4],
                Bitmap& bmp) {
  // 16 bpp is not a depth that checkEncodable lets through, whereas 32 stays as it is.
  bmp.bitsPerPixel = bpp == 16 ? 24 : bpp;
  bmp.image.width = w;
  bmp.image.height = h;
  bmp.image.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  const std::size_t stride = dib::rowBytes(w, bpp);
  for (int r = 0; r < h; ++r) {
    const std::uint8_t* row = bits + static_cast<std::size_t>(r) * stride;
    Color* px = bmp.image.pixels.data() + static_cast<std::size_t>(topDown ? r : h - 1 - r) * w;
    for (int x = 0; x < w; ++x) {
      const std::size_t at = static_cast<std::size_t>(x) * static_cast<std::size_t>(bpp / 8);
      const std::uint32_t v = bpp == 16 ? u16(row + at) : u32(row + at);
      const Color a = masks[3] ? channel(v, masks[3]) : 0xFF;
      px[x] = (a << 24) | (rgb(channel(v, masks[0]), channel(v, masks[1]), channel(v, masks[2])) & 0xFFFFFFu);
      // One pixel short of full opacity marks the picture as having alpha. The mask has declared
      // the channel, so opacities that are zero throughout are kept here, unlike in
      // keepAlphaIfUsed.
      bmp.image.alpha |= a != 0xFF;
    }
  }
}

}  // namespace

// Each length check comes before the reads it covers, so the order of the steps matters. With
// keepIndices the indices of a palette picture stay in the result even where its colours would
// give them back.
Bitmap decodeBmp(std::span<const std::uint8_t> file, bool keepIndices) {
  const std::uint8_t* f = file.data();
  const std::size_t n = file.size();
  if (n < 14) fail("truncated file (" + std::to_string(n) + " bytes, the file header needs 14)");
  if (f[0] != 'B' || f[1] != 'M') fail("not a bitmap file (no 'BM' signature)");
  const std::uint32_t offBits = u32(f + 10);
  if (n < 18) fail("truncated file (no info header)");
  const std::uint32_t hs = u32(f + 14);
  if (hs == 12) fail("unsupported OS/2 core header (12 bytes)");
  if (hs < 40 || hs > 124) fail("unsupported info header size " + std::to_string(hs));
  // hs is at most 124 by now, so the sum cannot overflow.
  if (n < 14 + hs)
    fail("truncated file (info header of " + std::to_string(hs) + " bytes, file has " + std::to_string(n) + ")");
  const std::uint8_t* ih = f + 14;
  const std::int32_t width = i32(ih + 4);
  const std::int32_t height = i32(ih + 8);
  const unsigned planes = u16(ih + 12);
  const int bpp = u16(ih + 14);
  const std::uint32_t compression = u32(ih + 16);
  const std::uint32_t clrUsed = u32(ih + 32);
  if (planes != 1) fail("bad planes " + std::to_string(planes) + " (must be 1)");
  if (width <= 0) fail("bad width " + std::to_string(width));
  if (height == 0) fail("bad height 0");
  const bool topDown = height < 0;
  // Widened before the sign is changed, because the lowest 32-bit height has no positive
  // counterpart in 32 bits.
  const long long h = topDown ? -static_cast<long long>(height) : height;
  const std::uint64_t pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(h);
  // Comes before the pixel buffers are allocated, so a header cannot ask for more than the limits
  // allow.
  if (width > kMaxSide || h > kMaxSide || pixels > kMaxPicturePixels)
    fail("image too large (" + std::to_string(width) + "x" + std::to_string(h) + ", the limit is " +
         std::to_string(kMaxSide) + " a side and " + std::to_string(kMaxPicturePixels) + " pixels)");
  checkDepth(bpp, compression, topDown);

  // Runs along the end of what has been read so far: the headers, then separate masks, then the
  // palette. The pixel data may not start before it.
  std::size_t tables = 14 + static_cast<std::size_t>(hs);
  // Without masks, 16 bpp is 5 bits per channel and 32 bpp is 8.
  std::uint32_t masks[4] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0};
  if (bpp == 16) {
    masks[0] = 0x7C00;
    masks[1] = 0x03E0;
    masks[2] = 0x001F;
  }
  if (compression == kBitfields) {
    // The masks follow a 40-byte header and are part of the larger ones.
    const std::uint8_t* m = ih + 40;
    if (hs < 52) {
      if (n < tables + 12) fail("truncated file (colour masks missing)");
      m = f + tables;
      tables += 12;
    }
    for (int i = 0; i < 3; ++i) masks[i] = u32(m + 4 * i);
    // The smaller headers have no fourth mask, and the 0 left in its place makes readMasked treat
    // the picture as opaque.
    if (hs >= 56) masks[3] = u32(ih + 52);  // the alpha mask of the larger headers
  }

  Bitmap bmp;
  bmp.bitsPerPixel = bpp;
  bmp.xPelsPerMeter = i32(ih + 24);
  bmp.yPelsPerMeter = i32(ih + 28);
  if (bpp <= 8) {
    // A count of 0 stands for a full table, 16 entries at 4 bpp. Up to 256 are accepted even at
    // the lower depths, where the surplus is kept though no index reaches it.
    const std::uint32_t count = clrUsed ? clrUsed : (1u << bpp);
    if (count > 256) fail("bad palette size " + std::to_string(count));
    if (n < tables + 4ull * count) fail("truncated palette (" + std::to_string(count) + " entries)");
    bmp.palette.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) bmp.palette.push_back(dib::paletteEntry(f + tables + 4 * i));
    tables += 4ull * count;
  }
  // Has to come before the subtraction below, which would otherwise wrap round to a huge length.
  if (offBits > n)
    fail("pixel data offset " + std::to_string(offBits) + " past the end of the file (" + std::to_string(n) +
         " bytes)");
  if (offBits < tables) fail("pixel data offset " + std::to_string(offBits) + " overlaps the headers");
  const std::uint8_t* bits = f + offBits;
  const std::size_t have = n - offBits;
  if (compression == kRle8 || compression == kRle4) {
    dib::readRle(bits, have, width, static_cast<int>(h), bpp, bmp);
    // Swapping with an empty vector releases the memory as well, which clear would not promise.
    if (!keepIndices && dib::indicesDerivable(bmp.palette, bpp)) std::vector<std::uint8_t>().swap(bmp.indices);
    return bmp;
  }
  // The last row may come without its padding. At 24 bpp, width 3 and height 2, a row takes 12
  // bytes of which 9 are used, so 21 are enough.
  const std::size_t need = dib::rowBytes(width, bpp) * static_cast<std::size_t>(h - 1) + dib::usedRowBytes(width, bpp);
  if (have < need)
    fail("pixel data too short for " + std::to_string(width) + "x" + std::to_string(h) + " at " + std::to_string(bpp) +
         " bpp (need " + std::to_string(need) + " bytes, have " + std::to_string(have) + ")");
  // Plain 16 bpp goes by the default masks set above; plain 32 bpp goes to readRows, which finds
  // out for itself whether the fourth byte is opacity.
  if (bpp == 16 || compression == kBitfields)
    readMasked(bits, width, static_cast<int>(h), topDown, bpp, masks, bmp);
  else
    dib::readRows(bits, width, static_cast<int>(h), topDown, bpp, bmp, keepIndices);
  return bmp;
}

// Writes uncompressed and bottom-up, whatever way the picture was read. The fields are appended in
// file order, so each put must keep its place and width.
std::vector<std::uint8_t> encodeBmp(const Bitmap& bmp) {
  dib::checkEncodable(bmp, "BMP");
  const int w = bmp.image.width, h = bmp.image.height, bpp = bmp.bitsPerPixel;
  const std::size_t palCount = bpp <= 8 ? bmp.palette.size() : 0;
  const std::size_t imageBytes = dib::rowBytes(w, bpp) * static_cast<std::size_t>(h);
  // A translucent picture is written with a 108-byte header whose masks include alpha.
  const bool withAlpha = bpp == 32 && bmp.image.alpha;
  const std::uint32_t headerSize = withAlpha ? 108 : 40;
  // Must equal the bytes appended before writeRows: 14 + 40 + 1024 = 1078 for an opaque picture
  // with 256 colours.
  const std::size_t offBits = 14 + headerSize + 4 * palCount;
  // Summed in 64 bits, because the header's size field has only 32 and a larger total has to be
  // noticed before it is cut.
  const std::uint64_t fileSize = std::uint64_t(offBits) + imageBytes;
  if (fileSize > 0xFFFFFFFFull) throw CodecError("BMP: image too large to encode");
  std::vector<std::uint8_t> out;
  out.reserve(fileSize);
  out.push_back('B');
  out.push_back('M');
  dib::put32(out, static_cast<std::uint32_t>(fileSize));
  dib::put32(out, 0);  // two reserved words
  dib::put32(out, static_cast<std::uint32_t>(offBits));
  dib::put32(out, headerSize);
  dib::put32(out, static_cast<std::uint32_t>(w));
  dib::put32(out, static_cast<std::uint32_t>(h));  // positive: bottom-up
  dib::put16(out, 1);
  dib::put16(out, static_cast<std::uint32_t>(bpp));
  dib::put32(out, withAlpha ? 3 : 0);  // BI_BITFIELDS or BI_RGB
  dib::put32(out, static_cast<std::uint32_t>(imageBytes));
  dib::put32(out, static_cast<std::uint32_t>(bmp.xPelsPerMeter));
  dib::put32(out, static_cast<std::uint32_t>(bmp.yPelsPerMeter));
  // biClrUsed 0 stands for a full table of 2^bpp entries.
  const bool fullTable = bpp > 8 || palCount == (std::size_t{1} << bpp);
  dib::put32(out, fullTable ? 0 : static_cast<std::uint32_t>(palCount));
  dib::put32(out, 0);  // all colours important
  if (withAlpha) {
    // These land 40 bytes into the header with alpha at 52, where decodeBmp looks for them, so a
    // translucent picture comes back through readMasked.
    for (std::uint32_t m : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u}) dib::put32(out, m);
    dib::put32(out, 0x73524742u);  // 'sRGB' colour space; end points and gamma unused
    // The sizes add up to the declared header: 40 + 16 for the masks + 4 + 48 = 108.
    out.resize(out.size() + 48, 0);
  }
  // An entry is four bytes, blue first and the last one zero, so a palette colour's opacity is not
  // stored.
  for (std::size_t i = 0; i < palCount; ++i) {
    const Color c = bmp.palette[i];
    out.push_back(blueOf(c));
    out.push_back(greenOf(c));
    out.push_back(redOf(c));
    out.push_back(0);
  }
  dib::writeRows(bmp, out);
  return out;
}

}  // namespace gfx
