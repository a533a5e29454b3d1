// Text turned a quarter: every device pixel of the turned box is the upright text's pixel
// it comes from, at scale 1 and 2, in both turns; the clip holds.
#include <gtest/gtest.h>

#include <cstdlib>

#include "vcl/gfx/font.h"
#include "vcl/gfx/painter.h"

using namespace gfx;

namespace {

int Diff(Color a, Color b) {
  return std::max({std::abs(int(redOf(a)) - int(redOf(b))), std::abs(int(greenOf(a)) - int(greenOf(b))),
                   std::abs(int(blueOf(a)) - int(blueOf(b)))});
}

}  // namespace

TEST(TurnedText, EachPixelIsTheUprightPixelItTurnsFrom) {
  const auto font = Font::get(FontKey{"MS Sans Serif", 11});
  const std::string text = "Tab gy 1";
  const int adv = font->textWidth(text), lh = font->lineHeight();
  ASSERT_GT(adv, 10);
  for (int s : {1, 2})
    for (Painter::Turn turn : {Painter::Turn::Up, Painter::Turn::Down}) {
      SCOPED_TRACE("scale " + std::to_string(s) + (turn == Painter::Turn::Up ? " up" : " down"));
      Framebuffer upright(adv * s, lh * s, rgb(255, 255, 255));
      Painter(upright, s).drawText(*font, 0, 0, text, rgb(0, 0, 0));
      Framebuffer turned((lh + 4) * s, (adv + 4) * s, rgb(255, 255, 255));
      Painter p(turned, s);
      EXPECT_EQ(p.drawTextTurned(*font, 2, 2, text, rgb(0, 0, 0), turn), adv);
      int ink = 0, worst = 0;
      for (int v = 0; v < adv * s; ++v)
        for (int u = 0; u < lh * s; ++u) {
          // Up: the start of the text at the bottom, its top at the left.
          const int sx = turn == Painter::Turn::Up ? adv * s - 1 - v : v;
          const int sy = turn == Painter::Turn::Up ? u : lh * s - 1 - u;
          const Color want = upright.pixel(sx, sy), got = turned.pixel(2 * s + u, 2 * s + v);
          worst = std::max(worst, Diff(want, got));
          ink += want != rgb(255, 255, 255);
        }
      EXPECT_GT(ink, 20) << "the text drew something";
      EXPECT_LE(worst, 2);
      for (int y = 0; y < turned.height(); ++y)
        for (int x = 0; x < turned.width(); ++x)
          if (x < 2 * s || y < 2 * s || x >= (2 + lh) * s || y >= (2 + adv) * s) {
            ASSERT_EQ(turned.pixel(x, y), rgb(255, 255, 255)) << "outside the box at " << x << ", " << y;
          }
    }
}

TEST(TurnedText, StaysInsideTheClip) {
  const auto font = Font::get(FontKey{"MS Sans Serif", 11});
  Framebuffer fb(40, 80, rgb(255, 255, 255));
  Painter p(fb, 1);
  p.setOrigin({5, 5});
  p.intersectClip(Rect{0, 0, 30, 10});  // the first ten rows of the turned box
  p.drawTextTurned(*font, 0, 0, "WWWWWWWW", rgb(0, 0, 0), Painter::Turn::Down);
  int inside = 0;
  for (int y = 0; y < fb.height(); ++y)
    for (int x = 0; x < fb.width(); ++x) {
      const bool ink = fb.pixel(x, y) != rgb(255, 255, 255);
      if (x >= 5 && x < 35 && y >= 5 && y < 15) {
        inside += ink;
      } else {
        ASSERT_FALSE(ink) << x << ", " << y;
      }
    }
  EXPECT_GT(inside, 10);
}
