/*
 * Draws with a Painter into small framebuffers and checks the pixels that result. Most tests fill
 * the framebuffer with one background colour, set a clip (often with a hole) and an origin, draw,
 * and then compare the changed pixels with a region, a reference algorithm or a second picture.
 * Coordinates at the limits of int check the arithmetic, and further tests fix who owns corners,
 * edges and line ties. The last tests repeat the drawing at higher scales, where shapes must be
 * exact enlargements and text must not be.
 */
#include "vcl/gfx/painter.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <random>

#include "vcl/gfx/font.h"

namespace gfx {
namespace {

// The checks tell drawn from undrawn by this colour, so a framebuffer has to be filled with it
// first, and ink painted in the same colour would go unnoticed.
constexpr Color kBg = rgb(1, 2, 3);
constexpr Color kInk = rgb(200, 100, 50);

// Every pixel that differs from the background must lie in the allowed region.
void expectOnlyInside(const Framebuffer& fb, const Region& allowed) {
  // A failed ASSERT leaves only this helper; the calling test carries on.
  for (int y = 0; y < fb.height(); ++y)
    for (int x = 0; x < fb.width(); ++x)
      if (fb.pixel(x, y) != kBg) {
        ASSERT_TRUE(allowed.contains(Point{x, y})) << "pixel " << x << "," << y;
      }
}

// Checks containment only: a call that draws nothing passes too. The next test checks that a huge
// fill really covers its clip.
TEST(Painter, ExtremeArgumentsStayInsideTheClip) {
  const Image img{3, 2, std::vector<Color>(6, kInk)};
  const std::vector<std::pair<const char*, std::function<void(Painter&)>>> draws = {
      {"fillRect everything",
       [](Painter& p) {
         // The width of this rectangle is 2^32 - 1, which does not fit in an int, so right minus
         // left cannot be worked out in that type.
         p.fillRect(Rect{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, kInk);
       }},
      {"fillRect at the far edge",
       [](Painter& p) {
         p.fillRect(Rect{INT_MAX - 1, INT_MAX - 1, INT_MAX, INT_MAX}, kInk);
       }},
      {"hline", [](Painter& p) { p.drawHLine(INT_MAX, INT_MIN, 12, kInk); }},
      {"vline", [](Painter& p) { p.drawVLine(7, INT_MIN, INT_MAX, kInk); }},
      {"line corner to corner",
       [](Painter& p) {
         p.drawLine({INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, kInk);
       }},
      {"line shallow",
       [](Painter& p) {
         p.drawLine({INT_MIN, 3}, {INT_MAX, 20}, kInk);
       }},
      {"line steep",
       [](Painter& p) {
         p.drawLine({20, INT_MAX}, {3, INT_MIN}, kInk);
       }},
      {"frameRect",
       [](Painter& p) {
         p.frameRect(Rect{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, kInk, 9);
       }},
      {"frameRect huge thickness",
       [](Painter& p) {
         // Twice this thickness overflows an int, so a test for "thicker than half" must not
         // simply double it.
         p.frameRect(Rect{2, 2, 30, 20}, kInk, INT_MAX);
       }},
      {"bevelRing",
       [](Painter& p) {
         p.bevelRing(Rect{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, kInk, kInk);
       }},
      {"bevelRing near edge",
       [](Painter& p) {
         p.bevelRing(Rect{-5, -5, 16, 12}, kInk, kInk);
       }},
      {"drawImage far", [&img](Painter& p) { p.drawImage(img, INT_MAX, INT_MIN); }},
      {"drawImage near", [&img](Painter& p) { p.drawImage(img, 4, 4); }},
      {"setPixel",
       [](Painter& p) {
         p.setPixel(INT_MAX, INT_MIN, kInk);
         p.setPixel(INT_MIN, 5, kInk);
         p.setPixel(5, 5, kInk);
       }},
  };
  // The last two origins push ordinary coordinates out of int range: 5 + INT_MAX already
  // overflows.
  const Point origins[] = {{0, 0}, {-7, 3}, {INT_MAX, INT_MIN}, {INT_MIN, INT_MAX}};
  for (const auto& [name, draw] : draws) {
    for (const Point o : origins) {
      SCOPED_TRACE(std::string(name) + " origin " + std::to_string(o.x) + "," + std::to_string(o.y));
      Framebuffer fb(40, 30, kBg);
      Painter p(fb);
      // The hole makes the clip more than one rectangle. It is set while the origin is still 0,0,
      // so its numbers are device pixels.
      Region clip(Rect{5, 5, 35, 25});
      clip.subtract(Rect{15, 10, 20, 15});
      p.setClip(clip);
      p.setOrigin(o);
      draw(p);
      expectOnlyInside(fb, clip);
    }
  }
}

TEST(Painter, HugeFillCoversExactlyTheClip) {
  Framebuffer fb(40, 30, kBg);
  Painter p(fb);
  Region clip(Rect{-100, 5, 35, 25});  // cut to the framebuffer
  clip.subtract(Rect{15, 10, 20, 15});
  p.setClip(clip);
  EXPECT_EQ(p.clip().bounds(), (Rect{0, 5, 35, 25}));
  p.fillRect(Rect{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, kInk);
  // Compares both ways: a pixel has ink exactly when the clip contains it, so gaps fail as well as
  // spills.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(fb.pixel(x, y) == kInk, p.clip().contains(Point{x, y})) << x << "," << y;
}

// Reference Bresenham: the incremental error-term walk over the whole line.
std::vector<Point> referenceLine(Point a, Point b) {
  std::vector<Point> out;
  // Plain int differences, good for the small coordinates used here but not for the extreme ones
  // above.
  const int dx = std::abs(b.x - a.x), dy = std::abs(b.y - a.y);
  const int sx = b.x >= a.x ? 1 : -1, sy = b.y >= a.y ? 1 : -1;
  // Equal distances count as x-major. The walk then takes one step along the longer axis per
  // pixel, and a line with a equal to b gives one point.
  const bool xMajor = dx >= dy;
  const int du = xMajor ? dx : dy, dv = xMajor ? dy : dx;
  // d > 0 moves the short axis, and a tie stays put. From 0,0 to 4,2 the points are 0,0 1,0 2,1
  // 3,1 4,2. Walked from the other end, the ties fall on 3,2 and 1,1, so the painter may not swap
  // the end points.
  int u = 0, v = 0, d = 2 * dv - du;
  for (int i = 0; i <= du; ++i) {
    out.push_back(xMajor ? Point{a.x + sx * u, a.y + sy * v} : Point{a.x + sx * v, a.y + sy * u});
    if (d > 0) ++v, d -= 2 * du;
    d += 2 * dv;
    ++u;
  }
  return out;
}

TEST(Painter, LinesMatchBresenhamUnderClipping) {
  std::mt19937 rng(7);
  Region clip(Rect{3, 2, 37, 28});
  clip.subtract(Rect{10, 8, 25, 14});
  for (int k = 0; k < 400; ++k) {
    // x runs from -20 to 59 and y from -20 to 49, so many lines start or end outside the 40 x 30
    // framebuffer.
    const Point a{static_cast<int>(rng() % 80) - 20, static_cast<int>(rng() % 70) - 20};
    const Point b{static_cast<int>(rng() % 80) - 20, static_cast<int>(rng() % 70) - 20};
    const Point origin{static_cast<int>(rng() % 7) - 3, static_cast<int>(rng() % 7) - 3};
    Framebuffer fb(40, 30, kBg), expected(40, 30, kBg);
    Painter p(fb);
    p.setClip(clip);
    p.setOrigin(origin);
    p.drawLine(a, b, kInk);
    for (const Point q : referenceLine(a, b)) {
      // The reference walks the whole line and filters afterwards. A painter that shortens the
      // line first must resume with the error term it would have had there, or later steps shift
      // by a pixel.
      const Point d{q.x + origin.x, q.y + origin.y};
      if (clip.contains(d)) expected.setPixel(d.x, d.y, kInk);
    }
    ASSERT_EQ(fb.pixels(), expected.pixels()) << "line " << a.x << "," << a.y << " - " << b.x << "," << b.y;
  }
  // Both end points are drawn, whatever the direction.
  Framebuffer fb(40, 30, kBg);
  Painter p(fb);
  p.drawLine({2, 3}, {31, 17}, kInk);
  p.drawLine({30, 29}, {1, 20}, kInk);
  for (const Point q : {Point{2, 3}, Point{31, 17}, Point{30, 29}, Point{1, 20}}) EXPECT_EQ(fb.pixel(q.x, q.y), kInk);
}

TEST(Painter, BevelRingCorners) {
  Framebuffer fb(20, 20, kBg);
  Painter p(fb);
  p.setOrigin({2, 3});
  const Color tl = rgb(255, 255, 255), br = rgb(128, 128, 128);
  // The right and bottom edges are exclusive: 11 + 2 - 1 gives column 12. The second colour takes
  // both corners it shares with the first.
  p.bevelRing(Rect{1, 1, 11, 7}, tl, br);  // device 3..12 x 4..9
  EXPECT_EQ(fb.pixel(3, 4), tl);           // top-left corner
  EXPECT_EQ(fb.pixel(12, 4), br);          // top-right corner
  EXPECT_EQ(fb.pixel(3, 9), br);           // bottom-left corner
  EXPECT_EQ(fb.pixel(12, 9), br);          // bottom-right corner
  EXPECT_EQ(fb.pixel(11, 4), tl);          // top row
  EXPECT_EQ(fb.pixel(3, 8), tl);           // left column
  EXPECT_EQ(fb.pixel(7, 9), br);           // bottom row
  EXPECT_EQ(fb.pixel(12, 5), br);          // right column
  EXPECT_EQ(fb.pixel(4, 5), kBg);          // inside untouched
  // The ring is one pixel wide, so the inner rectangle is the outer one shrunk by 1 on each side.
  Region ring(Rect{3, 4, 13, 10});
  ring.subtract(Rect{4, 5, 12, 9});
  expectOnlyInside(fb, ring);
}

TEST(Painter, FrameRectRingsInward) {
  Framebuffer fb(20, 20, kBg);
  Painter p(fb);
  // The thickness grows inward: 2 pixels off each side of 2,3,12,11 leave the hole 4,5,10,9.
  p.frameRect(Rect{2, 3, 12, 11}, kInk, 2);
  Region ring(Rect{2, 3, 12, 11});
  ring.subtract(Rect{4, 5, 10, 9});
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(fb.pixel(x, y) == kInk, ring.contains(Point{x, y})) << x << "," << y;
  // Only 3 rows high, so two borders of 2 rows overlap and no hole is left; row 15 is the middle
  // one.
  p.frameRect(Rect{0, 14, 5, 17}, kInk, 2);  // thicker than half: solid
  for (int x = 0; x < 5; ++x) EXPECT_EQ(fb.pixel(x, 15), kInk);
  EXPECT_EQ(fb.pixel(5, 15), kBg);
}

TEST(Painter, ImageClippedAndClipStateRestored) {
  Image img{5, 6, {}};
  // The blue value is the pixel's number, so a shifted or transposed image cannot match.
  for (int i = 0; i < 30; ++i) img.pixels.push_back(rgb(10, 20, static_cast<std::uint8_t>(i)));
  Framebuffer fb(10, 10, kBg);
  Painter p(fb);
  {
    // Puts back the origin and the clip when the block ends, which the two checks after it rely
    // on.
    Painter::Saver save(p);
    p.translate(3, 2);
    p.intersectClip(Rect{-2, -1, 2, 10});  // device columns 1..4
    p.excludeClip(Rect{-2, 1, 10, 2});     // minus device row 3
    p.drawImage(img, -4, -3);              // device (-1,-1)
  }
  EXPECT_EQ(p.origin(), (Point{0, 0}));
  EXPECT_EQ(p.clip(), Region(fb.bounds()));
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      // Columns 1 to 3 come from the clip. Rows stop at 4 because the image starts at -1 and is 6
      // high, and row 3 is the excluded one.
      const bool drawn = x >= 1 && x < 4 && y >= 1 && y < 5 && y != 3;
      ASSERT_EQ(fb.pixel(x, y), drawn ? img.pixel(x + 1, y + 1) : kBg) << x << "," << y;
    }
}

TEST(Painter, TextBlendsCoverageInsideItsCell) {
  const auto font = Font::get(FontKey{"MS Sans Serif", 11});
  Framebuffer fb(120, 40, kBg);
  Painter p(fb);
  p.setOrigin({10, 5});
  const int w = p.drawText(*font, 3, 4, "Hello, World", kInk);
  EXPECT_GT(w, 0);
  EXPECT_EQ(w, font->textWidth("Hello, World"));
  // The cell starts at the origin plus the text position: 10 + 3 and 5 + 4.
  const Rect cell = Rect::fromXYWH(13, 9, w, font->lineHeight());
  int inked = 0, partial = 0;
  for (int y = 0; y < fb.height(); ++y)
    for (int x = 0; x < fb.width(); ++x) {
      const Color c = fb.pixel(x, y);
      if (c == kBg) continue;
      ASSERT_TRUE(cell.contains(Point{x, y})) << x << "," << y;
      ++inked;
      if (c != kInk) {
        ++partial;
        // A blend of ink over background stays between the two per channel.
        EXPECT_LE(redOf(c), redOf(kInk));
        EXPECT_GE(redOf(c), redOf(kBg));
      }
    }
  EXPECT_GT(inked, 20);
  EXPECT_GT(partial, 0);  // anti-aliased
  // Cut by the clip: the right half stays clean.
  Framebuffer fb2(120, 40, kBg);
  Painter q(fb2);
  q.intersectClip(Rect{0, 0, 30, 40});
  // This painter keeps its origin at 0,0, so 13,9 puts the text where the first one had it, now
  // cut at column 30.
  q.drawText(*font, 13, 9, "Hello, World", kInk);
  expectOnlyInside(fb2, Region(Rect{0, 0, 30, 40}));
}

}  // namespace
}  // namespace gfx

namespace gfx {
namespace {

// Every primitive but text at scale 2 and 3 is the scale-1 picture with each pixel made a
// square: same origin, same clip (with a hole), pixels outside the clip untouched.
TEST(PainterScale, PrimitivesAreTheEnlargementOfScaleOne) {
  Image img{3, 2, {kInk, rgb(9, 9, 9), kBg, rgb(0, 255, 0), kInk, rgb(1, 1, 1)}};
  const std::vector<std::pair<const char*, std::function<void(Painter&)>>> draws = {
      {"fillRect", [](Painter& p) { p.fillRect(Rect{-2, 1, 9, 7}, kInk); }},
      {"setPixel", [](Painter& p) { p.setPixel(4, 4, kInk); }},
      {"lines", [](Painter& p) {
         p.drawLine(Point{-1, 0}, Point{14, 9}, kInk);
         p.drawLine(Point{10, 1}, Point{2, 11}, kInk);
         p.drawHLine(12, 0, 6, kInk);
         // The ends are given in falling order, so the line must come out the same at each scale
         // that way round too.
         p.drawVLine(7, 11, -3, kInk);
       }},
      {"frame", [](Painter& p) { p.frameRect(Rect{0, 0, 12, 10}, kInk, 2); }},
      {"bevel", [](Painter& p) { p.bevelRing(Rect{1, 1, 11, 9}, kInk, rgb(5, 5, 5)); }},
      {"image", [&img](Painter& p) { p.drawImage(img, 5, 3); }},
      {"dither", [](Painter& p) { p.dither(Rect{-1, 0, 13, 9}, kInk, rgb(7, 7, 7)); }},
  };
  for (const auto& [name, draw] : draws) {
    // Only the framebuffer size and the painter's scale depend on s. Clip, origin and drawing
    // calls keep their logical numbers, so the painter has to do the scaling.
    auto paint = [&, &draw = draw](int s) {
      Framebuffer fb(16 * s, 12 * s, kBg);
      Painter p(fb, s);
      Region clip(Rect{1, 1, 15, 11});
      clip.subtract(Rect{6, 4, 9, 6});
      p.setClip(clip);
      p.setOrigin(Point{2, 1});
      draw(p);
      return fb;
    };
    const Framebuffer one = paint(1);
    for (int s : {2, 3}) {
      const Framebuffer big = paint(s);
      // Wrong pixels are counted, so a broken shape gives one message per scale instead of one per
      // pixel.
      int wrong = 0;
      for (int y = 0; y < big.height(); ++y)
        for (int x = 0; x < big.width(); ++x) wrong += big.pixel(x, y) != one.pixel(x / s, y / s);
      EXPECT_EQ(wrong, 0) << name << " at scale " << s;
    }
  }
}

// Text at scale 2 is drawn from a face at twice the size: its ink stays inside the scaled cell
// (advance by line height, both logical), and it is not the blocky enlargement of scale 1.
TEST(PainterScale, TextIsRasterisedAtTheDeviceSizeInsideItsScaledCell) {
  auto font = Font::get(FontKey{"sans-serif", 11, false, false});
  // The g, j and y reach below the baseline, so the bottom edge of the cell is tested too.
  const std::string text = "Pagina jy";
  const int w = font->textWidth(text), h = font->lineHeight();
  // Leaves 2 logical pixels, 4 device pixels, around the text, so ink that leaves the cell still
  // lands in the framebuffer and is seen.
  Framebuffer fb(2 * (w + 4), 2 * (h + 4), kBg);
  Painter p(fb, 2);
  // The returned width is logical, the same number as at scale 1, although the glyphs are drawn
  // twice as large.
  EXPECT_EQ(p.drawText(*font, 2, 2, text, kInk), w);
  expectOnlyInside(fb, Region(Rect{4, 4, 4 + 2 * w, 4 + 2 * h}));
  int mixed = 0;
  for (int y = 0; y + 1 < fb.height(); y += 2)
    for (int x = 0; x + 1 < fb.width(); x += 2) {
      const Color c = fb.pixel(x, y);
      // Counts 2 x 2 blocks that hold more than one colour. An enlarged scale-1 picture would have
      // none, as each block would be a single pixel repeated.
      mixed += fb.pixel(x + 1, y) != c || fb.pixel(x, y + 1) != c || fb.pixel(x + 1, y + 1) != c;
    }
  EXPECT_GT(mixed, 20);
}

}  // namespace
}  // namespace gfx
