// UTF-8 decoding with offsets, grapheme boundaries and word pieces: the platform-independent
// part of the text analysis.
#include "vcl/gfx/text/analysis_internal.h"

#include <algorithm>

namespace gfx::text::detail {

// Each turn of the loop yields one code point and its byte offset. A byte that starts no valid
// sequence becomes U+FFFD and moves on by one byte only, so decoding picks up again at the next
// byte: F0 9F 41 gives U+FFFD, U+FFFD, 'A'.
Decoded decode(std::string_view s) {
  Decoded d;
  // A code point takes at least one byte, so the byte count is an upper bound.
  d.cps.reserve(s.size());
  d.offsets.reserve(s.size() + 1);
  std::size_t i = 0;
  // The bounds test comes first, so a sequence cut off by the end of the text counts as malformed
  // instead of reading past it.
  const auto cont = [&](std::size_t k) { return k < s.size() && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80; };
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    d.offsets.push_back(i);
    char32_t cp = 0xFFFD;
    std::size_t len = 1;
    if (c < 0x80) {
      cp = c;
    } else if (c >= 0xC2 && c <= 0xDF && cont(i + 1)) {
      // C3 A9 gives (3 << 6) | 0x29 = U+00E9. The lead bytes C0 and C1 are left out because they
      // could only encode ASCII in two bytes.
      cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
      len = 2;
    } else if (c >= 0xE0 && c <= 0xEF && cont(i + 1) && cont(i + 2)) {
      const char32_t v = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6) |
                         (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
      // Refuses overlong forms and surrogates: E0 80 80 would give 0, ED A0 80 would give 0xD800.
      // Both keep the U+FFFD and length 1 set above.
      if (v >= 0x800 && (v < 0xD800 || v > 0xDFFF)) {
        cp = v;
        len = 3;
      }
    } else if (c >= 0xF0 && c <= 0xF4 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
      const char32_t v = ((c & 0x07u) << 18) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 12) |
                         ((static_cast<unsigned char>(s[i + 2]) & 0x3Fu) << 6) |
                         (static_cast<unsigned char>(s[i + 3]) & 0x3Fu);
      // The lead byte alone does not settle the range: F4 90 80 80 would give 0x110000, past the
      // last code point.
      if (v >= 0x10000 && v <= 0x10FFFF) {
        cp = v;
        len = 4;
      }
    }
    d.cps.push_back(cp);
    i += len;
  }
  // One offset more than code points, so the end of code point i is offsets[i + 1], for the last
  // one too.
  d.offsets.push_back(s.size());
  return d;
}

namespace {

// The classes that the grapheme rules in breakBetween tell apart. L, V and T are the Hangul
// leading consonants, vowels and trailing consonants, LV and LVT the precomposed syllables, RI the
// regional indicators that pair into flags.
enum class GB : std::uint8_t { Other, CR, LF, Control, Extend, ZWJ, SpacingMark, RI, L, V, T, LV, LVT, Pict };

bool extendedPictographic(char32_t c) {
  return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2300 && c <= 0x23FF) ||
         (c >= 0x2B00 && c <= 0x2BFF) || c == 0xA9 || c == 0xAE || c == 0x203C || c == 0x2049 || c == 0x2122 ||
         c == 0x2139 || (c >= 0x2194 && c <= 0x21AA);
}

