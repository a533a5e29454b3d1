// The viewer's building blocks on their own: natural name order, area averaging, and the
// toolkit's picture kinds, sizes and scaled decoding that the viewer relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "docgen.h"
#include "vcl/gfx/picture.h"
#include "view/natural_order.h"
#include "view/packed_thumbnail.h"
#include "view/scale.h"

using view::NaturalLess;

TEST(NaturalOrder, NumbersByValueLettersWithoutCase) {
  struct Case {
    const char *a, *b;
    bool less;
  } cases[] = {
      {"page2", "page10", true},   {"page10", "page2", false}, {"page02", "page2", true},  // tie broken by bytes
      {"page2", "page02", false},  {"a.png", "B.png", true},   {"B.png", "a.png", false},
      {"x9y", "x10", true},        {"img", "img1", true},      {"2", "10", true},
      {"page1b", "page1a", false}, {"same", "same", false},    {"p99999999999999999999", "p100000000000000000000", true},
  };
  for (const Case& c : cases) EXPECT_EQ(NaturalLess(c.a, c.b), c.less) << c.a << " < " << c.b;
  std::vector<std::string> names = {"page10.png", "Page3.png", "page1.png", "page2.png", "page20.png"};
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return NaturalLess(a, b); });
  EXPECT_EQ(names, (std::vector<std::string>{"page1.png", "page2.png", "Page3.png", "page10.png", "page20.png"}));
}

namespace {
gfx::Image Gray(int w, int h, std::vector<int> values) {
  gfx::Image img;
  img.width = w;
  img.height = h;
  for (int v : values) img.pixels.push_back(gfx::rgb(v, v, v));
  return img;
}
int GrayAt(const gfx::Image& img, int x, int y) { return gfx::redOf(img.pixel(x, y)); }
}  // namespace

// Each target pixel is the mean of the area it covers, partly covered pixels by their share.
TEST(AreaAverage, MeansOfCoveredAreas) {
  // 4 x 1 onto 2 x 1: whole pixels.
  gfx::Image a = view::AreaAverage(Gray(4, 1, {0, 100, 200, 40}), 2, 1);
  EXPECT_EQ(GrayAt(a, 0, 0), 50);
  EXPECT_EQ(GrayAt(a, 1, 0), 120);
  // 3 x 1 onto 2 x 1: the middle pixel is split half and half.
  gfx::Image b = view::AreaAverage(Gray(3, 1, {0, 90, 180}), 2, 1);
  EXPECT_EQ(GrayAt(b, 0, 0), 30);   // (0 + 0.5 * 90) / 1.5
  EXPECT_EQ(GrayAt(b, 1, 0), 150);  // (0.5 * 90 + 180) / 1.5
  // 2 x 2 onto 1 x 1, both axes.
  gfx::Image c = view::AreaAverage(Gray(2, 2, {0, 255, 255, 0}), 1, 1);
  EXPECT_EQ(GrayAt(c, 0, 0), 128);
  // Exactly half on each side (the quick path) means as the general case does.
  gfx::Image h = view::AreaAverage(Gray(4, 2, {0, 255, 10, 20, 255, 0, 31, 40}), 2, 1);
  EXPECT_EQ(GrayAt(h, 0, 0), 128);  // 510 / 4, rounded
  EXPECT_EQ(GrayAt(h, 1, 0), 25);   // 101 / 4, rounded
  // A flat picture stays flat at any size; enlarging repeats pixels.
  gfx::Image d = view::AreaAverage(Gray(7, 5, std::vector<int>(35, 77)), 3, 2);
  for (gfx::Color px : d.pixels) EXPECT_EQ(gfx::redOf(px), 77);
  gfx::Image e = view::AreaAverage(Gray(2, 1, {10, 20}), 4, 2);
  EXPECT_EQ(GrayAt(e, 0, 1), 10);
  EXPECT_EQ(GrayAt(e, 3, 0), 20);
}

// A band of rows, as a picture page is rendered near the memory limit, equals those rows of
// the whole (reducing and enlarging).
TEST(AreaAverage, BandsEqualTheWhole) {
  std::vector<int> values;
  for (int i = 0; i < 37 * 23; ++i) values.push_back((i * 37) % 251);
  const gfx::Image src = Gray(37, 23, values);
  for (auto [w, h] : {std::pair{11, 7}, std::pair{50, 40}, std::pair{37, 5}}) {
    const gfx::Image whole = view::AreaAverage(src, w, h);
    for (int top = 0; top < h; top += 3) {
      const gfx::Image band = view::AreaAverage(src, w, h, top, 3);
      const int rows = std::min(3, h - top);
      ASSERT_EQ(band.height, rows);
      EXPECT_TRUE(std::equal(band.pixels.begin(), band.pixels.end(), whole.pixels.begin() + top * w)) << w << "x" << h << " " << top;
    }
  }
}

