// The text engine against the libraries it stands on (glyphs against HarfBuzz for the same
// face, visual order against FriBidi), its caret geometry, line breaking, its cache's oracle,
// its cost on hostile input, and the pixels of joined and right-to-left text.
#include <fribidi.h>
#include <gtest/gtest.h>
#include <hb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "vcl/gfx/codecs.h"
#include "vcl/gfx/font.h"
#include "vcl/gfx/painter.h"
#include "vcl/gfx/text/analysis_internal.h"
#include "vcl/gfx/text/cache.h"
#include "vcl/gfx/text/layout.h"

namespace gfx::text {
namespace {

// Both the widths the wrapping test asks for and the lines it checks come from this font, so those
// expectations hold no fixed pixel sizes.
std::shared_ptr<const Font> testFont() { return Font::get(FontKey{"DejaVu Sans", 13}); }

std::u32string codepoints(std::string_view s) {
  std::u32string out;
  forEachCodepoint(s, [&](char32_t c) { out.push_back(c); });
  return out;
}

// Whether every character of s has a face (else the test of that string is skipped).
bool covered(const Font& font, std::string_view s) {
  for (char32_t c : codepoints(s)) {
    // ZWJ, ZWNJ, spaces and the combining marks U+0300 to U+036F pass without a lookup. A face
    // that lacks a glyph for a joiner therefore doesn't drop a case whose visible characters can
    // all be drawn.
    if (c == 0x200D || c == 0x200C || c == ' ' || (c >= 0x300 && c < 0x370)) continue;
    // faceFor alone doesn't settle it: the face it names is asked again whether it holds the
    // character, and one miss rejects the whole string.
    if (!font.faceHas(font.faceFor(c), c)) return false;
  }
  return true;
}

// One string with the caret stops and direction expected of it. The tests that walk the table
// apply the same checks to each row, so a new script needs only a new row with a hand-counted
// grapheme total.
struct Case {
  const char* name;
  std::string text;
  std::size_t graphemes;  // caret stops less one
  bool rtl;               // resolved paragraph direction with Auto
};

const std::vector<Case>& cases() {
  // Graphemes are counted, not code points or bytes. The combining marks row has five code points
  // in eight bytes but two graphemes, so its stops are 0, 3 and 8. The Devanagari row has eight
  // code points and five graphemes, because a virama attaches to the consonant before it and not
  // to the one after.
  static const std::vector<Case> table = {
      {"ASCII", "Hello, World", 12, false},
      {"accented Latin", "Grüße, café", 11, false},
      {"Greek", "Ελληνικά", 8, false},
      {"Arabic with a number", "سلام 123 عليكم", 14, true},
      {"Hebrew with a Latin word", "שלום world עולם", 15, true},
      {"Devanagari conjunct", "क्षत्रिय", 5, false},
      {"Thai", "สวัสดี", 4, false},
      {"CJK", "中文字体", 4, false},
      {"emoji", "a\U0001F600b", 3, false},
      {"combining marks", "e\u0301a\u0308\u0323", 2, false},
      {"ZWJ sequence", "\U0001F468\u200D\U0001F469\u200D\U0001F467!", 2, false},
  };
  return table;
}

// HarfBuzz's glyphs for text[begin, end) in the face, as the engine asks for them.
std::vector<std::uint32_t> harfbuzzGlyphs(const Font& font, const std::string& text, const Line::Run& run,
                                          bool plain) {
  const Font::FaceFile file = Font::faceFileOf(run.face);
  hb_blob_t* blob = hb_blob_create_from_file(file.file.c_str());
  hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(file.index));
  hb_font_t* hbFont = hb_font_create(face);
  // The scale sets the units of advances and offsets, 64 to a pixel. Only glyph indices are
  // returned from here.
  hb_font_set_scale(hbFont, font.emPixels() * 64, font.emPixels() * 64);
  hb_buffer_t* buf = hb_buffer_create();
  // HarfBuzz gets the whole text with the run as a window into it, not a cut-out substring. The
  // neighbours serve as context, so an Arabic letter at the edge of a run still takes its joined
  // form.
  hb_buffer_add_utf8(buf, text.data(), static_cast<int>(text.size()), static_cast<unsigned>(run.begin),
                     static_cast<int>(run.end - run.begin));
  hb_buffer_guess_segment_properties(buf);
  // The run's own direction replaces the guess, which rests on the script. For a right-to-left run
  // HarfBuzz hands back the glyphs in visual order, left to right, and the caller compares them in
  // that order.
  hb_buffer_set_direction(buf, run.rightToLeft() ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_set_cluster_level(buf, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_GRAPHEMES);
  // Value 0 turns a feature off, and the range 0 to ~0u covers the whole buffer: kerning, standard
  // ligatures and contextual ligatures.
  const hb_feature_t off[] = {{HB_TAG('k', 'e', 'r', 'n'), 0, 0, ~0u}, {HB_TAG('l', 'i', 'g', 'a'), 0, 0, ~0u},
                              {HB_TAG('c', 'l', 'i', 'g'), 0, 0, ~0u}};
  hb_shape(hbFont, buf, plain ? off : nullptr, plain ? 3 : 0);
  unsigned n = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
  std::vector<std::uint32_t> out;
  // After shaping, the codepoint field holds a glyph index in the face and no longer a character.
  // The array belongs to the buffer, so it is copied out before the buffer is destroyed.
  for (unsigned i = 0; i < n; ++i) out.push_back(info[i].codepoint);
  hb_buffer_destroy(buf);
  hb_font_destroy(hbFont);
  hb_face_destroy(face);
  hb_blob_destroy(blob);
  return out;
}

// FriBidi's visual position of each code point of one line.
std::vector<int> fribidiVisual(const std::u32string& cps, bool& rtl) {
  const auto n = static_cast<FriBidiStrIndex>(cps.size());
  std::vector<FriBidiCharType> types(cps.size());
  std::vector<FriBidiBracketType> brackets(cps.size());
  std::vector<FriBidiLevel> levels(cps.size());
  const auto* chars = reinterpret_cast<const FriBidiChar*>(cps.data());
  fribidi_get_bidi_types(chars, n, types.data());
  fribidi_get_bracket_types(chars, n, types.data(), brackets.data());
  // A neutral base asks FriBidi to find the direction from the text. The call below writes its
  // answer back into base, which is why rtl is read only afterwards.
  FriBidiParType base = FRIBIDI_PAR_ON;
  // The return value is the highest level plus one, and zero means failure, so even plain
  // left-to-right text gives 1.
  EXPECT_GT(fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data()), 0);
  rtl = FRIBIDI_IS_RTL(base);
  std::vector<FriBidiStrIndex> map(cps.size());
  // The reorder call permutes whatever the map holds, so it must start as the identity for its
  // entries to come out as logical indices.
  for (std::size_t i = 0; i < map.size(); ++i) map[i] = static_cast<FriBidiStrIndex>(i);
  EXPECT_GT(fribidi_reorder_line(0, types.data(), n, 0, base, levels.data(), nullptr, map.data()), 0);
  std::vector<int> visual(cps.size());
  // The map goes from visual place to logical index, and this inverts it. For alef followed by
  // "12", the digits stand to the left of the letter: map is {1, 2, 0} and visual becomes {2, 0,
  // 1}.
  for (std::size_t v = 0; v < map.size(); ++v) visual[static_cast<std::size_t>(map[v])] = static_cast<int>(v);
  return visual;
}

TEST(TextLine, EveryWritingSystemShapesAsHarfBuzzAndOrdersAsFriBidi) {
  const auto font = testFont();
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    if (!covered(*font, c.text)) {
      std::printf("note: no installed face has the characters of %s; that string is left out\n", c.name);
      continue;
    }
    const auto line = Line::make(*font, c.text, Options{Direction::Auto});
    EXPECT_EQ(line->rightToLeft(), c.rtl);
    EXPECT_EQ(line->stops().size(), c.graphemes + 1);
    EXPECT_EQ(line->stops().front(), 0u);
    // Stops are byte offsets into the UTF-8 text. "Grüße, café" has 11 graphemes but its last stop
    // is 14, as three of its letters take two bytes.
    EXPECT_EQ(line->stops().back(), c.text.size());
    // Glyphs: run by run, HarfBuzz's for the same face, in the same order.
    std::size_t at = 0;
    for (const Line::Run& run : line->runs()) {
      // Left-to-right runs are expected without kerning and ligatures, except in the Devanagari
      // and Thai rows, which keep HarfBuzz's default features, as right-to-left runs do. The
      // choice is made per run: in the Hebrew row only "world" is plain. It also goes by the row's
      // name, so renaming those two rows changes what is compared.
      const bool plain = !run.rightToLeft() && std::string(c.name) != "Devanagari conjunct" && std::string(c.name) != "Thai";
      const std::vector<std::uint32_t> expected = harfbuzzGlyphs(*font, c.text, run, plain);
      // This stops the test before the loop below could index past the line's glyphs. The check
      // after the loop over runs catches the opposite case, glyphs that belong to no run.
      ASSERT_LE(at + expected.size(), line->glyphs().size());
      for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(line->glyphs()[at + i].index, expected[i]) << i;
      at += expected.size();
    }
    EXPECT_EQ(at, line->glyphs().size());
    // Visual order: the graphemes left to right are FriBidi's order of their characters.
    bool fribidiRtl = false;
    const std::vector<int> visual = fribidiVisual(codepoints(c.text), fribidiRtl);
    EXPECT_EQ(fribidiRtl, c.rtl);
    const detail::Decoded d = detail::decode(c.text);
    std::vector<std::pair<int, int>> byX;  // (caret x of the grapheme's left, FriBidi position)
    for (std::size_t g = 0; g + 1 < line->stops().size(); ++g) {
      // visual is indexed by code point while stops are bytes, so the stop is looked up among the
      // code point offsets. In the combining marks row, stop 3 is code point 2, the "a"; a
      // grapheme is thus placed by its first character.
      const std::size_t cp = static_cast<std::size_t>(
          std::lower_bound(d.offsets.begin(), d.offsets.end(), line->stops()[g]) - d.offsets.begin());
      const std::vector<Span> s = line->rangeSpans(line->stops()[g], line->stops()[g + 1]);
      if (s.empty() || s[0].left == s[0].right) continue;  // a zero-width character has no place
      byX.emplace_back(s[0].left, visual[cp]);
    }
    std::sort(byX.begin(), byX.end());
    // Positions must rise but may skip, since marks take up FriBidi positions without being
    // graphemes: the combining marks row gives 0 and then 2.
    for (std::size_t i = 1; i < byX.size(); ++i) EXPECT_LT(byX[i - 1].second, byX[i].second) << i;
  }
}