// The order of the tests matters where ranges overlap. Skin tones (U+1F3FB to U+1F3FF) and
// regional indicators lie inside the pictographic range, so they must be recognised before it or
// they would start graphemes of their own.
GB classify(char32_t c) {
  if (c == '\r') return GB::CR;
  if (c == '\n') return GB::LF;
  if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029) return GB::Control;
  if (c == 0x200D) return GB::ZWJ;
  if (c == 0x200C || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F))
    return GB::Extend;
  if (c >= 0x1F1E6 && c <= 0x1F1FF) return GB::RI;
  if ((c >= 0x1100 && c <= 0x115F) || (c >= 0xA960 && c <= 0xA97F)) return GB::L;
  if ((c >= 0x1160 && c <= 0x11A7) || (c >= 0xD7B0 && c <= 0xD7C6)) return GB::V;
  if ((c >= 0x11A8 && c <= 0x11FF) || (c >= 0xD7CB && c <= 0xD7FB)) return GB::T;
  // Syllables come in groups of 28, the first without a trailing consonant: U+AC00 has remainder 0
  // and is LV, U+AC01 has remainder 1 and is LVT.
  if (c >= 0xAC00 && c <= 0xD7A3) return (c - 0xAC00) % 28 == 0 ? GB::LV : GB::LVT;
  if (extendedPictographic(c)) return GB::Pict;
  // Thai and Lao vowel signs that follow their consonant and are spacing marks.
  if (c == 0x0E33 || c == 0x0EB3) return GB::SpacingMark;
  if (isMark(c)) return GB::Extend;
  return GB::Other;
}

// Whether a grapheme boundary lies between a and b; pictZwj: a is the ZWJ of an
// Extended_Pictographic Extend* ZWJ sequence; riOdd: a ends an odd run of regional indicators.
bool breakBetween(GB a, GB b, bool pictZwj, bool riOdd) {
  // Must precede the two control rules, which would split CR LF.
  if (a == GB::CR && b == GB::LF) return false;
  if (a == GB::CR || a == GB::LF || a == GB::Control) return true;
  if (b == GB::CR || b == GB::LF || b == GB::Control) return true;
  // These three rules keep a Hangul syllable spelled in separate letters together: L, V, T has no
  // boundary inside.
  if (a == GB::L && (b == GB::L || b == GB::V || b == GB::LV || b == GB::LVT)) return false;
  if ((a == GB::LV || a == GB::V) && (b == GB::V || b == GB::T)) return false;
  if ((a == GB::LVT || a == GB::T) && b == GB::T) return false;
  if (b == GB::Extend || b == GB::ZWJ || b == GB::SpacingMark) return false;
  if (pictZwj && b == GB::Pict) return false;
  if (a == GB::RI && b == GB::RI && riOdd) return false;
  return true;
}

}  // namespace

// A single pass that carries the little context a pair of neighbours does not show. For
// pictograph, ZWJ, pictograph the ZWJ joins as an extender and leaves inPict set, so the second
// pictograph joins too: true, false, false.
std::vector<bool> graphemeStarts(const std::vector<char32_t>& cps) {
  std::vector<bool> starts(cps.size(), false);
  if (cps.empty()) return starts;
  starts[0] = true;
  GB prev = classify(cps[0]);
  bool inPict = prev == GB::Pict;  // inside Extended_Pictographic Extend*
  // Regional indicators pair off from the start of their run. With four, the count before each
  // later one is 1, 2, 3, so the starts are true, false, true, false.
  int riCount = prev == GB::RI ? 1 : 0;
  std::size_t length = 1;
  for (std::size_t i = 1; i < cps.size(); ++i) {
    const GB cur = classify(cps[i]);
    const bool pictZwj = prev == GB::ZWJ && inPict;
    bool brk = breakBetween(prev, cur, pictZwj, riCount % 2 == 1);
    // The cap forces a boundary once the piece is full, and length starts again at 1 with the code
    // point that opens the next one.
    if (!brk && length >= kMaxGrapheme) brk = true;
    starts[i] = brk;
    length = brk ? 1 : length + 1;
    if (cur == GB::Pict) inPict = true;
    else if (cur != GB::Extend && !(cur == GB::ZWJ && inPict)) inPict = false;
    riCount = cur == GB::RI ? riCount + 1 : 0;
    prev = cur;
  }
  return starts;
}

