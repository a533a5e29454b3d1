// The text analysis with HarfBuzz (shaping, scripts, character classes), FriBidi (the
// bidirectional algorithm) and libunibreak (word and line boundaries). No type of theirs
// leaves this file.
#include <fribidi.h>
#include <hb.h>
#include <linebreak.h>
#include <wordbreak.h>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <utility>

#include "vcl/gfx/text/analysis_internal.h"

namespace gfx::text::detail {

namespace {

hb_unicode_funcs_t* unicode() {
  static hb_unicode_funcs_t* funcs = hb_unicode_funcs_get_default();
  return funcs;
}

// One HarfBuzz font per face and size, made from the face's file; kept for the process.
class HbFonts {
 public:
  ~HbFonts() {
    for (auto& [k, f] : fonts_)
      if (f) hb_font_destroy(f);
  }
  hb_font_t* get(int face, int pixels) {
    auto it = fonts_.find({face, pixels});
    if (it != fonts_.end()) return it->second;
    hb_font_t* font = nullptr;
    const Font::FaceFile file = Font::faceFileOf(face);
    if (!file.file.empty()) {
      hb_blob_t* blob = hb_blob_create_from_file_or_fail(file.file.c_str());
      if (blob) {
        hb_face_t* f = hb_face_create(blob, static_cast<unsigned>(file.index));
        hb_blob_destroy(blob);
        if (hb_face_get_glyph_count(f) > 0) {
          font = hb_font_create(f);
          hb_font_set_scale(font, pixels * 64, pixels * 64);
          hb_font_set_ppem(font, static_cast<unsigned>(pixels), static_cast<unsigned>(pixels));
        }
        hb_face_destroy(f);
      }
    }
    fonts_.emplace(std::make_pair(face, pixels), font);
    return font;
  }

