/*
 * Checks the BMP, ICO and PNG codecs and the file helpers against bytes whose layout the tests
 * know. Small helpers append or patch little-endian fields, handBmp lays out a BMP without the
 * encoder, and randomBitmap makes a picture in memory whose indices and pixels agree. Round trips
 * compare what the decoder returns with what went in, while the failure tests damage a valid file
 * and expect a CodecError, in the BMP case one with a given piece of text. The random generators
 * have fixed seeds, so a failing input comes back on the next run.
 */
#include "vcl/gfx/codecs.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <random>

namespace gfx {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Only the low 16 bits are kept, low byte first: 0x1234 is appended as 34 12.
void put16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// The low half goes first, so 622 (0x026E) is appended as 6E 02 00 00.
void put32(Bytes& b, std::uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}
// Overwrites in place and never grows the vector: `at` and `at + 1` must already be inside it,
// since operator[] does not check.
void set16(Bytes& b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
// Needs four bytes from `at` on; callers pass the offset of a header field.
void set32(Bytes& b, std::size_t at, std::uint32_t v) {
  set16(b, at, v & 0xFFFF);
  set16(b, at + 2, v >> 16);
}

// A BMP written field by field: file header, 40-byte info header, palette, then the rows as given.
Bytes handBmp(int w, int h, int bpp, const std::vector<Color>& palette, std::uint32_t clrUsed, const Bytes& rows,
              int ppm = 0) {
  Bytes b;
  // The pixels follow the 14-byte file header, the 40-byte info header and 4 bytes per palette
  // entry: two colours put them at 62.
  const std::uint32_t off = 54 + 4 * static_cast<std::uint32_t>(palette.size());
  b.push_back('B');
  b.push_back('M');
  put32(b, off + static_cast<std::uint32_t>(rows.size()));
  put32(b, 0);
  put32(b, off);
  put32(b, 40);
  put32(b, static_cast<std::uint32_t>(w));
  // Stored as a signed 32-bit value; a positive height means that the first stored row is the
  // bottom one.
  put32(b, static_cast<std::uint32_t>(h));
  put16(b, 1);
  put16(b, static_cast<std::uint32_t>(bpp));
  put32(b, 0);
  put32(b, static_cast<std::uint32_t>(rows.size()));
  put32(b, static_cast<std::uint32_t>(ppm));
  put32(b, static_cast<std::uint32_t>(ppm));
  // 0 stands for the full table of the depth, which fits only a palette of 2^bpp entries; a
  // shorter table has to give its count here, or the reader would take pixel bytes for colours.
  put32(b, clrUsed);
  put32(b, 0);
  // Palette entries are stored blue, green, red and a zero byte.
  for (Color c : palette) {
    b.push_back(blueOf(c));
    b.push_back(greenOf(c));
    b.push_back(redOf(c));
    b.push_back(0);
  }
  b.insert(b.end(), rows.begin(), rows.end());
  return b;
}

// Up to 8 bpp the palette must have at least one entry, because the index is taken modulo its
// size, and no more than 2^bpp, or an index would not fit the depth. Deeper pictures pass 0 and
// get no indices.
Bitmap randomBitmap(int bpp, int w, int h, std::size_t paletteSize, std::mt19937& rng) {
  Bitmap b;
  b.bitsPerPixel = bpp;
  b.image.width = w;
  b.image.height = h;
  // The two resolutions differ, so that a codec that swapped them would fail expectSameBitmap.
  b.xPelsPerMeter = 2835;
  b.yPelsPerMeter = 3780;
  auto colour = [&] { return rgb(rng() & 0xFF, rng() & 0xFF, rng() & 0xFF); };
  for (std::size_t i = 0; i < paletteSize; ++i) b.palette.push_back(colour());
  for (int i = 0; i < w * h; ++i) {
    if (bpp <= 8) {
      const auto idx = static_cast<std::uint8_t>(rng() % paletteSize);
      b.indices.push_back(idx);
      // The pixel is looked up through the index just stored; the decoder has to reproduce this
      // agreement.
      b.image.pixels.push_back(b.palette[idx]);
    } else {
      b.image.pixels.push_back(colour());
    }
  }
  return b;
}

// Uses EXPECT throughout, so one run reports each field that differs instead of stopping at the
// first.
void expectSameBitmap(const Bitmap& a, const Bitmap& b) {
  EXPECT_EQ(a.bitsPerPixel, b.bitsPerPixel);
  EXPECT_EQ(a.image.width, b.image.width);
  EXPECT_EQ(a.image.height, b.image.height);
  EXPECT_EQ(a.image.pixels, b.image.pixels);
  EXPECT_EQ(a.palette, b.palette);
  EXPECT_EQ(a.indices, b.indices);
  EXPECT_EQ(a.xPelsPerMeter, b.xPelsPerMeter);
  EXPECT_EQ(a.yPelsPerMeter, b.yPelsPerMeter);
}

// A width of 13 leaves rows that end inside a byte at 1 and 4 bpp and need padding at 8 and 24
// bpp. The 5-entry and 7-entry palettes cover tables shorter than the depth allows.
TEST(Bmp, RoundTripEveryDepth) {
  std::mt19937 rng(5);
  const struct {
    int bpp;
    std::size_t palette;
  } cases[] = {{1, 2}, {4, 16}, {4, 5}, {8, 256}, {8, 7}, {24, 0}, {32, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("bpp " + std::to_string(c.bpp) + " palette " + std::to_string(c.palette));
    const Bitmap in = randomBitmap(c.bpp, 13, 7, c.palette, rng);
    const Bytes file = encodeBmp(in);
    // Rows are rounded up to whole 32-bit words: at 4 bpp, 13 pixels are 52 bits, (52 + 31) / 32 =
    // 2 words, so 8 bytes.
    const std::size_t stride = (13 * c.bpp + 31) / 32 * 4;
    // A short palette is written at its own length, not filled up: 4 bpp with 5 entries gives 54 +
    // 20 + 8 * 7 = 130 bytes.
    EXPECT_EQ(file.size(), 54 + 4 * c.palette + stride * 7);
    expectSameBitmap(decodeBmp(file), in);
  }
}

TEST(Bmp, HandBuiltMonochromeFileIsWrittenBackByteForByte) {
  // 51 x 70 at 1 bpp: 8 bytes per row (51 bits used), stored bottom-up.
  const int w = 51, h = 70;
  // The last column is always set, so the last used bit of a row (byte 6, mask 0x80 >> 2) is
  // tested in each of them.
  auto on = [](int x, int y) { return (x * 3 + y * 7) % 5 == 0 || x == 50; };
  Bytes rows;
  for (int r = 0; r < h; ++r) {
    // The first stored row is the bottom one: r = 0 writes y = 69.
    const int y = h - 1 - r;
    std::uint8_t row[8] = {};
    for (int x = 0; x < w; ++x)
      if (on(x, y)) row[x / 8] = static_cast<std::uint8_t>(row[x / 8] | (0x80 >> (x % 8)));
    rows.insert(rows.end(), row, row + 8);
  }
  const std::vector<Color> palette = {rgb(0, 0, 128), rgb(255, 255, 0)};
  const Bytes file = handBmp(w, h, 1, palette, 0, rows, 3780);
  // 54 bytes of headers, 8 of palette and 70 rows of 8 bytes make 622.
  ASSERT_EQ(file.size(), 622u);
  const Bitmap bmp = decodeBmp(file);
  // These stop the test on a mismatch because the loops below index by w and h.
  ASSERT_EQ(bmp.bitsPerPixel, 1);
  ASSERT_EQ(bmp.image.width, w);
  ASSERT_EQ(bmp.image.height, h);
  EXPECT_EQ(bmp.palette, palette);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      ASSERT_EQ(bmp.indices[y * w + x], on(x, y) ? 1 : 0) << x << "," << y;
      ASSERT_EQ(bmp.image.pixel(x, y), palette[on(x, y)]);
    }
  // Byte equality also pins what Bitmap is not compared for above: the size fields, the
  // resolution, the zero padding bits and a colour count of 0 for a full table.
  EXPECT_EQ(encodeBmp(bmp), file);
}

TEST(Bmp, AcceptsTopDownLargerHeadersAndBitfields) {
  std::mt19937 rng(11);
  const Bitmap in = randomBitmap(24, 5, 4, 0, rng);
  const Bytes file = encodeBmp(in);
  // Five pixels of 24 bits take 15 bytes, padded to 16.
  const std::size_t stride = 16;
  // Top-down: negative height, rows in display order.
  Bytes topDown(file.begin(), file.begin() + 54);
  // Offset 22 holds the height. The rows must then be copied in reverse, from r = 3 down to 0,
  // because the encoder stored the bottom row first.
  set32(topDown, 22, static_cast<std::uint32_t>(-4));
  for (int r = 3; r >= 0; --r)
    topDown.insert(topDown.end(), file.begin() + 54 + r * stride, file.begin() + 54 + (r + 1) * stride);
  EXPECT_EQ(decodeBmp(topDown).image.pixels, in.image.pixels);
  // A 124-byte header is skipped by its size field.
  Bytes v5(file.begin(), file.begin() + 54);
  // 124 - 40 = 84 extra header bytes go between the 40-byte header and the pixels. Both the header
  // size at 14 and the pixel offset at 10 have to follow; the total size at 2 keeps its old value
  // and the file still decodes.
  v5.insert(v5.end(), 84, 0);
  v5.insert(v5.end(), file.begin() + 54, file.end());
  set32(v5, 14, 124);
  set32(v5, 10, 54 + 84);
  EXPECT_EQ(decodeBmp(v5).image.pixels, in.image.pixels);
  // 32 bpp with colour masks after a 40-byte header: red in the low byte here.
  Bytes bf = handBmp(2, 1, 32, {}, 0, {0x11, 0x22, 0x33, 0x00, 0xFF, 0x00, 0x80, 0x00});
  // Compression 3 announces three 32-bit masks, here red, green, blue. They take 12 bytes after
  // the headers, which moves the pixels from 54 to 66.
  set32(bf, 30, 3);
  const Bytes masks = {0xFF, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0};
  bf.insert(bf.begin() + 54, masks.begin(), masks.end());
  set32(bf, 10, 66);
  const Bitmap b = decodeBmp(bf);
  // With red in the low byte, 11 22 33 reads as rgb(0x11, 0x22, 0x33); without masks the first
  // byte would be blue.
  EXPECT_EQ(b.image.pixels, (std::vector<Color>{rgb(0x11, 0x22, 0x33), rgb(0xFF, 0x00, 0x80)}));
}

TEST(Bmp, PaletteIndexPastTheTableDrawsBlack) {
  // 8 bpp, 3 x 1, a two-entry table; the third pixel uses index 7.
  const Bytes file = handBmp(3, 1, 8, {rgb(10, 20, 30), rgb(40, 50, 60)}, 2, {0, 1, 7, 0});
  const Bitmap b = decodeBmp(file);
  EXPECT_EQ(b.image.pixels, (std::vector<Color>{rgb(10, 20, 30), rgb(40, 50, 60), 0xFF000000u}));
  // The index stays 7 although its pixel is black. Without it the file could not be written back
  // byte for byte, as the last check asks.
  EXPECT_EQ(b.indices, (std::vector<std::uint8_t>{0, 1, 7}));
  EXPECT_EQ(encodeBmp(b), file);
}

// Each case damages a fresh copy of one valid file and looks for a fragment of the error text, so
// that a file refused for some other reason does not pass.
TEST(Bmp, BrokenFilesGiveClearErrors) {
  // 4 x 3 at 8 bpp with a 4-entry table: 54 + 16 + 3 rows of 4 bytes = 82 bytes.
  const Bytes good = handBmp(4, 3, 8, {rgb(1, 1, 1), rgb(2, 2, 2), rgb(3, 3, 3), rgb(4, 4, 4)}, 4, Bytes(12, 1));
  ASSERT_EQ(good.size(), 82u);
  ASSERT_NO_THROW(decodeBmp(good));
  // These helpers return the edit itself, with offset and value captured by copy, so it can run
  // after the helper has returned.
  auto cut = [](std::size_t n) { return [n](Bytes& b) { b.resize(n); }; };
  auto at32 = [](std::size_t off, std::uint32_t v) { return [=](Bytes& b) { set32(b, off, v); }; };
  auto at16 = [](std::size_t off, std::uint32_t v) { return [=](Bytes& b) { set16(b, off, v); }; };
  // Offsets used: 10 pixel data, 14 header size, 18 width, 22 height, 26 planes, 28 bit depth, 30
  // compression, 46 colour count.
  const std::vector<std::tuple<const char*, std::function<void(Bytes&)>, const char*>> cases = {
      {"empty", cut(0), "truncated file"},
      {"file header only", cut(14), "truncated file"},
      {"info header cut", cut(40), "truncated file"},
      {"signature", [](Bytes& b) { b[1] = 'X'; }, "signature"},
      {"core header", at32(14, 12), "core header"},
      {"odd header size", at32(14, 20), "info header size 20"},
      {"width 0", at32(18, 0), "bad width 0"},
      {"negative width", at32(18, static_cast<std::uint32_t>(-4)), "bad width -4"},
      {"height 0", at32(22, 0), "bad height 0"},
      {"too wide", at32(18, 16385), "too large"},
      {"most negative height", at32(22, 0x80000000u), "too large"},
      {"planes", at16(26, 2), "bad planes 2"},
      {"2 bpp", at16(28, 2), "unsupported bit depth 2"},
      {"3 bpp", at16(28, 3), "unsupported bit depth 3"},
      {"4-bit run-length at 8 bpp", at32(30, 2), "unsupported compression 2 at 8 bpp"},
      {"run-length top-down",
       [](Bytes& b) {
         set32(b, 30, 1);
         set32(b, 22, static_cast<std::uint32_t>(-3));
       },
       "top-down"},
      {"bitfields at 8 bpp", at32(30, 3), "unsupported compression 3 at 8 bpp"},
      {"palette too big", at32(46, 300), "bad palette size 300"},
      {"palette past the end", at32(46, 200), "truncated palette"},
      {"pixel offset past the end", at32(10, 83), "past the end"},
      {"pixel offset in the headers", at32(10, 20), "overlaps the headers"},
      {"pixel data cut", cut(81), "too short"},
      {"large sides, no data",
       [](Bytes& b) {
         // 8192 x 8192 gets past the size limit, so the error must come from comparing the needed
         // bytes with the 12 present.
         set32(b, 18, 8192);
         set32(b, 22, 8192);
       },
       "too short"},
      {"more pixels than allowed",
       [](Bytes& b) {
         set32(b, 18, 16384);
         set32(b, 22, 16384);
       },
       "too large"},
      {"more pixels than allowed, run-length",
       [](Bytes& b) {
         // Run-length data may be much shorter than its pixels, so its length cannot refuse this
         // header; the pixel count must. 16384 x 4097 is 67,125,248 pixels, 16,384 more than the
         // 8192 x 8192 that the size limit lets pass.
         set32(b, 30, 1);
         set32(b, 18, 16384);
         set32(b, 22, 4097);
       },
       "too large"},
      {"large 32 bpp top-down",
       [](Bytes& b) {
         // The rows would take 8192 * 8192 * 4 = 268,435,456 bytes, and the height is negative, so
         // the size check has to work on its magnitude.
         set16(b, 28, 32);
         set32(b, 18, 8192);
         set32(b, 22, static_cast<std::uint32_t>(-8192));
       },
       "too short"},
  };
  for (const auto& [name, mutate, message] : cases) {
    SCOPED_TRACE(name);
    Bytes b = good;
    mutate(b);
    try {
      // Only CodecError is caught below; an exception of another type leaves the body and fails
      // the test.
      decodeBmp(b);
      ADD_FAILURE() << "no error";
    } catch (const CodecError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

TEST(Bmp, RefusesToEncodeInconsistentBitmaps) {
  Bitmap b;
  b.bitsPerPixel = 4;
  b.image = Image{2, 1, {0xFF000000u, 0xFF000000u}};
  b.palette = {0xFF000000u};
  // The largest index at 4 bpp is 15. An index that merely lies past the palette is accepted, as
  // the test of index 7 shows.
  b.indices = {0, 16};  // does not fit in 4 bits
  EXPECT_THROW(encodeBmp(b), CodecError);
  // One index for two pixels.
  b.indices = {0};
  EXPECT_THROW(encodeBmp(b), CodecError);
  b.image = Image{};
  EXPECT_THROW(encodeBmp(b), CodecError);
}

// One 32 x 32 icon at 4 bpp: the size, the directory bytes and the way back are checked first,
// then three damaged copies.
TEST(Ico, RoundTrip766Bytes) {
  Icon icon;
  Bitmap& b = icon.bitmap;
  b.bitsPerPixel = 4;
  b.image.width = b.image.height = 32;
  for (int i = 0; i < 16; ++i)
    b.palette.push_back(rgb(static_cast<std::uint8_t>(i * 16), 0, static_cast<std::uint8_t>(255 - i)));
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const auto idx = static_cast<std::uint8_t>((x + 3 * y) % 16);
      b.indices.push_back(idx);
      b.image.pixels.push_back(b.palette[idx]);
      // A triangle that grows by a pixel every two rows, so a mask that came back flipped or
      // mirrored would differ.
      icon.mask.push_back(x < y / 2 ? 1 : 0);
    }
  const Bytes file = encodeIco(icon);
  // 6 + 16 bytes of directory, 40 of header, 64 of palette, 32 rows of 16 for the picture and 32
  // rows of 4 for the mask.
  ASSERT_EQ(file.size(), 766u);
  // The entry's data size is 0x02E8 = 744, which is 766 less the 22 bytes of directory; the data
  // starts at 22.
  const Bytes directory = {0, 0, 1, 0, 1, 0, 32, 32, 16, 0, 1, 0, 4, 0, 0xE8, 0x02, 0, 0, 22, 0, 0, 0};
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 22), directory);
  EXPECT_EQ(file[22 + 8], 64);  // image plus mask height
  const Icon back = decodeIco(file);
  expectSameBitmap(back.bitmap, icon.bitmap);
  EXPECT_EQ(back.mask, icon.mask);

  Bytes other = file;
  // Byte 6 is the width in the directory entry.
  other[6] = 16;
  EXPECT_THROW(decodeIco(other), CodecError);  // no 32x32 entry
  other = file;
  // Offset 14 of the info header is the bit depth, which no longer agrees with the 4 bpp data.
  set16(other, 22 + 14, 8);
  EXPECT_THROW(decodeIco(other), CodecError);
  // The mask starts at 638, so 700 bytes end inside it.
  other.assign(file.begin(), file.begin() + 700);
  EXPECT_THROW(decodeIco(other), CodecError);
}

TEST(Png, RoundTripImageAndFramebufferArea) {
  std::mt19937 rng(3);
  Image img{17, 9, {}};
  for (int i = 0; i < 17 * 9; ++i) img.pixels.push_back(rgb(rng() & 0xFF, rng() & 0xFF, rng() & 0xFF));
  const Bytes png = encodePng(img);
  const Image back = decodePng(png);
  EXPECT_EQ(back.width, 17);
  EXPECT_EQ(back.height, 9);
  EXPECT_EQ(back.pixels, img.pixels);

  Framebuffer fb(30, 20);
  for (Color& c : fb.pixels()) c = rgb(rng() & 0xFF, rng() & 0xFF, rng() & 0xFF);
  const Image area = decodePng(encodePng(fb, Rect{20, 15, 40, 40}));  // cut to the framebuffer
  ASSERT_EQ(area.width, 10);
  ASSERT_EQ(area.height, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 10; ++x) ASSERT_EQ(area.pixel(x, y), fb.pixel(20 + x, 15 + y));

  EXPECT_THROW(decodePng(Bytes(png.begin(), png.begin() + png.size() / 2)), CodecError);
  EXPECT_THROW(decodePng(Bytes(100, 7)), CodecError);
  // The area starts right of the 30-pixel framebuffer, so nothing is left after cutting; that is
  // an error, not an empty picture.
  EXPECT_THROW(encodePng(fb, Rect{40, 0, 50, 10}), CodecError);
}

// The writer codes runs of a colour and rows that repeat the row above itself, and leaves
// pictures without runs to zlib: every kind decodes (by libpng, which checks the CRCs and the
// Adler-32) to the pixels written.
TEST(Png, WrittenFilesDecodeToTheirPixels) {
  std::mt19937 rng(5);
  auto noise = [&] { return rgb(rng() & 0xFF, rng() & 0xFF, rng() & 0xFF); };
  // Calls `at` row by row from the left, which is also the order in which the noise picture draws
  // its random numbers.
  auto make = [](int w, int h, const std::function<Color(int, int)>& at) {
    Image img{w, h, {}};
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) img.pixels.push_back(at(x, y));
    return img;
  };
  struct Case {
    const char* what;
    Image img;
    bool small;  // mostly runs: far smaller than the raw pixels
  };
  const Color grey = rgb(192, 192, 192);
  // The 11000-pixel rows take 33,000 bytes each, more than deflate's window of 32,768, so no match
  // can reach the same place in the row above.
  const Case cases[] = {
      {"one pixel", make(1, 1, [&](int, int) { return rgb(1, 2, 3); }), false},
      {"a window of panels, bevels and a little text",
       make(300, 200,
            [&](int x, int y) {
              if (x == 20 || y == 30) return rgb(255, 255, 255);
              if (x > 40 && x < 60 && y > 50 && y < 58) return (x * 7 + y) % 3 ? rgb(0, 0, 0) : grey;
              if (x >= 100 && x < 110 && y >= 100 && y < 150) return rgb(255, 0, 0);
              return grey;
            }),
       true},
      {"stripes that repeat down the picture", make(97, 40, [&](int x, int) { return rgb(x * 5, 255 - x, x * x); }), true},
      {"rows whose first pixel repeats the row before's last",
       make(5, 30, [&](int x, int y) { return (x + y) % 2 ? rgb(7, 7, 7) : rgb(9, y, 9); }), false},
      {"rows wider than deflate reaches back", make(11000, 3, [&](int x, int y) { return (x / 50 + y) % 2 ? grey : rgb(0, 0, 128); }),
       true},
      {"noise, no runs at all", make(64, 64, [&](int, int) { return noise(); }), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes png = encodePng(c.img);
    const Image back = decodePng(png);
    ASSERT_EQ(back.width, c.img.width);
    ASSERT_EQ(back.height, c.img.height);
    EXPECT_EQ(back.pixels, c.img.pixels);
    if (c.small) {
      // Less than a tenth of 3 bytes per pixel: the 300 x 200 window has 180,000 raw bytes and
      // must stay under 18,000.
      EXPECT_LT(png.size() * 10, c.img.pixels.size() * 3);
    }
  }
}

TEST(Codecs, MutatedFilesGiveCodecErrorsOrImages) {
  // Damaged copies of valid files: each decoder either succeeds or throws CodecError, and
  // (under the sanitizers) never reads out of bounds.
  std::mt19937 rng(17);
  std::vector<Bytes> seeds;
  // The paletted seeds have full tables, 2^bpp entries; the deeper ones have none.
  for (const int bpp : {1, 4, 8, 24, 32})
    seeds.push_back(encodeBmp(randomBitmap(bpp, 7, 5, bpp <= 8 ? 1u << bpp : 0, rng)));
  Icon icon;
  icon.bitmap = randomBitmap(4, 32, 32, 16, rng);
  seeds.push_back(encodeIco(icon));
  seeds.push_back(encodePng(Image{9, 4, std::vector<Color>(36, rgb(1, 2, 3))}));
  for (int it = 0; it < 4000; ++it) {
    Bytes d = seeds[rng() % seeds.size()];
    for (int m = 1 + static_cast<int>(rng() % 3); m > 0; --m) {
      const std::size_t at = rng() % d.size();
      switch (rng() % 3) {
        case 0:
          d[at] = static_cast<std::uint8_t>(rng());
          break;
        case 1:
          // At least one byte stays, because the next round takes a random number modulo the size.
          d.resize(std::max<std::size_t>(at, 1));
          break;
        default:
          // Four bytes at once can turn a size or offset field into -1 or a huge value; skipped
          // where fewer than four are left.
          if (at + 4 <= d.size()) set32(d, at, rng() % 2 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(rng()));
      }
    }
    auto attempt = [&](auto decode) {
      try {
        decode(d);
      } catch (const CodecError&) {
      }
    };
    // Each file goes to the decoders whatever its kind, so they also meet foreign signatures. PNG
    // gets every eighth one, 500 in all.
    attempt([](const Bytes& b) { decodeBmp(b); });
    attempt([](const Bytes& b) { decodeIco(b); });
    if (it % 8 == 0) attempt([](const Bytes& b) { decodePng(b); });
  }
}

TEST(Files, ReadWriteAndErrorsNameThePath) {
  const std::string path = std::string(OUTBOX_TEST_OUT) + "/gfx_file_helpers.bin";
  // The zero byte in the middle would expose a helper that treated the data as a C string.
  const Bytes data = {1, 2, 3, 0, 255};
  writeFile(path, data);
  EXPECT_EQ(readFile(path), data);
  // The parent folder does not exist, so reading and writing must both fail.
  const std::string missing = std::string(OUTBOX_TEST_OUT) + "/no-such-dir/file.bin";
  try {
    readFile(missing);
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(missing), std::string::npos);
  }
  EXPECT_THROW(writeFile(missing, data), std::runtime_error);
}

}  // namespace
}  // namespace gfx
