// A shaped line's geometry: caret stops and their x, hit testing, range spans, words; and the
// cache of lines.
#include <algorithm>
#include <climits>
#include <unordered_map>

#include "vcl/gfx/text/analysis_internal.h"
#include "vcl/gfx/text/cache.h"

namespace gfx::text {

namespace {

// Converts 64ths of a pixel to the nearest whole pixel, halves going up: 96 gives 2 and -32 gives
// 0. Clamping before the narrowing cast makes a huge width saturate rather than wrap.
int toPixels(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>((v + 32) >> 6, INT_MIN, INT_MAX)); }

// ---- the cache ----
struct Key {
  const Font* font;
  Options options;
  std::string_view text;
  friend bool operator==(const Key&, const Key&) = default;
};
// Every field mixed in here is also compared by Key's ==, so equal keys hash alike, as the map
// requires.
struct KeyHash {
  std::size_t operator()(const Key& k) const {
    std::size_t h = std::hash<std::string_view>{}(k.text);
    h ^= std::hash<const void*>{}(k.font) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h ^ (static_cast<std::size_t>(k.options.direction) * 31 + (k.options.kerning ? 7 : 0));
  }
};

constexpr std::size_t kCachedTextMax = 4096;     // bytes of one line
constexpr std::size_t kCacheLines = 4096;
constexpr std::size_t kCacheBytes = 512 * 1024;  // of text in all, so at most some 50 MB of lines

struct Cache {
  bool enabled = true;
  // The key's text views the cached line's own copy.
  std::unordered_map<Key, std::shared_ptr<const Line>, KeyHash> lines;
  std::size_t bytes = 0;  // of the texts held
};
Cache& cache() {
  static Cache c;
  return c;
}

}  // namespace

void setLineCacheEnabled(bool on) {
  cache().enabled = on;
  if (!on) clearLineCache();
}
bool lineCacheEnabled() { return cache().enabled; }
// Lines that callers still hold stay alive, because the map only shares ownership. The byte count
// must go back to 0 with the map, as make judges fullness by both.
void clearLineCache() {
  cache().lines.clear();
  cache().bytes = 0;
}
std::size_t lineCacheSize() { return cache().lines.size(); }

// Shapes each cached text again past the cache, so the map isn't changed while it is being walked.
// An empty result means that all lines agree.
std::vector<std::string> checkLineCache() {
  std::vector<std::string> out;
  for (const auto& [key, line] : cache().lines) {
    const auto fresh = Line::makeUncached(*key.font, key.text, key.options);
    if (!fresh->equal(*line)) out.push_back("shaped line '" + std::string(key.text.substr(0, 40)) + "' differs from its recomputation");
  }
  return out;
}

std::shared_ptr<const Line> Line::makeUncached(const Font& font, std::string_view utf8, Options options) {
  Parts parts = detail::analyse(font, utf8, options);
  parts.text.assign(utf8);
  parts.options = options;
  parts.font = Font::get(font.key());
  return std::make_shared<const Line>(std::move(parts));
}

std::shared_ptr<const Line> Line::make(const Font& font, std::string_view utf8, Options options) {
  Cache& c = cache();
  if (!c.enabled || utf8.size() > kCachedTextMax) return makeUncached(font, utf8, options);
  auto it = c.lines.find(Key{&font, options, utf8});
  if (it != c.lines.end()) return it->second;
  // A full cache is emptied whole instead of evicting single lines. With 524,000 bytes held, a
  // 400-byte text would pass the 524,288 limit, so everything goes first; a text within
  // kCachedTextMax then fits.
  if (c.lines.size() >= kCacheLines || c.bytes + utf8.size() > kCacheBytes) clearLineCache();
  auto line = makeUncached(font, utf8, options);
  // The key is rebuilt on line->text(): one that viewed the caller's utf8 would dangle as soon as
  // that buffer went away.
  c.lines.emplace(Key{&font, options, line->text()}, line);
  c.bytes += utf8.size();
  return line;
}

