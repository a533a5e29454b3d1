// The text analysis on Windows through the system's shaping engine (Uniscribe): items of one
// script and direction (ScriptItemize), put in visual order (ScriptLayout), shaped and placed
// (ScriptShape, ScriptPlace). Text that needs none of it (Latin, Greek, Cyrillic, CJK) and
// text the face cannot shape go the basic way, one glyph per character with GDI's own
// fallback faces, as before. No Windows type leaves this file.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <usp10.h>

#include <algorithm>
#include <climits>
#include <map>

#include "vcl/gfx/font_internal.h"
#include "vcl/gfx/text/analysis_internal.h"

namespace gfx::text::detail {

namespace {

// Scripts that read right to left or shape their letters, and the direction controls.
bool needsShaping(char32_t c) {
  return (c >= 0x0590 && c <= 0x08FF) || (c >= 0x0900 && c <= 0x0DFF) || (c >= 0x0E00 && c <= 0x0FFF) ||
         (c >= 0x1000 && c <= 0x109F) || (c >= 0x1780 && c <= 0x18AF) || (c >= 0xFB1D && c <= 0xFDFF) ||
         (c >= 0xFE70 && c <= 0xFEFF) || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

// These are coarse block ranges. ASCII digits, spaces and common punctuation fall in neither test,
// so they leave the direction to a later letter.
bool strongRtl(char32_t c) { return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF); }
bool strongLtr(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c < 0x590) || (c >= 0x0900 && c < 0x2000) ||
         (c >= 0x3040 && c < 0xFB1D);
}

SCRIPT_CACHE& cacheOf(const Font& font) {
  static std::map<const Font*, SCRIPT_CACHE> caches;
  return caches[&font];  // one per font, for the process
}

}  // namespace