 private:
  std::map<std::pair<int, int>, hb_font_t*> fonts_;
};

HbFonts& hbFonts() {
  static HbFonts fonts;
  return fonts;
}

bool neutralScript(hb_script_t s) { return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN; }

// Scripts drawn glyph by glyph with their own advances unless kerning is asked for.
bool simpleScript(hb_script_t s) {
  switch (s) {
    case HB_SCRIPT_LATIN: case HB_SCRIPT_GREEK: case HB_SCRIPT_CYRILLIC: case HB_SCRIPT_COMMON:
    case HB_SCRIPT_INHERITED: case HB_SCRIPT_UNKNOWN: case HB_SCRIPT_HAN: case HB_SCRIPT_HIRAGANA:
    case HB_SCRIPT_KATAKANA: case HB_SCRIPT_BOPOMOFO: case HB_SCRIPT_HANGUL: case HB_SCRIPT_ARMENIAN:
    case HB_SCRIPT_GEORGIAN:
      return true;
    default:
      return false;
  }
}

// Each code point's script, with common and inherited ones (spaces, digits, marks) taking the
// script of the text before them, or after them at the start.
std::vector<hb_script_t> scripts(const std::vector<char32_t>& cps) {
  std::vector<hb_script_t> out(cps.size(), HB_SCRIPT_COMMON);
  hb_script_t last = HB_SCRIPT_COMMON;
  std::size_t firstReal = cps.size();
  for (std::size_t i = 0; i < cps.size(); ++i) {
    const hb_script_t s = hb_unicode_script(unicode(), cps[i]);
    if (!neutralScript(s)) {
      last = s;
      if (firstReal == cps.size()) firstReal = i;
    }
    out[i] = neutralScript(s) ? last : s;
  }
  for (std::size_t i = 0; i < firstReal && firstReal < cps.size(); ++i) out[i] = out[firstReal];
  return out;
}

// The embedding level of each code point (rules up to L1 of the bidirectional algorithm), in
// pieces of bounded length; rtl: the resolved paragraph direction.
std::vector<FriBidiLevel> levels(const std::vector<char32_t>& cps, Direction dir, bool& rtl) {
  const std::size_t n = cps.size();
  std::vector<FriBidiCharType> types(n);
  std::vector<FriBidiBracketType> brackets(n);
  std::vector<FriBidiLevel> lv(n, 0);
  static_assert(sizeof(FriBidiChar) == sizeof(char32_t));
  const auto* chars = reinterpret_cast<const FriBidiChar*>(cps.data());
  fribidi_get_bidi_types(chars, static_cast<FriBidiStrIndex>(n), types.data());
  fribidi_get_bracket_types(chars, static_cast<FriBidiStrIndex>(n), types.data(), brackets.data());
  FriBidiParType base = dir == Direction::RightToLeft ? FRIBIDI_PAR_RTL
                        : dir == Direction::LeftToRight ? FRIBIDI_PAR_LTR : FRIBIDI_PAR_ON;
  if (base == FRIBIDI_PAR_ON) {
    base = FRIBIDI_PAR_LTR;
    for (std::size_t i = 0; i < n; ++i) {
      if (FRIBIDI_IS_LETTER(types[i])) {
        base = FRIBIDI_IS_RTL(types[i]) ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
        break;
      }
    }
  }
  rtl = base == FRIBIDI_PAR_RTL;
  constexpr std::size_t kPiece = 65536;
  for (std::size_t from = 0; from < n;) {
    std::size_t to = std::min(n, from + kPiece);
    if (to < n)  // cut after a space where one is near
      for (std::size_t k = to; k > to - 256; --k)
        if (types[k - 1] == FRIBIDI_TYPE_WS) {
          to = k;
          break;
        }
    FriBidiParType pbase = base;
    if (fribidi_get_par_embedding_levels_ex(types.data() + from, brackets.data() + from,
                                            static_cast<FriBidiStrIndex>(to - from), &pbase, lv.data() + from) == 0)
      std::fill(lv.begin() + static_cast<std::ptrdiff_t>(from), lv.begin() + static_cast<std::ptrdiff_t>(to),
                static_cast<FriBidiLevel>(rtl ? 1 : 0));
    from = to;
  }
  // L1: separators, and the white space before them and at the end of the line, take the
  // paragraph's level.
  const auto blank = [&](std::size_t i) {
    const FriBidiCharType t = types[i];
    return t == FRIBIDI_TYPE_WS || t == FRIBIDI_TYPE_BN || FRIBIDI_IS_EXPLICIT_OR_BN(t) || FRIBIDI_IS_ISOLATE(t);
  };
  bool trailing = true;
  for (std::size_t i = n; i-- > 0;) {
    const bool separator = types[i] == FRIBIDI_TYPE_SS || types[i] == FRIBIDI_TYPE_BS;
    if (separator) trailing = true;
    if (separator || (trailing && blank(i))) lv[i] = rtl ? 1 : 0;
    else trailing = false;
  }
  return lv;
}

struct LogicalRun {
  std::size_t begin = 0, end = 0;  // code points
  int level = 0;
  int face = 0;
  hb_script_t script = HB_SCRIPT_COMMON;
};

// Runs of one level, script and face, split only where graphemes start and at most kMaxRun
// long.
std::vector<LogicalRun> itemize(const Font& font, const Decoded& d, const std::vector<bool>& starts,
                                const std::vector<FriBidiLevel>& lv, const std::vector<hb_script_t>& sc) {
  std::vector<LogicalRun> runs;
  const std::size_t n = d.cps.size();
  int prevFace = -1;
  for (std::size_t g = 0; g < n;) {
    std::size_t e = g + 1;
    while (e < n && !starts[e]) ++e;
    // A grapheme of spaces, digits or punctuation stays in the face before it when that face
    // has it, so that a word in a fallback face keeps its spaces.
    int face = -1;
    const hb_script_t own = hb_unicode_script(unicode(), d.cps[g]);
    if (neutralScript(own) && prevFace >= 0) {
      bool all = true;
      for (std::size_t i = g; i < e && all; ++i) all = font.faceHas(prevFace, d.cps[i]);
      if (all) face = prevFace;
    }
    if (face < 0) face = font.faceFor(d.cps[g]);
    prevFace = face;
    const int level = lv[g];
    // A long run is cut, after a space when one comes in its second half. A grapheme that
    // starts with a mark was cut from a longer one: its marks are shaped apart, so that
    // positioning a hundred thousand marks on one letter costs no more than on many.
    const std::size_t length = runs.empty() ? 0 : e - runs.back().begin;
    const bool cut = length > kMaxRun || (length > kMaxRun / 2 && d.cps[g] == ' ') || isMark(d.cps[g]);
    if (runs.empty() || runs.back().level != level || runs.back().face != face || runs.back().script != sc[g] || cut)
      runs.push_back(LogicalRun{g, e, level, face, sc[g]});
    else
      runs.back().end = e;
    g = e;
  }
  return runs;
}

// Rule L2: the runs in visual order.
std::vector<std::size_t> visualOrder(const std::vector<LogicalRun>& runs) {
  std::vector<std::size_t> order(runs.size());
  int maxLevel = 0, minOdd = INT_MAX;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    order[i] = i;
    maxLevel = std::max(maxLevel, runs[i].level);
    if (runs[i].level & 1) minOdd = std::min(minOdd, runs[i].level);
  }
  for (int level = maxLevel; level >= minOdd && level > 0; --level) {
    for (std::size_t i = 0; i < order.size();) {
      if (runs[order[i]].level < level) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < order.size() && runs[order[j]].level >= level) ++j;
      std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i), order.begin() + static_cast<std::ptrdiff_t>(j));
      i = j;
    }
  }
  return order;
}