// A packed thumbnail unpacks to its pixels, and is a fraction of their size for a page.
TEST(AreaAverage, PackedThumbnailsUnpackExactly) {
  std::vector<int> values;
  for (int i = 0; i < 100 * 141; ++i) values.push_back(i % 100 < 30 || i / 100 > 120 ? 255 : (i * 7) % 256);
  const gfx::Image img = Gray(100, 141, values);
  const auto packed = view::Pack(img);
  EXPECT_EQ(view::Unpack(*packed).pixels, img.pixels);
  EXPECT_LT(packed->bytes.size(), img.pixels.size() * 4 / 2);
}

TEST(AreaAverage, FitKeepsTheShapeAndCentres) {
  EXPECT_EQ(view::FitSize({793, 1123}, {100, 141}), (view::Size{100, 141}));
  EXPECT_EQ(view::FitSize({1123, 793}, {100, 141}), (view::Size{100, 71}));
  EXPECT_EQ(view::FitSize({10, 1000}, {100, 141}), (view::Size{1, 141}));
  const gfx::Image fit = view::FitInto(Gray(20, 10, std::vector<int>(200, 255)), {10, 10}, gfx::rgb(0, 0, 0));
  EXPECT_EQ(GrayAt(fit, 5, 1), 0);    // the band above the page
  EXPECT_EQ(GrayAt(fit, 5, 3), 255);  // the page, 10 x 5, from row 2 to row 6
  EXPECT_EQ(GrayAt(fit, 5, 7), 0);
}

// ---- Pictures -------------------------------------------------------------------------------
namespace {
std::vector<std::uint8_t> Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
std::string Out(const std::string& name) {
  const auto dir = std::filesystem::path(OUTBOX_TEST_OUT) / "view-parts";
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}
}  // namespace

// A JPEG thumbnail is decoded at the smallest DCT scale that still covers the size asked
// for (as shown, a quarter turn swapping the sides); the header gives the size as shown.
TEST(Pictures, JpegDecodedScaledDown) {
  struct Case {
    int orientation, minW, minH, w, h;
  } cases[] = {
      {1, 0, 0, 1240, 1754},  {1, 100, 141, 155, 220}, {1, 156, 141, 310, 439}, {1, 620, 877, 620, 877},
      {1, 621, 10, 1240, 1754}, {6, 100, 141, 155, 220}, {8, 310, 440, 620, 877},
  };
  for (const Case& c : cases) {
    const std::string path = Out("scan" + std::to_string(c.orientation) + ".jpg");
    docgen::WriteJpeg(path, 3, false, 1240, 1754, 0, c.orientation);
    const std::vector<std::uint8_t> file = Bytes(path);
    gfx::PictureSize size;
    ASSERT_TRUE(gfx::pictureSize(file, size));
    EXPECT_EQ(size, (gfx::PictureSize{1240, 1754})) << c.orientation;
    const gfx::Image img = gfx::decodePicture(file, c.minW, c.minH).image;
    EXPECT_EQ(img.width, c.w) << c.orientation << " " << c.minW << "x" << c.minH;
    EXPECT_EQ(img.height, c.h) << c.orientation << " " << c.minW << "x" << c.minH;
  }
}

// Kinds from the first bytes, extensions without case, in one place for the toolkit and the
// viewer.
TEST(Pictures, KindsAndExtensions) {
  struct Case {
    std::string head;
    gfx::PictureKind kind;
  } cases[] = {{"%PDF-1.4\n", gfx::PictureKind::Pdf}, {"\x89PNG\r\n\x1a\n", gfx::PictureKind::Png},
               {"\xFF\xD8\xFF\xE0", gfx::PictureKind::Jpeg}, {"BM\x36", gfx::PictureKind::Bmp},
               {"GIF89a", gfx::PictureKind::Gif},            {"hello", gfx::PictureKind::Unknown},
               {"", gfx::PictureKind::Unknown}};
  for (const Case& c : cases) EXPECT_EQ(gfx::sniffPicture(c.head), c.kind) << c.head;
  for (const char* yes : {"a.png", "B.JPG", "c.Jpeg", "d.bmp", "x.y.PNG"}) EXPECT_TRUE(gfx::pictureExtension(yes)) << yes;
  for (const char* no : {"a.pdf", "png", "a.png.txt", "a.gif", "a."}) EXPECT_FALSE(gfx::pictureExtension(no)) << no;
}
