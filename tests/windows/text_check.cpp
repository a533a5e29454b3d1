// The text engine on Windows (Uniscribe through GDI), run under Wine by wine_test.sh: a
// right-to-left paragraph resolves as such and orders its runs, a Hebrew word inside Latin
// reads right to left with its caret at the word's right edge, an Arabic word is drawn
// joined, and Latin keeps one glyph per character. Prints what failed; exit status 1 then.
#include <cstdio>
#include <string>
#include <vector>

#include "vcl/gfx/codecs.h"
#include "vcl/gfx/font.h"
#include "vcl/gfx/painter.h"
#include "vcl/gfx/text/layout.h"

namespace {

int failures = 0;
void check(bool ok, const char* what) {
  if (!ok) {
    std::printf("text_check: %s\n", what);
    ++failures;
  }
}

// Columns without ink between the first and last ink along the row with the most ink.
int gapsAlongTheStroke(const gfx::Framebuffer& fb) {
  const auto inked = [&](int x, int y) { return gfx::redOf(fb.pixel(x, y)) < 160; };
  int stroke = 0, most = -1;
  for (int y = 0; y < fb.height(); ++y) {
    int n = 0;
    for (int x = 0; x < fb.width(); ++x) n += inked(x, y);
    if (n > most) {
      most = n;
      stroke = y;
    }
  }
  int first = -1, last = -1, gaps = 0;
  std::vector<bool> ink(static_cast<std::size_t>(fb.width()), false);
  for (int x = 0; x < fb.width(); ++x) {
    for (int y = stroke - 2; y <= stroke + 2; ++y)
      if (y >= 0 && y < fb.height() && inked(x, y)) ink[static_cast<std::size_t>(x)] = true;
    if (ink[static_cast<std::size_t>(x)]) {
      if (first < 0) first = x;
      last = x;
    }
  }
  for (int x = first; x >= 0 && x <= last; ++x) gaps += !ink[static_cast<std::size_t>(x)];
  return gaps;
}

}  // namespace

int main() {
  using gfx::text::Direction;
  using gfx::text::Line;
  const auto font = gfx::Font::get(gfx::FontKey{"Tahoma", 24});
  const auto latin = Line::make(*font, "Hello");
  check(latin->glyphs().size() == 5 && latin->runs().size() == 1, "Latin: one glyph per character, one run");

  // Arabic words and a number: right to left, the number's run at the left.
  const std::string arabic = "\xD8\xA8\xD9\x8A\xD8\xAA \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 123";
  const auto ar = Line::make(*font, arabic, gfx::text::Options{Direction::Auto});
  check(ar->rightToLeft(), "Arabic: the paragraph reads right to left");
  check(ar->runs().size() >= 2 && ar->runs().front().begin == arabic.size() - 3, "Arabic: the number stands at the left");
  check(ar->stopAt(ar->advance() - 1) == 0, "Arabic: the text starts at the right");

  // A Hebrew word inside Latin.
  const std::string mixed = "abc \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D def";
  const auto he = Line::make(*font, mixed);
  check(!he->rightToLeft() && he->runs().size() == 3, "Hebrew in Latin: three runs");
  if (he->runs().size() == 3) {
    const Line::Run& word = he->runs()[1];
    check(word.rightToLeft() && word.begin == 4, "Hebrew in Latin: the middle run is the Hebrew word");
    check(he->caretX(4).after == word.span.right, "Hebrew in Latin: the word begins at its right edge");
    check(he->rangeSpans(1, 6).size() == 2, "Hebrew in Latin: a selection across the change is two spans");
  }

  // The Arabic word joined, beside the same letters kept apart by zero-width non-joiners.
  const auto draw = [&](const std::string& s) {
    gfx::Framebuffer fb(120, 44, gfx::rgb(255, 255, 255));
    gfx::Painter p(fb);
    p.drawText(*font, 10, 4, s, gfx::rgb(0, 0, 0));
    return fb;
  };
  const gfx::Framebuffer joined = draw("\xD8\xA8\xD9\x8A\xD8\xAA");
  const gfx::Framebuffer apart = draw("\xD8\xA8\xE2\x80\x8C\xD9\x8A\xE2\x80\x8C\xD8\xAA");
  gfx::writeFile("text-arabic-joined.png", gfx::encodePng(joined, joined.bounds()));
  check(gapsAlongTheStroke(joined) == 0, "Arabic: the joined word has gaps");
  check(gapsAlongTheStroke(apart) > 0, "Arabic: the letters kept apart show no gaps (the check sees nothing)");
  if (failures == 0) std::printf("text_check: shaping, order and joining hold\n");
  return failures == 0 ? 0 : 1;
}