TEST(TextLine, CaretAtBothEdgesOfEveryRunAndHitTests) {
  const auto font = testFont();
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    if (!covered(*font, c.text)) continue;
    const auto line = Line::make(*font, c.text, Options{Direction::Auto});
    for (const Line::Run& run : line->runs()) {
      // In a very narrow run the first and last pixel columns may be too close for the hit test to
      // tell the two edges apart.
      if (run.span.right - run.span.left < 4) continue;
      // In a right-to-left run the text ends at the left edge, so the stops expected at the two
      // edges swap.
      const std::size_t leftStop = run.rightToLeft() ? run.end : run.begin;
      const std::size_t rightStop = run.rightToLeft() ? run.begin : run.end;
      EXPECT_EQ(line->stopAt(run.span.left), leftStop);
      EXPECT_EQ(line->stopAt(run.span.right - 1), rightStop);
      // The run's logical start: the leading edge of its first character.
      EXPECT_EQ(line->caretX(run.begin).after, run.rightToLeft() ? run.span.right : run.span.left);
    }
    // Every stop is found again at its own x, and moving through the stops visits them all.
    for (std::size_t s : line->stops()) {
      const CaretX x = line->caretX(s);
      EXPECT_TRUE(x.primary == x.before || x.primary == x.after);
    }
    // The count starts at one for the stop at 0, which the loop leaves but never reaches. "a", an
    // emoji and "b" give 0, 1, 5 and 6, four visits. The loop ends only because nextStop moves
    // forward until it reaches the text's size.
    std::size_t visited = 1;
    for (std::size_t s = 0; s < c.text.size(); s = line->nextStop(s)) ++visited;
    EXPECT_EQ(visited, line->stops().size());
    // A click beyond either side goes to the end of the text that lies there, so for a
    // right-to-left line the far left is the last stop.
    EXPECT_EQ(line->stopAt(-100), line->rightToLeft() ? c.text.size() : 0u);
    EXPECT_EQ(line->stopAt(line->advance() + 100), line->rightToLeft() ? 0u : c.text.size());
  }
}

