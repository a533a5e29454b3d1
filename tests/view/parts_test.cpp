// The viewer's building blocks on their own: natural name order and area averaging.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "view/natural_order.h"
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
  // A flat picture stays flat at any size; enlarging repeats pixels.
  gfx::Image d = view::AreaAverage(Gray(7, 5, std::vector<int>(35, 77)), 3, 2);
  for (gfx::Color px : d.pixels) EXPECT_EQ(gfx::redOf(px), 77);
  gfx::Image e = view::AreaAverage(Gray(2, 1, {10, 20}), 4, 2);
  EXPECT_EQ(GrayAt(e, 0, 1), 10);
  EXPECT_EQ(GrayAt(e, 3, 0), 20);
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