// bounds marks the candidate boundaries per code point; one inside a grapheme is ignored, so a
// word edge is also a caret stop. "Hi, you" with candidates at 2, 3 and 4 gives the bounds 0, 2,
// 4, 7 and the flags true, false, true. wordBounds ends up one longer than wordIsWord; empty text
// leaves just the 0.
void setWords(Line::Parts& parts, const Decoded& d, const std::vector<bool>& bounds, const std::vector<bool>& starts) {
  const std::size_t n = d.cps.size();
  parts.wordBounds.clear();
  parts.wordIsWord.clear();
  parts.wordBounds.push_back(0);
  bool word = false;
  for (std::size_t i = 0; i < n; ++i) {
    // Pieces that are no words (spaces, punctuation) next to each other make one.
    if (i > 0 && bounds[i] && starts[i] && (word || isWordChar(d.cps[i]))) {
      // Closes the piece before i; its flag is known only now that all its characters have been
      // seen.
      parts.wordBounds.push_back(d.offsets[i]);
      parts.wordIsWord.push_back(word);
      word = false;
    }
    if (isWordChar(d.cps[i])) word = true;
  }
  if (n > 0) {
    parts.wordBounds.push_back(d.offsets[n]);
    parts.wordIsWord.push_back(word);
  }
}

}  // namespace gfx::text::detail

namespace gfx::text::detail {

// Turns the glyph boxes of one run into graphemes with left and right edges, appended to parts in
// the run's logical order. Code points without a glyph of their own fall to the cluster before
// them.
void addGraphemes(Line::Parts& parts, const Decoded& d, const std::vector<bool>& starts, std::size_t runBegin,
                  std::size_t runEnd, bool rtl, std::vector<ClusterBox> boxes) {
  if (runBegin >= runEnd) return;
  // Clusters in logical order, each from its first code point to the next one's.
  std::sort(boxes.begin(), boxes.end(), [](const ClusterBox& a, const ClusterBox& b) { return a.cp < b.cp; });
  // Boxes of one cluster (its glyphs may be apart in visual order) are joined, and so are
  // clusters that start inside a grapheme: a grapheme is never cut.
  std::vector<ClusterBox> joined;
  // Joining takes the outermost edges, so the order in which the sort leaves boxes of the same
  // cluster does not matter.
  for (const ClusterBox& b : boxes) {
    if (!joined.empty() && (joined.back().cp == b.cp || !starts[b.cp])) {
      joined.back().left = std::min(joined.back().left, b.left);
      joined.back().right = std::max(joined.back().right, b.right);
    } else {
      joined.push_back(b);
    }
  }
  if (joined.empty() || joined.front().cp > runBegin) {
    // Code points before the first glyph: an empty box at the run's logical start.
    const std::int64_t x = joined.empty() ? 0 : (rtl ? joined.front().right : joined.front().left);
    joined.insert(joined.begin(), ClusterBox{runBegin, x, x});
  }
  for (std::size_t k = 0; k < joined.size(); ++k) {
    // A box owns the code points up to the next box, or to the end of the run. More than one
    // grapheme in it means a ligature, whose width is shared out below.
    const std::size_t from = joined[k].cp, to = k + 1 < joined.size() ? joined[k + 1].cp : runEnd;
    std::vector<std::size_t> gs;
    for (std::size_t i = from; i < to; ++i)
      if (starts[i] || i == runBegin) gs.push_back(i);
    const auto m = static_cast<std::int64_t>(gs.size());
    const std::int64_t l = joined[k].left, w = joined[k].right - joined[k].left;
    for (std::int64_t j = 0; j < m; ++j) {
      Line::Grapheme g;
      g.begin = d.offsets[gs[static_cast<std::size_t>(j)]];
      g.end = d.offsets[j + 1 < m ? gs[static_cast<std::size_t>(j + 1)] : to];
      g.rtl = rtl;
      // Both edges come from the same formula, so neighbours meet without a gap and the rounding
      // adds up to the full width: 100 among three gives 0 to 33, 33 to 66 and 66 to 100.
      const std::int64_t a = l + w * j / m, b = l + w * (j + 1) / m;
      // Right to left the shares are mirrored within the box, since the first grapheme stands
      // rightmost: in the same example it covers 67 to 100.
      g.left = rtl ? l + w - (b - l) : a;
      g.right = rtl ? l + w - (a - l) : b;
      parts.graphemes.push_back(g);
    }
  }
}

}  // namespace gfx::text::detail