TEST(TextLine, SelectionAcrossADirectionChangeIsSeveralSpans) {
  const auto font = testFont();
  const std::string text = "abc \xD7\x90\xD7\x91\xD7\x92 def";  // abc, alef bet gimel, def
  const auto line = Line::make(*font, text);
  const auto hebrew = std::find_if(line->runs().begin(), line->runs().end(), [](const Line::Run& r) { return r.rightToLeft(); });
  ASSERT_NE(hebrew, line->runs().end());
  ASSERT_EQ(hebrew->begin, 4u);
  // From inside "abc" to inside the Hebrew word: the end of abc and the start (right end) of
  // the Hebrew word, which are apart on screen.
  const std::size_t intoHebrew = 4 + 2;  // after alef
  // Bytes 1 to 6 are "bc ", ending where the Hebrew run begins on the left, and alef, which sits
  // at that run's right end. Bet and gimel lie between them unselected, which makes two spans.
  const std::vector<Span> spans = line->rangeSpans(1, intoHebrew);
  ASSERT_EQ(spans.size(), 2u);
  EXPECT_LT(spans[0].right, spans[1].left);
  EXPECT_EQ(spans[1].right, hebrew->span.right);
  EXPECT_EQ(line->rangeRects(1, intoHebrew).back(), (Rect{spans[1].left, 0, spans[1].right, line->height()}));
  // At the direction change the caret has two places.
  const CaretX x = line->caretX(4);
  // Offset 4 is both the trailing edge of the space, at the Hebrew run's left, and the leading
  // edge of alef, at its right. The primary caret is the one beside the left-to-right text.
  EXPECT_EQ(x.before, hebrew->span.left);
  EXPECT_EQ(x.after, hebrew->span.right);
  EXPECT_EQ(x.primary, x.before);
  // The whole text is one span; nothing is none.
  EXPECT_EQ(line->rangeSpans(0, text.size()), (std::vector<Span>{{0, line->advance()}}));
  EXPECT_TRUE(line->rangeSpans(3, 3).empty());
}

