#include "vcl/gfx/font.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace gfx {
namespace {

TEST(Font, UnknownFamilyFallsBackToAnInstalledFace) {
  const auto font = Font::get(FontKey{"MS Sans Serif", 11});
  ASSERT_TRUE(font);
  EXPECT_TRUE(std::filesystem::exists(font->faceFile())) << font->faceFile();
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

TEST(Font, Utf8DecodingReplacesMalformedSequences) {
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

}  // namespace
}  // namespace gfx
