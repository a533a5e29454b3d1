/*
 * Checks font lookup, UTF-8 decoding and the fallback to other faces against the fonts installed
 * on the machine. Exact glyph shapes depend on those fonts, so the tests compare sizes, widths and
 * cached objects with each other, not with stored pictures. The fallback test follows a string
 * from decoding through glyph lookup and measuring to drawing, and expects one total width
 * throughout. Scripts without an installed face are left out.
 */
#include "vcl/gfx/font.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "vcl/gfx/codecs.h"
#include "vcl/gfx/painter.h"

namespace gfx {
namespace {

TEST(Font, UnknownFamilyFallsBackToAnInstalledFace) {
  const auto font = Font::get(FontKey{"MS Sans Serif", 11});
  ASSERT_TRUE(font);
  EXPECT_TRUE(std::filesystem::exists(font->faceFile())) << font->faceFile();
  // Compares pointers: an equal key must return the same object, and a key that differs in one
  // flag another one.
  EXPECT_EQ(Font::get(FontKey{"MS Sans Serif", 11}), font);  // cached
  EXPECT_NE(Font::get(FontKey{"MS Sans Serif", 11, true}), font);
  EXPECT_GT(font->ascent(), 5);
  EXPECT_GE(font->descent(), 1);
  EXPECT_LT(font->lineHeight(), 20);
  const GlyphMask& h = font->glyph(U'H');
  EXPECT_GT(h.width, 0);
  EXPECT_GT(h.height, 0);
  EXPECT_GT(h.advance, 0);
  EXPECT_EQ(h.coverage.size(), static_cast<std::size_t>(h.width * h.height));
  EXPECT_GT(font->textWidth("Hello"), font->textWidth("Hell"));
  EXPECT_GT(Font::get(FontKey{"MS Sans Serif", 22})->textWidth("Hello"), font->textWidth("Hello"));
}

// One U+FFFD stands for the longest piece that could still begin a character. E2 82 is such a
// piece and gives one; ED A0 is not, so ED, A0 and 80 give one each.
TEST(Font, Utf8DecodingReplacesMalformedSequences) {
  // Some literals are split after a hex escape because a following a or b would be read as another
  // hex digit.
  const std::vector<std::pair<std::string, std::u32string>> cases = {
      {"abc", U"abc"},
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"\u00E9\u20AC\U0001F600"},
      {"a\x80"
       "b",
       U"a\uFFFDb"},                                      // stray continuation
      {"\xC0\xAF", U"\uFFFD\uFFFD"},                      // overlong lead
      {"\xE0\x80\x80", U"\uFFFD\uFFFD\uFFFD"},            // overlong three-byte form
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
      {"\xE2\x82"
       "a",
       U"\uFFFDa"},                 // cut sequence keeps the next char
      {"\xF0\x9F\x98", U"\uFFFD"},  // cut at the end
  };
  for (const auto& [in, expected] : cases) {
    std::u32string out;
    forEachCodepoint(in, [&](char32_t c) { out.push_back(c); });
    EXPECT_EQ(out, expected) << in;
  }
}

// Whether any installed face has the character (asked of fontconfig directly).
bool installed(char32_t cp) {
  FcPattern* pat = FcPatternCreate();
  FcCharSet* cs = FcCharSetCreate();
  FcCharSetAddChar(cs, cp);
  FcPatternAddCharSet(pat, FC_CHARSET, cs);
  // The null ends the variable argument list.
  FcObjectSet* os = FcObjectSetBuild(FC_FILE, nullptr);
  FcFontSet* set = FcFontList(nullptr, pat, os);
  const bool any = set && set->nfont > 0;
  // The list may come back null. The set, object set, charset and pattern each belong to this
  // function and are released here.
  if (set) FcFontSetDestroy(set);
  FcObjectSetDestroy(os);
  FcCharSetDestroy(cs);
  FcPatternDestroy(pat);
  return any;
}

TEST(Font, CharactersTheFaceLacksComeFromAnotherInstalledFace) {
  const auto font = Font::get(FontKey{"MS Sans Serif", 13});
  // A character no face has draws the face's missing-glyph box.
  const GlyphMask& box = font->glyph(U'\U0010FFFD');
  const std::vector<std::pair<const char*, std::string>> scripts = {
      {"Latin", "Grüße"}, {"Greek", "Ελληνικά"}, {"Cyrillic", "Кириллица"}, {"CJK", "中文字体"}};
  std::string all;
  for (const auto& [name, text] : scripts) {
    std::u32string cps;
    forEachCodepoint(text, [&](char32_t c) { cps.push_back(c); });
    // Asks only about the first character; the rest of the sample is taken to be covered with it.
    if (!installed(cps.front())) {
      std::printf("[  SKIPPED ] no installed face has %s characters\n", name);
      continue;
    }
    all += text;
    SCOPED_TRACE(name);
    long long sum = 0;
    for (char32_t c : cps) {
      // box and g are references held across later glyph() calls, so the cache must not move masks
      // it has handed out.
      const GlyphMask& g = font->glyph(c);
      EXPECT_GT(g.width, 0);
      const bool isBox = g.width == box.width && g.height == box.height && g.coverage == box.coverage;
      EXPECT_FALSE(isBox) << "a box for U+" << std::hex << static_cast<std::uint32_t>(c);
      EXPECT_EQ(&font->glyph(c), &g);  // cached
      // The width is the plain sum of advances, so kerning in textWidth alone would break the
      // comparison below.
      sum += g.advance;
    }
    EXPECT_EQ(font->textWidth(text), sum);  // measured with the same faces
  }
  if (all.empty()) GTEST_SKIP() << "no face for any of the scripts";
  // Drawn: ink across the whole advance, which equals the measured width.
  Framebuffer fb(font->textWidth(all) + 8, font->lineHeight() + 8, rgb(255, 255, 255));
  Painter p(fb);
  EXPECT_EQ(p.drawText(*font, 4, 4, all, rgb(0, 0, 0)), font->textWidth(all));
  writeFile(std::string(OUTBOX_TEST_OUT) + "/font-mixed-scripts.png", encodePng(fb, fb.bounds()));
  int lastInk = 0;
  for (int x = 0; x < fb.width(); ++x)
    for (int y = 0; y < fb.height(); ++y)
      if (fb.pixel(x, y) != rgb(255, 255, 255)) lastInk = x;
  // Text starts at 4 and ends 4 short of the right edge, so the last cell begins at width - 4 -
  // advance. The bound allows 4 pixels more.
  EXPECT_GT(lastInk, fb.width() - 8 - font->glyph(U'体').advance);
}

}  // namespace
}  // namespace gfx