TEST(TextLine, WordBoundaries) {
  const auto font = testFont();
  const std::string text = "Hello, big  world";
  const auto line = Line::make(*font, text);
  // "Hello" covers 0 to 5, the comma and space 5 to 7, "big" 7 to 10, two spaces 10 to 12 and
  // "world" 12 to 17. Moving forward skips punctuation and spaces, and moving back from a word's
  // start goes to the word before.
  EXPECT_EQ(line->nextWordStart(0), 7u);
  EXPECT_EQ(line->nextWordStart(7), 12u);
  EXPECT_EQ(line->nextWordStart(12), text.size());
  EXPECT_EQ(line->previousWordStart(text.size()), 12u);
  EXPECT_EQ(line->previousWordStart(12), 7u);
  EXPECT_EQ(line->previousWordStart(3), 0u);
  EXPECT_EQ(line->wordAt(8), (std::pair<std::size_t, std::size_t>{7, 10}));
  EXPECT_EQ(line->wordAt(10), (std::pair<std::size_t, std::size_t>{10, 12}));  // the spaces
  EXPECT_EQ(line->wordAt(text.size()), (std::pair<std::size_t, std::size_t>{12, text.size()}));
}

TEST(TextParagraph, BreaksWhereTheRulesAllowAtAWidth) {
  const auto font = testFont();
  const auto width = [&](const char* s) { return font->textWidth(s); };
  struct Wrap {
    std::string text;
    int width;
    std::vector<std::string> lines;
  };
  // The first two rows differ by one pixel, which pins the fit as inclusive and shows that the
  // space at a break doesn't count towards the width. A word wider than the paragraph keeps a line
  // to itself uncut, a hyphen stays with the part before it, ideographs break without spaces, and
  // empty text still gives one line.
  const std::vector<Wrap> wraps = {
      {"one two three", width("one two"), {"one two", "three"}},
      {"one two three", width("one two") - 1, {"one", "two", "three"}},
      {"a verylongword b", width("a very"), {"a", "verylongword", "b"}},
      {"well-known fact", width("well-kno"), {"well-", "known", "fact"}},
      {"first\nsecond line", 10000, {"first", "second line"}},
      {"\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97\xE4\xBD\x93", width("\xE4\xB8\xAD\xE6\x96\x87"),
       {"\xE4\xB8\xAD\xE6\x96\x87", "\xE5\xAD\x97\xE4\xBD\x93"}},
      {"", 50, {""}},
  };
  for (const Wrap& w : wraps) {
    SCOPED_TRACE(w.text);
    const Paragraph p(*font, w.text, w.width);
    std::vector<std::string> got;
    for (const auto& l : p.lines()) got.push_back(l.line->text());
    EXPECT_EQ(got, w.lines);
  }
  const Paragraph p(*font, "one two three", width("one two"));
  EXPECT_EQ(p.lineOf(9), 1u);
  EXPECT_EQ(p.caretPoint(8), (Point{0, p.lineHeight()}));
  EXPECT_EQ(p.stopAt(Point{1000, p.lineHeight() + 2}), 13u);
}