// Runs are built from left to right on screen with one pen, while each keeps its text offsets in
// reading order. When a Uniscribe call fails, the partly filled parts are dropped and analyseBasic
// lays out the whole line, so the two ways are not mixed in one line.
Line::Parts analyse(const Font& font, std::string_view utf8, Options options) {
  const Decoded d = decode(utf8);
  const std::size_t n = d.cps.size();
  HDC dc = static_cast<HDC>(gfx::detail::gdiContext(font));
  // One character that needs shaping sends the whole line through Uniscribe. The cap of 2^20 code
  // points keeps the int arithmetic below in range: at two units each that is 2^21 units, and the
  // glyph buffer sizes derived from it still fit.
  if (!dc || n == 0 || n > (1u << 20) || std::none_of(d.cps.begin(), d.cps.end(), needsShaping))
    return analyseBasic(font, utf8, options);
  // UTF-16, with the code point of each unit.
  std::vector<wchar_t> w;
  // Uniscribe counts in UTF-16 units, the rest of the engine in code points. This maps the one to
  // the other: for U+05D0 U+1F600 it holds 0, 1, 1 and then the end entry 2.
  std::vector<std::size_t> unitCp;
  for (std::size_t i = 0; i < n; ++i) {
    // A control character becomes a zero width space instead of being removed, so unit, code point
    // and byte positions stay in step.
    char32_t c = d.cps[i] < 0x20 || d.cps[i] == 0x7F ? 0x200B : d.cps[i];
    if (c >= 0x10000) {
      // Surrogate pair, for example U+1F600: 0xF600 remains, its upper bits 0x3D give D83D and its
      // lower ten bits 0x200 give DE00.
      c -= 0x10000;
      w.push_back(static_cast<wchar_t>(0xD800 + (c >> 10)));
      w.push_back(static_cast<wchar_t>(0xDC00 + (c & 0x3FF)));
      // First unit of the pair; the push after the branches adds the second, with the same code
      // point.
      unitCp.push_back(i);
    } else {
      w.push_back(static_cast<wchar_t>(c));
    }
    unitCp.push_back(i);
  }
  // The end entry lets a run that reaches the end of the text look up its end, where d.offsets
  // holds the text's size.
  unitCp.push_back(n);
  const int units = static_cast<int>(w.size());
  Line::Parts parts;
  parts.rtl = options.direction == Direction::RightToLeft;
  // The first strong character decides. Without one, parts.rtl keeps the false it got above, which
  // is left to right.
  if (options.direction == Direction::Auto)
    for (char32_t c : d.cps)
      if (strongRtl(c) || strongLtr(c)) {
        parts.rtl = strongRtl(c);
        break;
      }
  SCRIPT_CONTROL control{};
  SCRIPT_STATE state{};
  // Embedding level 1 makes the paragraph right to left, 0 left to right; ScriptItemize raises the
  // levels of the items from there.
  state.uBidiLevel = parts.rtl ? 1 : 0;
  // ScriptItemize may write one terminal item beyond the maximum it is told, here units + 1, hence
  // the room for units + 2.
  std::vector<SCRIPT_ITEM> items(static_cast<std::size_t>(units) + 2);
  int count = 0;
  if (ScriptItemize(w.data(), units, units + 1, &control, &state, items.data(), &count) != S_OK || count <= 0)
    return analyseBasic(font, utf8, options);
  std::vector<BYTE> levels(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) levels[static_cast<std::size_t>(k)] = static_cast<BYTE>(items[static_cast<std::size_t>(k)].a.s.uBidiLevel);
  // Entry v is the logical index of the item that stands v-th from the left.
  std::vector<int> visualToLogical(static_cast<std::size_t>(count));
  if (ScriptLayout(count, levels.data(), visualToLogical.data(), nullptr) != S_OK) return analyseBasic(font, utf8, options);
  const std::vector<bool> starts = graphemeStarts(d.cps);
  SCRIPT_CACHE& cache = cacheOf(font);
  SCRIPT_FONTPROPERTIES props{};
  // Uniscribe requires the structure's size to be filled in before the call.
  props.cBytes = sizeof props;
  if (ScriptGetFontProperties(dc, &cache, &props) != S_OK) return analyseBasic(font, utf8, options);
  std::int64_t pen = 0;
  for (int v = 0; v < count; ++v) {
    SCRIPT_ITEM& item = items[static_cast<std::size_t>(visualToLogical[static_cast<std::size_t>(v)])];
    // An item stores only its start, so its end is the start of the next item in logical order,
    // not in visual order. The last one reads the terminal item, which stands at units.
    const int b = item.iCharPos, e = (&item + 1)->iCharPos, len = e - b;
    const bool rtl = item.a.fRTL;
    int maxGlyphs = len * 3 / 2 + 16, glyphCount = 0;
    std::vector<WORD> glyphs, clusters(static_cast<std::size_t>(len));
    std::vector<SCRIPT_VISATTR> attrs;
    HRESULT hr = E_OUTOFMEMORY;
    // The number of glyphs is not known beforehand. E_OUTOFMEMORY means the buffer was too small,
    // so it doubles: an item of 10 units tries 31, 62, 124 and 248 glyphs. Another error ends the
    // loop at once.
    for (int tries = 0; tries < 4 && hr == E_OUTOFMEMORY; ++tries, maxGlyphs *= 2) {
      glyphs.resize(static_cast<std::size_t>(maxGlyphs));
      attrs.resize(static_cast<std::size_t>(maxGlyphs));
      hr = ScriptShape(dc, &cache, w.data() + b, len, maxGlyphs, &item.a, glyphs.data(), clusters.data(), attrs.data(),
                       &glyphCount);
    }
    if (hr != S_OK) return analyseBasic(font, utf8, options);
    // A glyph the face does not have: GDI's per-character fallback faces draw it better.
    for (int g = 0; g < glyphCount; ++g)
      if (glyphs[static_cast<std::size_t>(g)] == props.wgDefault && w[static_cast<std::size_t>(b)] != 0x200B)
        return analyseBasic(font, utf8, options);
    std::vector<int> advances(static_cast<std::size_t>(glyphCount));
    std::vector<GOFFSET> offsets(static_cast<std::size_t>(glyphCount));
    ABC abc{};
    if (ScriptPlace(dc, &cache, glyphs.data(), glyphCount, attrs.data(), &item.a, advances.data(), offsets.data(), &abc) != S_OK)
      return analyseBasic(font, utf8, options);
    // The first character of each glyph's cluster.
    std::vector<int> glyphChar(static_cast<std::size_t>(glyphCount), 0);
    // clusters gives for each unit the first glyph of its cluster, and units with the same value
    // form one cluster. Left to right, values 0, 0, 2 with three glyphs give glyphs 0 and 1 to
    // unit 0 and glyph 2 to unit 2.
    for (int c = 0; c < len;) {
      int next = c + 1;
      while (next < len && clusters[static_cast<std::size_t>(next)] == clusters[static_cast<std::size_t>(c)]) ++next;
      const int g0 = clusters[static_cast<std::size_t>(c)];
      // In a right-to-left item the glyphs are in visual order, so the values fall and the last
      // cluster ends at -1. Values 2, 0, 0 with three glyphs give glyphs 2 and 1 to unit 0 and
      // glyph 0 to unit 1.
      const int g1 = next < len ? clusters[static_cast<std::size_t>(next)] : (rtl ? -1 : glyphCount);
      for (int g = std::min(g0, g1 + (rtl ? 1 : 0)); g < std::max(g0 + (rtl ? 1 : 0), g1); ++g)
        if (g >= 0 && g < glyphCount) glyphChar[static_cast<std::size_t>(g)] = c;
      c = next;
    }
    Line::Run run;
    run.begin = d.offsets[unitCp[static_cast<std::size_t>(b)]];
    run.end = d.offsets[unitCp[static_cast<std::size_t>(e)]];
    run.level = item.a.s.uBidiLevel;
    run.face = gfx::detail::kGdiGlyphIndices;
    run.left = pen;
    run.firstGlyph = parts.glyphs.size();
    run.plain = false;
    std::vector<ClusterBox> boxes;
    for (int g = 0; g < glyphCount; ++g) {
      const std::size_t gi = static_cast<std::size_t>(g);
      const std::size_t cp = unitCp[static_cast<std::size_t>(b + glyphChar[gi])];
      Line::Glyph gl;
      gl.index = glyphs[gi];
      gl.face = gfx::detail::kGdiGlyphIndices;
      // GDI reports whole pixels; times 64 turns them into the engine's 1/64 pixel.
      gl.offset = offsets[gi].du * 64;
      gl.x = pen + gl.offset;
      gl.y = offsets[gi].dv * 64;
      gl.advance = advances[gi] * 64;
      gl.adjust = 0;
      gl.cluster = d.offsets[cp];
      parts.glyphs.push_back(gl);
      // The box follows the pen and leaves out the glyph's offset, so a shifted mark does not move
      // the caret or the selection edges.
      boxes.push_back(ClusterBox{cp, pen, pen + gl.advance});
      pen += gl.advance;
    }
    run.endGlyph = parts.glyphs.size();
    // Adding 32 before the shift rounds to the nearest pixel: 100/64 gives 132 >> 6 = 2.
    run.span = Span{static_cast<int>(std::min<std::int64_t>((run.left + 32) >> 6, INT_MAX)),
                    static_cast<int>(std::min<std::int64_t>((pen + 32) >> 6, INT_MAX))};
    parts.runs.push_back(run);
    addGraphemes(parts, d, starts, unitCp[static_cast<std::size_t>(b)], unitCp[static_cast<std::size_t>(e)], rtl,
                 std::move(boxes));
  }
  parts.advance = pen;
  // The runs were visited in visual order, but the line keeps its graphemes in logical order.
  std::sort(parts.graphemes.begin(), parts.graphemes.end(),
            [](const Line::Grapheme& a, const Line::Grapheme& b) { return a.begin < b.begin; });
  std::vector<bool> bounds(n, false);
  // A boundary lies wherever word characters meet other ones. Entry 0 stays false because setWords
  // puts in the start of the text itself.
  for (std::size_t i = 1; i < n; ++i) bounds[i] = isWordChar(d.cps[i]) != isWordChar(d.cps[i - 1]);
  setWords(parts, d, bounds, starts);
  return parts;
}

}  // namespace gfx::text::detail
