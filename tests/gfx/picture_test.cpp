// Reading every picture kind into the same pixels. The fixtures are written here: BMP bytes
// by hand, PNG and JPEG files through libpng and libjpeg.
#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <csetjmp>
#include <cstring>
#include <functional>
#include <random>
#include <jpeglib.h>

#include <gtest/gtest.h>

#include "vcl/gfx/codecs.h"
#include "vcl/gfx/painter.h"

namespace gfx {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Header fields are little-endian, low byte first; bits above the 16th are dropped.
void put16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(Bytes& b, std::uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

// File header and 40-byte info header, then `extra` (masks or palette), then the pixel data.
Bytes bmpFile(int w, int h, int bpp, std::uint32_t compression, std::uint32_t clrUsed, const Bytes& extra,
              const Bytes& data) {
  Bytes b{'B', 'M'};
  // `extra` moves the pixel data: 12 bytes of masks put it at 66, four palette entries at 70.
  const auto off = static_cast<std::uint32_t>(54 + extra.size());
  put32(b, off + static_cast<std::uint32_t>(data.size()));
  put32(b, 0);
  put32(b, off);
  put32(b, 40);
  put32(b, static_cast<std::uint32_t>(w));
  put32(b, static_cast<std::uint32_t>(h));
  put16(b, 1);
  put16(b, static_cast<std::uint32_t>(bpp));
  // 0 is uncompressed, 1 and 2 are run-length at 8 and 4 bpp, 3 means that `extra` holds colour
  // masks.
  put32(b, compression);
  put32(b, static_cast<std::uint32_t>(data.size()));
  put32(b, 0);
  put32(b, 0);
  put32(b, clrUsed);
  put32(b, 0);
  b.insert(b.end(), extra.begin(), extra.end());
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

// Four different colours, so a wrong index always shows as a wrong pixel. Files that use it pass 4
// as the colour count.
const std::vector<Color> kPalette = {rgb(0, 0, 0), rgb(255, 0, 0), rgb(0, 128, 0), rgb(10, 20, 250)};
Bytes paletteBytes() {
  Bytes p;
  for (Color c : kPalette) p.insert(p.end(), {blueOf(c), greenOf(c), redOf(c), 0});
  return p;
}

// The same 18 indices are coded as RLE8 and as RLE4; both must decode to `expected`, which is
// written top row first while the data starts with the bottom row.
TEST(Bmp, RunLengthFormsGiveTheSamePixels) {
  // 6 x 3, top row first. Row 2 (the first stored) uses runs and absolute runs with padding,
  // row 1 a run then a delta that jumps into row 0; skipped pixels take index 0.
  const std::vector<std::uint8_t> expected = {0, 0, 0, 0, 2, 2,  //
                                              3, 3, 0, 0, 0, 0,  //
                                              1, 2, 1, 2, 3, 1};
  // 00 03 copies the next three indices, and a zero byte fills them up to an even count. After two
  // pixels of 3 the position is x = 2 in row 1; the delta 2, 1 moves it to x = 4 in row 0, where
  // the last run writes two pixels of 2.
  const Bytes rle8 = {0x00, 0x03, 1, 2, 1, 0x00,  0x00, 0x03, 2, 3, 1, 0x00, 0x00, 0x00,  // row 2, end of line
                      0x02, 3,    0x00, 0x02, 2, 1,  0x02, 2,    0x00, 0x01};              // delta, end of bitmap
  // In RLE4 a run alternates two nibbles: 03 12 gives 1, 2, 1. The absolute run 00 03 23 10 gives
  // 2, 3, 1 with the last nibble unused, and its two bytes need no padding.
  const Bytes rle4 = {0x03, 0x12, 0x00, 0x03, 0x23, 0x10, 0x00, 0x00,  // alternating run, absolute, end of line
                      0x02, 0x33, 0x00, 0x02, 2, 1, 0x02, 0x22, 0x00, 0x01};
  // Nine pixels of index 0x11 in a row of six: the three that do not fit must not spill into other
  // memory or raise an error.
  const Bytes runPastEdge = {0x09, 0x11, 0x00, 0x00, 0x00, 0x01};  // cut at the right edge
  for (const auto& [name, bpp, compression, data] :
       std::vector<std::tuple<const char*, int, std::uint32_t, Bytes>>{{"RLE8", 8, 1, rle8}, {"RLE4", 4, 2, rle4}}) {
    SCOPED_TRACE(name);
    const Bitmap b = decodeBmp(bmpFile(6, 3, bpp, compression, 4, paletteBytes(), data));
    EXPECT_EQ(b.indices, expected);
    ASSERT_EQ(b.image.pixels.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(b.image.pixels[i], kPalette[expected[i]]) << i;
    // Written back uncompressed and read again: the same bitmap.
    EXPECT_EQ(decodeBmp(encodeBmp(b)).image.pixels, b.image.pixels);
  }
  const Bitmap cut = decodeBmp(bmpFile(6, 1, 8, 1, 4, paletteBytes(), runPastEdge));
  EXPECT_EQ(cut.indices, (std::vector<std::uint8_t>(6, 0x11)));
  EXPECT_EQ(cut.image.pixels, (std::vector<Color>(6, 0xFF000000u)));  // past the table: black
}

// A paletted picture read for holding keeps its pixels only where the palette names every
// index (a full palette of distinct colours); it is written back to the same bytes either way.
TEST(Bmp, PalettedPicturesAreHeldOnceAndWrittenBackTheSame) {
  // 65 pixels, with rows that need padding at each of the three depths.
  const int w = 13, h = 5;
  struct Case {
    const char* name;
    int bpp;
    std::vector<Color> palette;
    bool indicesHeld;
  };
  std::vector<Color> grey16, grey256;
  for (int i = 0; i < 16; ++i) grey16.push_back(rgb(i * 17, i * 17, i * 17));
  for (int i = 0; i < 256; ++i) grey256.push_back(rgb(i, 255 - i, i / 2));
  // With two equal entries a black pixel could have been index 0 or 1, and a short palette leaves
  // possible indices without a colour, so in these two cases the indices must be kept.
  const Case cases[] = {
      {"1 bpp", 1, {rgb(0, 0, 0), rgb(255, 255, 255)}, false},
      {"4 bpp", 4, grey16, false},
      {"8 bpp", 8, grey256, false},
      {"1 bpp, both entries black", 1, {rgb(0, 0, 0), rgb(0, 0, 0)}, true},
      {"4 bpp, a short palette", 4, kPalette, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bitmap src;
    src.bitsPerPixel = c.bpp;
    src.palette = c.palette;
    src.image = Image{w, h, {}};
    for (int i = 0; i < w * h; ++i) {
      // Adding the row number shifts the pattern from row to row, so rows stored in the wrong
      // order would differ.
      const auto idx = static_cast<std::uint8_t>((i * 7 + i / w) % c.palette.size());
      src.indices.push_back(idx);
      src.image.pixels.push_back(c.palette[idx]);
    }
    const Bytes file = encodeBmp(src);
    const Bitmap held = decodeBmp(file, /*keepIndices=*/false);
    // Empty indices are the sign that only the pixels are held.
    EXPECT_EQ(held.indices.empty(), !c.indicesHeld);
    EXPECT_EQ(held.image.pixels, decodeBmp(file).image.pixels);
    // Where the indices were dropped, the encoder has to find each one again from the pixel's
    // colour, which works only because no two entries are equal.
    EXPECT_EQ(encodeBmp(held), file);
  }
}

// Reads 5-5-5 without masks, 5-6-5 with masks and 5-6-5 stored top-down, each as the same 2 x 2
// picture: red and green above blue and grey.
TEST(Bmp, SixteenBitFormsGiveTheSamePixels) {
  const std::vector<Color> expected = {rgb(255, 0, 0), rgb(0, 255, 0), rgb(0, 0, 255), rgb(131, 131, 131)};
  // Two 16-bit pixels fill four bytes, so these rows need no padding.
  auto rows = [](std::initializer_list<std::uint16_t> px) {
    Bytes b;
    for (std::uint16_t v : px) put16(b, v);
    return b;
  };
  // Bottom-up: the second stored row is the top row.
  const Bytes rgb555 = rows({0x001F, 0x4210, 0x7C00, 0x03E0});
  // The masks 0xF800, 0x07E0 and 0x001F, each as a little-endian 32-bit value.
  const Bytes masks565 = {0x00, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0};
  const Bytes rgb565 = rows({0x001F, 0x8410, 0xF800, 0x07E0});
  // The rows are given in display order here; the loop below then patches the height at offset 22
  // to -2, bytes FE FF FF FF.
  Bytes topDown565 = bmpFile(2, 2, 16, 3, 0, masks565, rows({0xF800, 0x07E0, 0x001F, 0x8410}));
  const auto minus2 = static_cast<std::uint32_t>(-2);
  for (int i = 0; i < 4; ++i) topDown565[22 + i] = static_cast<std::uint8_t>(minus2 >> (8 * i));
  const Bitmap a = decodeBmp(bmpFile(2, 2, 16, 0, 0, {}, rgb555));
  const Bitmap b = decodeBmp(bmpFile(2, 2, 16, 3, 0, masks565, rgb565));
  const Bitmap c = decodeBmp(topDown565);
  EXPECT_EQ(a.image.pixels, expected);
  EXPECT_EQ(b.image.pixels[0], expected[0]);
  // Green has six bits in this form: 32 * 255 / 63 gives 129, where red and blue give 131.
  EXPECT_EQ(b.image.pixels[3], rgb(131, 129, 131));  // 16/31, 32/63, 16/31 of full scale
  EXPECT_EQ(c.image.pixels, b.image.pixels);
  EXPECT_EQ(a.bitsPerPixel, 24);  // written back as 24 bpp
  EXPECT_EQ(decodeBmp(encodeBmp(a)).image.pixels, expected);
}

// ---- PNG fixtures ---------------------------------------------------------------------------
struct PngSpec {
  const char* name;
  // The depth must be 8 or 16: writePng counts whole bytes per sample, and a smaller depth would
  // make that 0.
  int colorType, depth;
  bool interlace = false;
  bool paletteAlpha = false;
};

// A 5 x 4 picture in RGBA; the fixture file stores it as the format defines it.
Color reference(int x, int y, bool alpha) {
  // Within 5 x 4 each channel stays inside a byte: alpha runs from 0 at (0, 0) to 4 * 60 + 3 * 5 =
  // 255 at (4, 3), red reaches 200 and green 180. A wider picture would wrap the alpha.
  const auto a = static_cast<std::uint8_t>(alpha ? (x * 60 + y * 5) : 255);
  return (Color(a) << 24) | (Color(x * 50) << 16) | (Color(y * 60) << 8) | Color((x * y * 13) & 0xFF);
}
// Used for writing the grey fixtures and for the expected pixels, so both sides agree on the grey
// level.
std::uint8_t grey(Color c) { return redOf(c); }

// libpng calls this several times per file with pieces of output. The pointer is the one given to
// png_set_write_fn, so the vector must live until the writing ends.
void pngAppend(png_structp p, png_bytep d, png_size_t n) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(p));
  out->insert(out->end(), d, d + n);
}

// Grey specs use the red channel as the grey level; palette specs use one entry per pixel.
Bytes writePng(const PngSpec& s, int w, int h) {
  // A palette file has no alpha channel in its colour type; its transparency goes into the tRNS
  // chunk, hence the separate flag.
  const bool alpha = (s.colorType & PNG_COLOR_MASK_ALPHA) || s.paletteAlpha;
  Bytes out;
  png_structp p = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(p);
  // libpng reports an error by jumping back here. The fixture is then empty, which decodePicture
  // refuses, so the calling test fails.
  if (setjmp(png_jmpbuf(p))) {
    png_destroy_write_struct(&p, &info);
    return {};
  }
  png_set_write_fn(p, &out, pngAppend, nullptr);
  png_set_IHDR(p, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), s.depth, s.colorType,
               s.interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, 0, 0);
  std::vector<png_color> pal;
  std::vector<png_byte> trns;
  if (s.colorType == PNG_COLOR_TYPE_PALETTE) {
    // One entry per pixel lets pixel (x, y) simply use index y * w + x. The picture may have at
    // most 256 pixels; 5 x 4 needs 20.
    for (int i = 0; i < w * h; ++i) {
      const Color c = reference(i % w, i / w, alpha);
      pal.push_back(png_color{redOf(c), greenOf(c), blueOf(c)});
      trns.push_back(static_cast<png_byte>(c >> 24));
    }
    png_set_PLTE(p, info, pal.data(), static_cast<int>(pal.size()));
    if (alpha) png_set_tRNS(p, info, trns.data(), static_cast<int>(trns.size()), nullptr);
  }
  png_write_info(p, info);
  // Taken from the header libpng was given: 1 for grey and palette, 2 for grey with alpha, 3 for
  // RGB, 4 for RGBA.
  const int channels = png_get_channels(p, info);
  const int bytesPer = s.depth / 8;
  std::vector<Bytes> rows(h, Bytes(static_cast<std::size_t>(w * channels * bytesPer)));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Color c = reference(x, y, alpha);
      // The samples of one pixel in file order, with alpha last.
      std::vector<unsigned> v;
      if (s.colorType == PNG_COLOR_TYPE_PALETTE) v = {static_cast<unsigned>(y * w + x)};
      else if (!(s.colorType & PNG_COLOR_MASK_COLOR)) v = {grey(c)};
      else v = {redOf(c), greenOf(c), blueOf(c)};
      if (s.colorType & PNG_COLOR_MASK_ALPHA) v.push_back(c >> 24);
      for (std::size_t k = 0; k < v.size(); ++k) {
        // Sample k of pixel x: in RGB 16, green (k = 1) of pixel 2 starts at byte (2 * 3 + 1) * 2
        // = 14.
        std::uint8_t* d = rows[y].data() + (static_cast<std::size_t>(x) * channels + k) * bytesPer;
        if (bytesPer == 2) {
          d[0] = static_cast<std::uint8_t>(v[k]);  // the high byte carries the 8-bit value
          // Repeating the byte makes the 16-bit sample exactly 257 times the 8-bit one, so a
          // reader gets the same value back whether it drops the low byte or scales.
          d[1] = static_cast<std::uint8_t>(v[k]);
        } else {
          d[0] = static_cast<std::uint8_t>(v[k]);
        }
      }
    }
  // png_write_image takes an array of row pointers and makes the interlace passes itself. The rows
  // must not be resized after this.
  std::vector<png_bytep> ptrs;
  for (Bytes& r : rows) ptrs.push_back(r.data());
  png_write_image(p, ptrs.data());
  png_write_end(p, info);
  png_destroy_write_struct(&p, &info);
  return out;
}

TEST(Png, EveryColourTypeDepthAndInterlaceGivesTheSamePixels) {
  const std::vector<PngSpec> specs = {
      {"RGB 8", PNG_COLOR_TYPE_RGB, 8},
      {"RGB 16", PNG_COLOR_TYPE_RGB, 16},
      {"RGB 8 interlaced", PNG_COLOR_TYPE_RGB, 8, true},
      {"RGBA 8", PNG_COLOR_TYPE_RGBA, 8},
      {"RGBA 16 interlaced", PNG_COLOR_TYPE_RGBA, 16, true},
      {"palette", PNG_COLOR_TYPE_PALETTE, 8},
      {"palette with transparency", PNG_COLOR_TYPE_PALETTE, 8, false, true},
      {"grey 8", PNG_COLOR_TYPE_GRAY, 8},
      {"grey 16", PNG_COLOR_TYPE_GRAY, 16},
      {"grey and alpha 8", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
  };
  const int w = 5, h = 4;
  for (const PngSpec& s : specs) {
    SCOPED_TRACE(s.name);
    const bool alpha = (s.colorType & PNG_COLOR_MASK_ALPHA) || s.paletteAlpha;
    const bool isGrey = !(s.colorType & PNG_COLOR_MASK_COLOR);
    const Bitmap b = decodePicture(writePng(s, w, h));
    ASSERT_EQ(b.image.width, w);
    ASSERT_EQ(b.image.height, h);
    EXPECT_EQ(b.image.alpha, alpha);
    // Pictures with alpha are held at 32 bpp, the others at 24, whatever depth the file had.
    EXPECT_EQ(b.bitsPerPixel, alpha ? 32 : 24);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        Color want = reference(x, y, alpha);
        // A grey file keeps only the red value, so it is expected in all three channels; the masks
        // keep the pixel's own alpha instead of the opaque one from rgb().
        if (isGrey) want = (want & 0xFF000000u) | (rgb(grey(want), grey(want), grey(want)) & 0xFFFFFFu);
        ASSERT_EQ(b.image.pixel(x, y), want) << x << "," << y;
      }
  }
}

TEST(Png, HugeHeadersAreRefusedBeforeDecoding) {
  const Bytes good = writePng({"RGB 8", PNG_COLOR_TYPE_RGB, 8}, 5, 4);
  // IHDR's data (width, height, big-endian) starts at byte 16; its CRC follows the 13 bytes.
  auto withSize = [&](std::uint32_t w, std::uint32_t h) {
    Bytes f = good;
    for (int i = 0; i < 4; ++i) {
      f[16 + i] = static_cast<std::uint8_t>(w >> (24 - 8 * i));
      f[20 + i] = static_cast<std::uint8_t>(h >> (24 - 8 * i));
    }
    // The CRC covers the chunk type and its data, 4 + 13 = 17 bytes from byte 12. Without a new
    // one the file would be refused for its checksum and the size check would not be reached.
    const auto crc = static_cast<std::uint32_t>(crc32(0, f.data() + 12, 17));
    for (int i = 0; i < 4; ++i) f[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    return f;
  };
  auto message = [](const Bytes& f) {
    try {
      decodePng(f);
    } catch (const CodecError& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(message(withSize(5, 4)), "no error");  // the same header: the CRC is right
  // Each side is below the limit of 16384, but together they make 268,402,689 pixels; the second
  // file has few pixels and one side too long. Each needs its own check.
  EXPECT_NE(message(withSize(16383, 16383)).find("too large (16383x16383"), std::string::npos);
  EXPECT_NE(message(withSize(20000, 1)).find("too large (20000x1, the limit is 16384 a side"), std::string::npos)
      << message(withSize(20000, 1));
}

// ---- JPEG fixtures --------------------------------------------------------------------------
// scans: a progressive scan script to use instead of the library's (grey pictures only).
Bytes writeJpeg(int w, int h, J_COLOR_SPACE space, bool progressive, const std::function<Color(int, int)>& at,
                const std::vector<jpeg_scan_info>* scans = nullptr) {
  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  // The library's standard handler ends the process on a fatal error, so a fixture that cannot be
  // written stops the run.
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* buf = nullptr;
  unsigned long size = 0;
  // libjpeg allocates and enlarges the buffer itself and updates `buf` and `size`; they are final
  // only after jpeg_finish_compress, and the caller frees the buffer.
  jpeg_mem_dest(&c, &buf, &size);
  c.image_width = static_cast<JDIMENSION>(w);
  c.image_height = static_cast<JDIMENSION>(h);
  c.input_components = space == JCS_GRAYSCALE ? 1 : space == JCS_CMYK ? 4 : 3;
  c.in_color_space = space;
  // Must come after the input colour space is set, because the defaults depend on it, and before
  // the quality and the scans, which it would overwrite.
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 95, TRUE);
  if (progressive) jpeg_simple_progression(&c);
  // The library keeps only the pointer, so the caller's vector has to outlive the compression.
  if (scans) {
    c.scan_info = scans->data();
    c.num_scans = static_cast<int>(scans->size());
  }
  jpeg_start_compress(&c, TRUE);
  Bytes row(static_cast<std::size_t>(w * c.input_components));
  // jpeg_write_scanlines advances next_scanline, which ends the loop.
  while (c.next_scanline < c.image_height) {
    const int y = static_cast<int>(c.next_scanline);
    for (int x = 0; x < w; ++x) {
      const Color px = at(x, y);
      std::uint8_t* d = row.data() + x * c.input_components;
      if (space == JCS_GRAYSCALE) {
        d[0] = redOf(px);
      } else if (space == JCS_CMYK) {  // inverted, as files with the Adobe marker store it
        d[0] = redOf(px);
        d[1] = greenOf(px);
        d[2] = blueOf(px);
        // In the inverted form 255 means no black ink, so red, green and blue alone decide the
        // colour.
        d[3] = 255;
      } else {
        d[0] = redOf(px);
        d[1] = greenOf(px);
        d[2] = blueOf(px);
      }
    }
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  Bytes out(buf, buf + size);
  jpeg_destroy_compress(&c);
  std::free(buf);
  return out;
}

// Slow ramps, which lossy coding changes little. Red stays inside a byte up to x = 31 and green up
// to y = 31; beyond that they would wrap and give hard edges.
Color smooth(int x, int y) {
  return rgb(static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(y * 8), static_cast<std::uint8_t>(128));
}

// JPEG is lossy, so pixels are compared by the largest difference in a channel instead of for
// equality.
TEST(Jpeg, ColourGreyProgressiveAndCmykDecodeClose) {
  const int w = 24, h = 16;
  // The grey writer stores only the red value, so the expected picture has it in all three
  // channels.
  auto greyAt = [](int x, int y) { const Color c = smooth(x, y); return rgb(redOf(c), redOf(c), redOf(c)); };
  const std::vector<std::tuple<const char*, J_COLOR_SPACE, bool, std::function<Color(int, int)>>> cases = {
      {"colour", JCS_RGB, false, smooth},
      {"progressive", JCS_RGB, true, smooth},
      {"grey", JCS_GRAYSCALE, false, greyAt},
      {"CMYK", JCS_CMYK, false, smooth},
  };
  for (const auto& [name, space, progressive, at] : cases) {
    SCOPED_TRACE(name);
    const Bitmap b = decodePicture(writeJpeg(w, h, space, progressive, at));
    ASSERT_EQ(b.image.width, w);
    ASSERT_EQ(b.image.height, h);
    EXPECT_FALSE(b.image.alpha);
    int worst = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const Color got = b.image.pixel(x, y), want = at(x, y);
        EXPECT_EQ(got >> 24, 0xFFu);
        worst = std::max({worst, std::abs(redOf(got) - redOf(want)), std::abs(greenOf(got) - greenOf(want)),
                          std::abs(blueOf(got) - blueOf(want))});
      }
    // Up to 12 of 255 steps is accepted; swapped channels or a CMYK picture left inverted would be
    // much further off.
    EXPECT_LE(worst, 12);
  }
}

TEST(Jpeg, TruncatedAndOversizedFilesAreRefused) {
  const Bytes good = writeJpeg(16, 16, JCS_RGB, false, smooth);
  auto message = [](const Bytes& b) {
    try {
      decodeJpeg(b);
    } catch (const CodecError& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  // The headers stay whole and the end is missing, so the error has to come from reading the
  // picture data.
  const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() * 2 / 3));
  EXPECT_NE(message(cut).find("truncated"), std::string::npos) << message(cut);
  Bytes big = good;
  // Looks for the baseline frame marker FF C0. After it come two bytes of length and one of
  // precision, so the height is at i + 5 and the width at i + 7; both become 0x3F00 = 16128, which
  // gives 260,112,384 pixels.
  for (std::size_t i = 2; i + 9 < big.size(); ++i)
    if (big[i] == 0xFF && big[i + 1] == 0xC0) {  // start of frame: height, then width, big-endian
      big[i + 5] = 0x3F;
      big[i + 6] = 0x00;
      big[i + 7] = 0x3F;
      big[i + 8] = 0x00;
      break;
    }
  EXPECT_NE(message(big).find("too large"), std::string::npos) << message(big);
  // The start marker and a segment of length 2, then nothing: the library's own error must arrive
  // as a CodecError with the JPEG prefix.
  EXPECT_NE(message(Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0, 2}).find("JPEG: "), std::string::npos);

  // Progressive scans are bounded by their cost, scans times pixels: 320 scans over a
  // 2048 x 2048 picture (4 Mi pixels, 256 scans allowed) are refused, the same 320 scans over
  // a 16 x 16 one decode.
  std::vector<jpeg_scan_info> scans;
  // One scan of the single component: coefficients ss to se, with `ah` the bit position sent
  // before (0 for a first scan) and `al` the one sent now.
  auto scan = [&](int ss, int se, int ah, int al) {
    jpeg_scan_info si{};
    si.comps_in_scan = 1;
    si.component_index[0] = 0;
    si.Ss = ss;
    si.Se = se;
    si.Ah = ah;
    si.Al = al;
    scans.push_back(si);
  };
  // The first coefficient is sent down to bit 4 and then refined a bit at a time, which takes 5
  // scans. The 63 others do the same: 64 * 5 = 320.
  scan(0, 0, 0, 4);
  for (int al = 3; al >= 0; --al) scan(0, 0, al + 1, al);
  for (int band = 1; band < 64; ++band) {
    scan(band, band, 0, 4);
    for (int al = 3; al >= 0; --al) scan(band, band, al + 1, al);
  }
  ASSERT_EQ(scans.size(), 320u);
  auto grey = [](int x, int) {
    const auto v = static_cast<std::uint8_t>(x * 16);
    return rgb(v, v, v);
  };
  const Bytes many = writeJpeg(2048, 2048, JCS_GRAYSCALE, true, grey, &scans);
  ASSERT_FALSE(many.empty());
  EXPECT_NE(message(many).find("too many scans for the picture's size (more than 256)"), std::string::npos)
      << message(many);
  // The script is the same, but 320 scans over 256 pixels cost only 81,920 pixel visits, so a
  // limit on the bare number of scans would wrongly refuse this file.
  EXPECT_EQ(message(writeJpeg(16, 16, JCS_GRAYSCALE, true, grey, &scans)), "no error");
}

// ---- Recognition and drawing ----------------------------------------------------------------
TEST(Picture, RecognisedByContentAndUnknownKindsNamed) {
  // Known but unsupported formats are named in the message, and data of no known kind is shown by
  // its first bytes in hex.
  const std::vector<std::pair<Bytes, std::string>> cases = {
      {{}, "an empty file"},
      {{'G', 'I', 'F', '8', '9', 'a', 1, 0}, "GIF"},
      {{'I', 'I', '*', 0, 8, 0}, "TIFF"},
      {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P'}, "WebP"},
      {{'h', 'e', 'l', 'l', 'o', 0x0A}, "unknown data (first bytes 68 65 6C 6C 6F 0A)"},
  };
  for (const auto& [bytes, kind] : cases) {
    SCOPED_TRACE(kind);
    try {
      decodePicture(bytes);
      ADD_FAILURE();
    } catch (const CodecError& e) {
      EXPECT_NE(std::string(e.what()).find(kind), std::string::npos) << e.what();
    }
  }
  // The same picture as BMP, PNG and JPEG.
  Bitmap src;
  src.image = Image{24, 16, {}};
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 24; ++x) src.image.pixels.push_back(smooth(x, y));
  EXPECT_EQ(pictureKind(encodeBmp(src)), "BMP");
  EXPECT_EQ(decodePicture(encodeBmp(src)).image.pixels, src.image.pixels);
  EXPECT_EQ(decodePicture(encodePng(src.image)).image.pixels, src.image.pixels);
  // Only the width is compared, because JPEG does not give back exact pixels.
  EXPECT_EQ(decodePicture(writeJpeg(24, 16, JCS_RGB, false, smooth)).image.width, 24);
}

TEST(Picture, TranslucentPixelsBlendOverWhatLiesBeneath) {
  // Pixels are alpha, red, green, blue from the top byte down, and the final `true` marks the
  // alpha as meaningful.
  Image img{3, 1, {0x00FF0000u, 0x80FF0000u, 0xFF00FF00u}, true};
  Framebuffer fb(3, 1, rgb(0, 0, 255));
  Painter(fb).drawImage(img, 0, 0);
  EXPECT_EQ(fb.pixel(0, 0), rgb(0, 0, 255));    // fully transparent: untouched
  // 0x80 is 128 of 255: red gets 255 * 128 / 255 = 128, and the blue beneath keeps 127.
  EXPECT_EQ(fb.pixel(1, 0), rgb(128, 0, 127));  // half: mixed
  EXPECT_EQ(fb.pixel(2, 0), rgb(0, 255, 0));    // opaque: copied
  img.alpha = false;                            // an opaque picture is copied as it is
  Painter(fb).drawImage(img, 0, 0);
  // The flag alone decides: with it off, even the pixel with alpha 0 replaces the blue. The top
  // byte is masked out of the comparison.
  EXPECT_EQ(fb.pixel(0, 0) & 0xFFFFFFu, 0xFF0000u);
}

// 32 bpp BMP has a fourth byte that some writers leave at zero, so the reader must tell real alpha
// from an unused byte.
TEST(Picture, AlphaSurvivesBeingWrittenAsBmp) {
  // A translucent PNG, written back as BMP (as a form stores its pictures), reads back the same.
  const Bitmap png = decodePicture(writePng({"RGBA 8", PNG_COLOR_TYPE_RGBA, 8}, 5, 4));
  ASSERT_TRUE(png.image.alpha);
  const Bitmap back = decodeBmp(encodeBmp(png));
  EXPECT_TRUE(back.image.alpha);
  EXPECT_EQ(back.image.pixels, png.image.pixels);
  // 32 bpp files of other writers: a zero fourth byte everywhere is an opaque picture.
  const Bytes zeros = bmpFile(2, 1, 32, 0, 0, {}, {1, 2, 3, 0, 4, 5, 6, 0});
  const Bitmap opaque = decodeBmp(zeros);
  EXPECT_FALSE(opaque.image.alpha);
  // The bytes are stored blue first: 1, 2, 3 is red 3, green 2, blue 1.
  EXPECT_EQ(opaque.image.pixels, (std::vector<Color>{rgb(3, 2, 1), rgb(6, 5, 4)}));
  // The fourth bytes are not zero here, so they are kept as alpha: 1, 2, 3, 0x80 reads as
  // 0x80030201.
  const Bitmap some = decodeBmp(bmpFile(2, 1, 32, 0, 0, {}, {1, 2, 3, 0x80, 4, 5, 6, 0xFF}));
  EXPECT_TRUE(some.image.alpha);
  EXPECT_EQ(some.image.pixels[0], 0x80030201u);
}

// Goes through decodePicture, so damage to the first bytes also reaches the code that recognises
// the kind. The seeds include both run-length forms, progressive JPEG and interlaced PNG.
TEST(Picture, DamagedFilesOfEveryKindGiveCodecErrorsOrPictures) {
  // Under the sanitizers this also shows that no decoder reads or writes out of bounds.
  std::vector<Bytes> seeds = {
      writeJpeg(16, 8, JCS_RGB, false, smooth), writeJpeg(16, 8, JCS_RGB, true, smooth),
      writePng({"palette", PNG_COLOR_TYPE_PALETTE, 8, false, true}, 5, 4),
      writePng({"RGBA 16 interlaced", PNG_COLOR_TYPE_RGBA, 16, true}, 5, 4),
      bmpFile(6, 3, 8, 1, 4, paletteBytes(), {0x03, 1, 0x00, 0x03, 2, 3, 1, 0x00, 0x00, 0x02, 2, 1, 0x00, 0x01}),
      bmpFile(6, 3, 4, 2, 4, paletteBytes(), {0x03, 0x12, 0x00, 0x03, 0x23, 0x10, 0x00, 0x00, 0x00, 0x01}),
      bmpFile(2, 2, 16, 0, 0, {}, {1, 2, 3, 4, 5, 6, 7, 8}),
  };
  std::mt19937 rng(23);
  for (int it = 0; it < 3000; ++it) {
    Bytes d = seeds[rng() % seeds.size()];
    // One to three changes per file; about one in four cuts the file, and the others replace a
    // byte.
    for (int m = 1 + static_cast<int>(rng() % 3); m > 0; --m) {
      const std::size_t at = rng() % d.size();
      if (rng() % 4 == 0)
        d.resize(std::max<std::size_t>(at, 1));
      else
        d[at] = static_cast<std::uint8_t>(rng());
    }
    try {
      const Bitmap b = decodePicture(d);
      // A picture that does come back must have exactly width times height pixels, as code that
      // draws it indexes by them. The sides are widened first so that the product cannot overflow
      // int.
      ASSERT_EQ(b.image.pixels.size(), std::size_t(b.image.width) * std::size_t(b.image.height));
    } catch (const CodecError&) {
    }
  }
}

}  // namespace
}  // namespace gfx