TEST(TextCache, TheCacheGivesWhatShapingFromScratchGives) {
  const auto font = testFont();
  // There is no coverage check in this test: the engine is compared with itself, so it doesn't
  // matter which characters the installed faces have.
  clearLineCache();
  for (const Case& c : cases()) {
    const auto cached = Line::make(*font, c.text, Options{Direction::Auto});
    EXPECT_EQ(Line::make(*font, c.text, Options{Direction::Auto}), cached);  // the same object
    EXPECT_TRUE(Line::makeUncached(*font, c.text, Options{Direction::Auto})->equal(*cached)) << c.name;
    // The requested direction tells cache entries apart even when Auto would also resolve to
    // right-to-left, as in the Arabic and Hebrew rows.
    EXPECT_NE(Line::make(*font, c.text, Options{Direction::RightToLeft}), cached);
  }
  EXPECT_TRUE(checkLineCache().empty());
  // Pixels with the cache and without it.
  std::string all;
  for (const Case& c : cases()) all += c.text + " ";
  const auto draw = [&] {
    Framebuffer fb(font->textWidth(all) + 8, font->lineHeight() + 4, rgb(255, 255, 255));
    Painter p(fb);
    p.drawText(*font, 4, 2, all, rgb(0, 0, 0));
    return fb;
  };
  const Framebuffer withCache = draw();
  setLineCacheEnabled(false);
  const Framebuffer without = draw();
  EXPECT_EQ(lineCacheSize(), 0u);
  // The switch is global to the process, so it must be turned back on for whatever runs next. The
  // size is read before this, while the cache is still off.
  setLineCacheEnabled(true);
  EXPECT_TRUE(withCache.pixels() == without.pixels());
}

TEST(TextLine, HostileInputCostsInProportion) {
  const auto font = testFont();
  struct Hostile {
    const char* name;
    std::string text;
  };
  std::string marks = "a", overrides, longLine;
  // By the usual rules all these marks belong to the one letter, a single grapheme of 200,001
  // bytes, so only a cap on length can keep the stops close. The limit checked below allows four
  // bytes, the longest UTF-8 form, for each of kMaxGrapheme code points.
  for (int i = 0; i < 100000; ++i) marks += "\xCC\x81";          // U+0301
  for (int i = 0; i < 100000; ++i) overrides += "\xE2\x80\xAE";  // U+202E, right-to-left override
  // The overrides have no width of their own; these letters give the line the positive advance
  // checked below.
  overrides += "abc";
  while (longLine.size() < (1u << 20)) longLine += "Lorem ipsum \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xE4\xB8\xAD ";
  for (const Hostile& h : {Hostile{"marks", marks}, Hostile{"overrides", overrides}, Hostile{"1 MiB line", longLine}}) {
    SCOPED_TRACE(h.name);
    const auto line = Line::make(*font, h.text);
    EXPECT_EQ(line->stops().back(), h.text.size());
    EXPECT_LE(line->glyphs().size(), h.text.size());
    // Graphemes are cut to a bounded length.
    for (std::size_t i = 1; i < line->stops().size(); ++i)
      EXPECT_LE(line->stops()[i] - line->stops()[i - 1], 4 * detail::kMaxGrapheme);
    EXPECT_GT(line->advance(), 0);
    const Paragraph p(*font, h.text, 300);
    EXPECT_GE(p.lines().size(), 1u);
    // The picture is far smaller than the lines drawn into it, so nearly all of the text falls
    // outside its bounds.
    Framebuffer fb(200, 20, rgb(255, 255, 255));
    Painter painter(fb);
    painter.drawLine(*line, 0, 0, rgb(0, 0, 0));
  }
}

