// The text analysis without a shaping engine, for the Windows build: one glyph per character
// from the font (whose system finds its own fallbacks), left to right, words and line breaks
// at spaces and punctuation, combining marks kept with their letter. Text that needs shaping
// or reordering goes to the system's engine (analysis_uniscribe.cpp) instead.
#include <algorithm>
#include <climits>

#include "vcl/gfx/text/analysis_internal.h"

namespace gfx::text::detail {

bool isMark(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0483 && c <= 0x0489) || (c >= 0x0591 && c <= 0x05BD) ||
         (c >= 0x0610 && c <= 0x061A) || (c >= 0x064B && c <= 0x065F) || (c >= 0x0900 && c <= 0x0903) ||
         (c >= 0x093A && c <= 0x094F) || (c >= 0x0E31 && c <= 0x0E3A && c != 0x0E32 && c != 0x0E33) ||
         (c >= 0x0E47 && c <= 0x0E4E) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
         (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

bool isWordChar(char32_t c) {
  if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
  return !(c >= 0x2000 && c <= 0x206F) && c != 0xA0 && c != 0x3000 && !(c >= 0x3001 && c <= 0x3003);
}

Line::Parts analyseBasic(const Font& font, std::string_view utf8, Options options) {
  Line::Parts parts;
  const Decoded d = decode(utf8);
  const std::size_t n = d.cps.size();
  const std::vector<bool> starts = graphemeStarts(d.cps);
  parts.rtl = options.direction == Direction::RightToLeft;
  std::vector<ClusterBox> boxes;
  std::int64_t pen = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const GlyphMask& g = font.glyph(d.cps[i]);
    Line::Glyph gl;
    gl.index = static_cast<std::uint32_t>(d.cps[i]);
    gl.face = font.primaryFace();
    gl.x = pen;
    gl.cluster = d.offsets[i];
    gl.advance = g.advance * 64;
    parts.glyphs.push_back(gl);
    boxes.push_back(ClusterBox{i, pen, pen + static_cast<std::int64_t>(g.advance) * 64});
    pen += static_cast<std::int64_t>(g.advance) * 64;
  }
  addGraphemes(parts, d, starts, 0, n, false, std::move(boxes));
  if (n > 0) {
    Line::Run run;
    run.end = utf8.size();
    run.face = font.primaryFace();
    run.endGlyph = parts.glyphs.size();
    run.span = Span{0, static_cast<int>(std::min<std::int64_t>((pen + 32) >> 6, INT_MAX))};
    parts.runs.push_back(run);
  }
  parts.advance = pen;
  std::vector<bool> bounds(n, false);
  for (std::size_t i = 1; i < n; ++i) bounds[i] = isWordChar(d.cps[i]) != isWordChar(d.cps[i - 1]);
  setWords(parts, d, bounds, starts);
  return parts;
}

std::vector<BreakPoint> breakPoints(std::string_view utf8) {
  const Decoded d = decode(utf8);
  std::vector<BreakPoint> out;
  for (std::size_t i = 0; i + 1 < d.cps.size(); ++i) {
    const char32_t c = d.cps[i], next = d.cps[i + 1];
    if (c == '\n' || (c == '\r' && next != '\n')) out.push_back(BreakPoint{d.offsets[i + 1], true});
    else if ((c == ' ' || c == '\t' || c == '-') && next != ' ' && next != '\t') out.push_back(BreakPoint{d.offsets[i + 1], false});
  }
  return out;
}

}  // namespace gfx::text::detail