// Shapes one run at pen (1/64 pixel), appending its glyphs; returns the pen after it.
std::int64_t shapeRun(const Font& font, const Options& options, const Decoded& d, const std::vector<char32_t>& shapeCps,
                      const std::vector<bool>& starts, const LogicalRun& run, std::int64_t pen, Line::Parts& parts) {
  const bool rtl = run.level & 1;
  const bool plain = simpleScript(run.script) && !options.kerning;
  std::vector<ClusterBox> boxes;
  hb_font_t* hb = hbFonts().get(run.face, font.emPixels());
  if (hb) {
    static hb_buffer_t* buf = hb_buffer_create();
    hb_buffer_reset(buf);
    hb_buffer_add_codepoints(buf, reinterpret_cast<const hb_codepoint_t*>(shapeCps.data()),
                             static_cast<int>(shapeCps.size()), static_cast<unsigned>(run.begin),
                             static_cast<int>(run.end - run.begin));
    hb_buffer_set_direction(buf, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buf, run.script);
    hb_buffer_set_language(buf, hb_language_get_default());
    hb_buffer_set_cluster_level(buf, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_GRAPHEMES);
    hb_buffer_set_flags(buf, static_cast<hb_buffer_flags_t>((run.begin == 0 ? HB_BUFFER_FLAG_BOT : 0) |
                                                            (run.end == d.cps.size() ? HB_BUFFER_FLAG_EOT : 0)));
    static const hb_feature_t plainFeatures[] = {
        {HB_TAG('k', 'e', 'r', 'n'), 0, 0, UINT_MAX},
        {HB_TAG('l', 'i', 'g', 'a'), 0, 0, UINT_MAX},
        {HB_TAG('c', 'l', 'i', 'g'), 0, 0, UINT_MAX},
    };
    hb_shape(hb, buf, plain ? plainFeatures : nullptr, plain ? 3u : 0u);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
    for (unsigned i = 0; i < count; ++i) {
      // Each glyph's own (hinted) advance, as the glyph is drawn, and what the face's
      // positioning adds to it: nothing in the classic look.
      std::int64_t adv = pos[i].x_advance, adjust = 0;
      if (adv != 0) {
        adjust = adv - hb_font_get_glyph_h_advance(hb, info[i].codepoint);
        adv = static_cast<std::int64_t>(font.glyphOf(run.face, info[i].codepoint).advance) * 64 + adjust;
      }
      Line::Glyph g;
      g.index = info[i].codepoint;
      g.face = run.face;
      g.x = pen + pos[i].x_offset;
      g.y = pos[i].y_offset;
      g.offset = pos[i].x_offset;
      g.advance = static_cast<std::int32_t>(adv);
      g.adjust = static_cast<std::int32_t>(adjust);
      g.cluster = d.offsets[info[i].cluster];
      parts.glyphs.push_back(g);
      boxes.push_back(ClusterBox{info[i].cluster, pen, pen + adv});
      pen += adv;
    }
  }
  addGraphemes(parts, d, starts, run.begin, run.end, rtl, std::move(boxes));
  return pen;
}

// The text as libunibreak is given it: its version in Debian 12 aborts on U+FFFF and on
// regional indicators (flags), so those stand in as U+FFFD and as letters (which, like a flag's
// two halves, do not break apart).
std::vector<char32_t> forUnibreak(const std::vector<char32_t>& cps) {
  std::vector<char32_t> out(cps);
  for (char32_t& c : out) {
    if (c == 0xFFFF) c = 0xFFFD;
    else if (c >= 0x1F1E6 && c <= 0x1F1FF) c = 'A';
  }
  return out;
}

}  // namespace

