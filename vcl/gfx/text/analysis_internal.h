#pragma once
// What the parts of the text engine share: UTF-8 decoding with offsets, grapheme boundaries,
// and the platform's analysis (shaping, direction, word and line boundaries), which
// analysis_unicode.cpp does with HarfBuzz, FriBidi and libunibreak, and analysis_basic.cpp
// without them. Not installed.
#include <cstdint>
#include <string_view>
#include <vector>

#include "vcl/gfx/text/layout.h"

namespace gfx::text::detail {

// Graphemes and shaped runs are cut to bounded lengths so that hostile input (a hundred
// thousand combining marks, a line of megabytes) costs time and memory in proportion.
constexpr std::size_t kMaxGrapheme = 32;   // code points
constexpr std::size_t kMaxRun = 4096;      // code points shaped as one piece

struct Decoded {
  std::vector<char32_t> cps;
  std::vector<std::size_t> offsets;  // byte offset of each code point, and the text's size last
};
Decoded decode(std::string_view utf8);

// starts[i]: a grapheme begins at code point i (the extended grapheme cluster rules, without
// the rarely used prepend class; a grapheme longer than kMaxGrapheme is cut).
std::vector<bool> graphemeStarts(const std::vector<char32_t>& cps);

// The platform's part: whether cp is a combining mark (general category M), and the analysis.
bool isMark(char32_t cp);
bool isWordChar(char32_t cp);  // a letter or digit
Line::Parts analyse(const Font& font, std::string_view utf8, Options options);
std::vector<BreakPoint> breakPoints(std::string_view utf8);
// Windows: one glyph per character, left to right (analysis_basic.cpp).
Line::Parts analyseBasic(const Font& font, std::string_view utf8, Options options);

// A shaped run's glyph clusters, in visual order: the first code point of the cluster and the
// cluster's extent in 1/64 pixel. addGraphemes shares each cluster's extent among the
// graphemes in it (a ligature of two letters gets two halves) and appends them.
struct ClusterBox {
  std::size_t cp = 0;
  std::int64_t left = 0, right = 0;
};
void addGraphemes(Line::Parts& parts, const Decoded& d, const std::vector<bool>& starts, std::size_t runBegin,
                  std::size_t runEnd, bool rtl, std::vector<ClusterBox> boxes);

// Turns a line's graphemes into glyph-cluster geometry: shared by both analyses.
// Words from boundary flags (bounds[i]: a word boundary before code point i).
void setWords(Line::Parts& parts, const Decoded& d, const std::vector<bool>& bounds, const std::vector<bool>& starts);

}  // namespace gfx::text::detail