Line::Line(Parts&& p)
    : text_(std::move(p.text)),
      options_(p.options),
      font_(std::move(p.font)),
      advance_(toPixels(p.advance)),
      rtl_(p.rtl),
      graphemes_(std::move(p.graphemes)),
      wordBounds_(std::move(p.wordBounds)),
      wordIsWord_(std::move(p.wordIsWord)),
      glyphs_(std::move(p.glyphs)),
      runs_(std::move(p.runs)) {
  stops_.reserve(graphemes_.size() + 1);
  widthBefore_.reserve(graphemes_.size() + 1);
  // widthBefore_[i] is the width of all graphemes ahead of i in text order. Widths 640, 320 and
  // 640 give 0, 640, 960 and 1600.
  std::int64_t sum = 0;
  for (const Grapheme& g : graphemes_) {
    stops_.push_back(g.begin);
    widthBefore_.push_back(sum);
    sum += g.right - g.left;
  }
  // The text's end is a stop too, so both arrays hold one entry more than graphemes_ and are not
  // empty even for an empty line.
  stops_.push_back(text_.size());
  widthBefore_.push_back(sum);
}

// Subtracts two running sums and rounds once, at the end: with sums 0, 640, 960 and 1600,
// graphemes 1 and 2 give 960, or 15 pixels.
int Line::rangeWidth(std::size_t from, std::size_t to) const {
  if (from > to) std::swap(from, to);
  return toPixels(widthBefore_[graphemeAt(stopAtOrBefore(to))] - widthBefore_[graphemeAt(stopAtOrBefore(from))]);
}

bool Line::equal(const Line& o) const {
  const auto sameGlyph = [](const Glyph& a, const Glyph& b) {
    return a.index == b.index && a.face == b.face && a.x == b.x && a.y == b.y && a.offset == b.offset &&
           a.advance == b.advance && a.adjust == b.adjust && a.cluster == b.cluster;
  };
  const auto sameRun = [](const Run& a, const Run& b) {
    return a.begin == b.begin && a.end == b.end && a.level == b.level && a.face == b.face && a.span == b.span &&
           a.left == b.left && a.firstGlyph == b.firstGlyph && a.endGlyph == b.endGlyph && a.plain == b.plain;
  };
  const auto sameGrapheme = [](const Grapheme& a, const Grapheme& b) {
    return a.begin == b.begin && a.end == b.end && a.left == b.left && a.right == b.right && a.rtl == b.rtl;
  };
  return text_ == o.text_ && options_ == o.options_ && font_ == o.font_ && advance_ == o.advance_ && rtl_ == o.rtl_ &&
         stops_ == o.stops_ && wordBounds_ == o.wordBounds_ && wordIsWord_ == o.wordIsWord_ &&
         std::equal(glyphs_.begin(), glyphs_.end(), o.glyphs_.begin(), o.glyphs_.end(), sameGlyph) &&
         std::equal(runs_.begin(), runs_.end(), o.runs_.begin(), o.runs_.end(), sameRun) &&
         std::equal(graphemes_.begin(), graphemes_.end(), o.graphemes_.begin(), o.graphemes_.end(), sameGrapheme);
}

// ---- caret stops ----
std::size_t Line::stopAtOrBefore(std::size_t offset) const {
  auto it = std::upper_bound(stops_.begin(), stops_.end(), offset);
  return it == stops_.begin() ? 0 : *(it - 1);
}

// Expects an exact stop, which is why callers go through stopAtOrBefore first. The text's end
// yields graphemes_.size(), valid for widthBefore_ but not for graphemes_.
std::size_t Line::graphemeAt(std::size_t stop) const {
  return static_cast<std::size_t>(std::lower_bound(stops_.begin(), stops_.end(), stop) - stops_.begin());
}

std::size_t Line::nextStop(std::size_t offset) const {
  auto it = std::upper_bound(stops_.begin(), stops_.end(), stopAtOrBefore(offset));
  return it == stops_.end() ? stops_.back() : *it;
}

// From inside a grapheme this goes to the stop before that grapheme, not to its own start: with
// stops 0, 1, 4 and 5, offset 3 gives 0.
std::size_t Line::previousStop(std::size_t offset) const {
  const std::size_t i = graphemeAt(stopAtOrBefore(offset));
  return i == 0 ? 0 : stops_[i - 1];
}