bool isMark(char32_t cp) {
  const hb_unicode_general_category_t c = hb_unicode_general_category(unicode(), cp);
  return c == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK || c == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
         c == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

bool isWordChar(char32_t cp) {
  switch (hb_unicode_general_category(unicode(), cp)) {
    case HB_UNICODE_GENERAL_CATEGORY_LOWERCASE_LETTER: case HB_UNICODE_GENERAL_CATEGORY_UPPERCASE_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_TITLECASE_LETTER: case HB_UNICODE_GENERAL_CATEGORY_MODIFIER_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_OTHER_LETTER: case HB_UNICODE_GENERAL_CATEGORY_DECIMAL_NUMBER:
    case HB_UNICODE_GENERAL_CATEGORY_LETTER_NUMBER: case HB_UNICODE_GENERAL_CATEGORY_OTHER_NUMBER:
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK: case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
      return true;
    default:
      return cp >= 0x1F000 && cp <= 0x1FAFF;  // emoji count as words
  }
}

Line::Parts analyse(const Font& font, std::string_view utf8, Options options) {
  Line::Parts parts;
  Decoded d = decode(utf8);
  const std::size_t n = d.cps.size();
  const std::vector<bool> starts = graphemeStarts(d.cps);
  // Word boundaries first, and the runs in a scope of their own, so that what they need is
  // freed before shaping (a long line costs its size a few times over, not many).
  {
    std::vector<bool> bounds(n, false);
    if (n > 0) {
      static const bool ready = (init_wordbreak(), true);
      (void)ready;
      std::vector<char> brks(n);
      const std::vector<char32_t> cps = forUnibreak(d.cps);
      set_wordbreaks_utf32(reinterpret_cast<const utf32_t*>(cps.data()), n, "", brks.data());
      for (std::size_t i = 0; i + 1 < n; ++i) bounds[i + 1] = brks[i] == WORDBREAK_BREAK;
    }
    setWords(parts, d, bounds, starts);
  }
  std::vector<LogicalRun> runs;
  {
    std::vector<FriBidiLevel> lv = levels(d.cps, options.direction, parts.rtl);
    // A grapheme keeps the level of its first character (marks already do).
    for (std::size_t i = 1; i < n; ++i)
      if (!starts[i]) lv[i] = lv[i - 1];
    runs = itemize(font, d, starts, lv, scripts(d.cps));
  }
  parts.graphemes.reserve(static_cast<std::size_t>(std::count(starts.begin(), starts.end(), true)));
  // Control characters are shaped as invisible zero-width ones.
  for (char32_t& c : d.cps)
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) c = 0x200B;
  std::int64_t pen = 0;
  for (std::size_t r : visualOrder(runs)) {
    const LogicalRun& run = runs[r];
    const std::int64_t left = pen;
    const std::size_t firstGlyph = parts.glyphs.size();
    pen = shapeRun(font, options, d, d.cps, starts, run, pen, parts);
    Line::Run out;
    out.left = left;
    out.firstGlyph = firstGlyph;
    out.endGlyph = parts.glyphs.size();
    out.plain = simpleScript(run.script) && !options.kerning;
    out.begin = d.offsets[run.begin];
    out.end = d.offsets[run.end];
    out.level = run.level;
    out.face = run.face;
    out.span = Span{static_cast<int>(std::min<std::int64_t>((left + 32) >> 6, INT_MAX)),
                    static_cast<int>(std::min<std::int64_t>((pen + 32) >> 6, INT_MAX))};
    parts.runs.push_back(out);
  }
  parts.advance = pen;
  std::sort(parts.graphemes.begin(), parts.graphemes.end(),
            [](const Line::Grapheme& a, const Line::Grapheme& b) { return a.begin < b.begin; });
  return parts;
}

std::vector<BreakPoint> breakPoints(std::string_view utf8) {
  const Decoded d = decode(utf8);
  const std::size_t n = d.cps.size();
  std::vector<BreakPoint> out;
  if (n == 0) return out;
  static const bool ready = (init_linebreak(), true);
  (void)ready;
  std::vector<char> brks(n);
  const std::vector<char32_t> cps = forUnibreak(d.cps);
  set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(cps.data()), n, "", brks.data());
  const std::vector<bool> starts = graphemeStarts(d.cps);
  for (std::size_t i = 0; i + 1 < n; ++i) {
    if (!starts[i + 1]) continue;
    if (brks[i] == LINEBREAK_MUSTBREAK) out.push_back(BreakPoint{d.offsets[i + 1], true});
    else if (brks[i] == LINEBREAK_ALLOWBREAK) out.push_back(BreakPoint{d.offsets[i + 1], false});
  }
  return out;
}

}  // namespace gfx::text::detail