// Columns between the first and last ink of the band around the row with the most ink (in a
// joined Arabic word, the stroke that runs along the baseline) that have no ink there.
int gapsAlongTheStroke(const Framebuffer& fb, int scale) {
  // Text is drawn black on white, so a low red value means ink; the threshold lets darker
  // antialiased pixels count and leaves faint edges out.
  const auto inked = [&](int x, int y) { return redOf(fb.pixel(x, y)) < 160; };
  int stroke = 0, most = -1;
  for (int y = 0; y < fb.height(); ++y) {
    int n = 0;
    for (int x = 0; x < fb.width(); ++x) n += inked(x, y);
    // The strict comparison keeps the topmost of equally inked rows, and starting from -1 makes
    // row 0 the choice in a blank picture.
    if (n > most) {
      most = n;
      stroke = y;
    }
  }
  std::vector<bool> ink(static_cast<std::size_t>(fb.width()), false);
  for (int x = 0; x < fb.width(); ++x)
    for (int y = std::max(0, stroke - 2 * scale); y <= std::min(fb.height() - 1, stroke + 2 * scale); ++y)
      if (inked(x, y)) ink[static_cast<std::size_t>(x)] = true;
  int first = -1, last = -1;
  for (int x = 0; x < fb.width(); ++x)
    if (ink[static_cast<std::size_t>(x)]) {
      if (first < 0) first = x;
      last = x;
    }
  int gaps = 0;
  // Ink in columns 3, 4 and 7 gives two gaps, 5 and 6. With no ink at all first stays -1, the loop
  // doesn't run and the result is 0.
  for (int x = first; x >= 0 && x <= last; ++x) gaps += !ink[static_cast<std::size_t>(x)];
  return gaps;
}

TEST(TextPixels, AnArabicWordIsJoined) {
  const auto font = Font::get(FontKey{"DejaVu Sans", 24});
  const std::string joined = "\xD8\xA8\xD9\x8A\xD8\xAA";  // beh yeh teh
  // ZWNJ keeps neighbours from joining and draws nothing itself, so the two strings differ only in
  // how the same three letters connect. That is also why checking the coverage of the joined one
  // is enough.
  const std::string apart = "\xD8\xA8\xE2\x80\x8C\xD9\x8A\xE2\x80\x8C\xD8\xAA";  // with ZWNJ between
  if (!covered(*font, joined)) GTEST_SKIP() << "no installed face has Arabic letters";
  for (int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    const auto draw = [&](const std::string& s) {
      Framebuffer fb(80 * scale, 40 * scale, rgb(255, 255, 255));
      Painter p(fb, scale);
      p.drawText(*font, 10, 4, s, rgb(0, 0, 0));
      return fb;
    };
    const Framebuffer a = draw(joined), b = draw(apart);
    // The picture is written before the checks, so it is there to look at when they fail.
    writeFile(std::string(OUTBOX_TEST_OUT) + "/text-arabic-joined-" + std::to_string(scale) + ".png",
              encodePng(a, a.bounds()));
    EXPECT_EQ(gapsAlongTheStroke(a, scale), 0);
    EXPECT_GT(gapsAlongTheStroke(b, scale), 0) << "the check tells isolated letters";
  }
}

// The block runs in a child process whose status is then examined. It must leave through
// std::exit, which runs the destructors of static objects and so exercises the release of the held
// faces.
TEST(TextExit, DrawingEveryScriptEndsWithStatusZero) {
  // Fallback faces for Greek, Cyrillic and CJK are held until exit; ending must not abort.
  EXPECT_EXIT(
      {
        const auto font = Font::get(FontKey{"MS Sans Serif", 11});
        Framebuffer fb(400, 20, rgb(255, 255, 255));
        Painter p(fb);
        p.drawText(*font, 0, 0, "Latin \xCE\x95\xCE\xBB\xCE\xBB \xD0\x9A\xD0\xB8 \xE4\xB8\xAD\xE6\x96\x87", rgb(0, 0, 0));
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace gfx::text