// Where directions meet, one offset has two places: the trailing edge of the grapheme before it
// and the leading edge of the one after.
CaretX Line::caretX(std::size_t offset) const {
  const std::size_t i = graphemeAt(stopAtOrBefore(offset));
  CaretX c;
  if (graphemes_.empty()) return c;  // the empty line: 0
  const Grapheme* before = i > 0 ? &graphemes_[i - 1] : nullptr;
  const Grapheme* after = i < graphemes_.size() ? &graphemes_[i] : nullptr;
  if (before) c.before = toPixels(before->rtl ? before->left : before->right);
  if (after) c.after = toPixels(after->rtl ? after->right : after->left);
  if (!before) c.before = c.after;
  if (!after) c.after = c.before;
  // The side that runs in the line's own direction becomes primary. If both or neither do, the
  // grapheme before wins.
  c.primary = (!before || before->rtl != rtl_) && after && after->rtl == rtl_ ? c.after : c.before;
  return c;
}

std::size_t Line::stopAt(int x) const {
  if (graphemes_.empty()) return 0;
  const std::int64_t px = static_cast<std::int64_t>(x) * 64 + 32;  // the pixel's centre
  // The grapheme under x, or the nearest one.
  const Grapheme* best = nullptr;
  std::int64_t bestDistance = 0;
  for (const Grapheme& g : graphemes_) {
    const std::int64_t d = px < g.left ? g.left - px : px >= g.right ? px - g.right + 1 : 0;
    if (!best || d < bestDistance) {
      best = &g;
      bestDistance = d;
      if (d == 0) break;
    }
  }
  const bool leftHalf = px * 2 < best->left + best->right;
  // The left half of a left-to-right grapheme belongs to its start, but that of a right-to-left
  // one to its end.
  return leftHalf != best->rtl ? best->begin : best->end;
}

// ---- ranges ----
std::vector<Span> Line::rangeSpans(std::size_t from, std::size_t to) const {
  if (from > to) std::swap(from, to);
  from = stopAtOrBefore(from);
  to = stopAtOrBefore(to);
  std::vector<Span> spans;
  if (from == to) return spans;
  std::vector<std::pair<std::int64_t, std::int64_t>> pieces;
  for (std::size_t i = graphemeAt(from); i < graphemes_.size() && graphemes_[i].begin < to; ++i)
    pieces.emplace_back(graphemes_[i].left, graphemes_[i].right);
  // Text order isn't screen order in mixed text, so the pieces are sorted by left edge before
  // those that touch, once rounded to pixels, are joined.
  std::sort(pieces.begin(), pieces.end());
  for (const auto& [l, r] : pieces) {
    const int a = toPixels(l), b = toPixels(r);
    if (!spans.empty() && a <= spans.back().right) spans.back().right = std::max(spans.back().right, b);
    else spans.push_back(Span{a, b});
  }
  return spans;
}

std::vector<Rect> Line::rangeRects(std::size_t from, std::size_t to) const {
  std::vector<Rect> rects;
  for (const Span& s : rangeSpans(from, to)) rects.push_back(Rect{s.left, 0, s.right, height()});
  return rects;
}

// ---- words ----
std::size_t Line::previousWordStart(std::size_t offset) const {
  // Strictly before offset, so from a word's start this goes to the previous word; segments that
  // aren't words are passed over.
  for (std::size_t k = wordIsWord_.size(); k-- > 0;)
    if (wordIsWord_[k] && wordBounds_[k] < offset) return wordBounds_[k];
  return 0;
}

std::size_t Line::nextWordStart(std::size_t offset) const {
  for (std::size_t k = 0; k < wordIsWord_.size(); ++k)
    if (wordIsWord_[k] && wordBounds_[k] > offset) return wordBounds_[k];
  return text_.size();
}

std::pair<std::size_t, std::size_t> Line::wordAt(std::size_t offset) const {
  if (wordIsWord_.empty()) return {0, 0};
  auto it = std::upper_bound(wordBounds_.begin(), wordBounds_.end(), offset);
  std::size_t k = static_cast<std::size_t>(it - wordBounds_.begin());
  k = k == 0 ? 0 : k - 1;
  // The text's end falls on the last bound, which opens no segment, so it counts as part of the
  // last one: with bounds 0, 5, 6 and 11, offset 11 gives 6 to 11.
  if (k >= wordIsWord_.size()) k = wordIsWord_.size() - 1;
  return {wordBounds_[k], wordBounds_[k + 1]};
}

}  // namespace gfx::text
