#pragma once
// The text engine: a line of text shaped in a font and put in visual order, with the geometry
// that drawing, a caret and a selection need; and a paragraph broken into such lines at a
// width. Controls measure, hit-test and draw text only through these two types, never glyph
// by glyph.
//
// Conventions, for every call below:
//  - An offset is a byte offset into the UTF-8 text the line was made from, in logical
//    (reading) order. Malformed UTF-8 reads as U+FFFD, one per bad byte sequence.
//  - x is in logical pixels from the left edge of the line's box, which starts at 0 and ends
//    at advance(); y from the top of the line's cell (ascent above the baseline). The same
//    line drawn at a device scale places the scaled face's glyphs at the scaled positions,
//    so every figure here is the same at every scale.
//  - A caret stop is a grapheme boundary (what a reader takes for one character: a letter
//    with its marks, an emoji sequence joined by ZWJ, CR LF). Stops always include 0 and the
//    text's size. An offset that is not a stop is moved back to the stop before it. A grapheme
//    longer than 32 code points (a pile of combining marks) is cut into pieces of that length.
//  - In a line that mixes directions, characters that follow each other in the text may be
//    far apart on screen: a stop where the direction changes has two x positions (see
//    CaretX), and a range of text may cover several pieces of the line (see rangeSpans).
//
// Lines are cached by text, font and options (so repainting the same captions shapes
// nothing); see cache.h for the switch that turns the cache off, which the tests compare with.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vcl/gfx/font.h"
#include "vcl/gfx/geometry.h"

namespace gfx::text {

// The paragraph's base direction: where a line starts and which way text without a strong
// direction of its own (digits, spaces, punctuation) goes.
enum class Direction : std::uint8_t {
  LeftToRight,
  RightToLeft,
  Auto,  // from the first letter with a strong direction; left to right when there is none
};

struct Options {
  Direction direction = Direction::LeftToRight;
  // Kerning and standard ligatures in the scripts that read well without them (Latin, Greek,
  // Cyrillic, CJK and the like). Off by default: the classic look draws those scripts with
  // each glyph's own advance, and automatic sizes depend on it. Scripts that need shaping
  // (Arabic, Hebrew, Indic, Thai, ...) always get every feature of their face.
  bool kerning = false;
  friend bool operator==(const Options&, const Options&) = default;
};

// A horizontal piece of a line: [left, right) in x.
struct Span {
  int left = 0, right = 0;
  friend bool operator==(const Span&, const Span&) = default;
};

// Where a caret at a stop is drawn. `before` is the edge of the character just before the stop
// (its trailing edge: right for a left-to-right character, left for a right-to-left one);
// `after` is the edge of the character just after it (its leading edge). They are equal except
// where the direction changes at the stop. At the start of the text `before` equals `after`,
// at its end `after` equals `before`. `primary` is the one to draw a single caret at: the edge
// on the side of the character whose direction is the paragraph's (before when both or neither
// are), which is where text typed in the paragraph's direction appears.
struct CaretX {
  int before = 0, after = 0, primary = 0;
  friend bool operator==(const CaretX&, const CaretX&) = default;
};

class Line {
 public:
  // The line of utf8 in font (the logical font: its size gives the positions). Cached; the
  // same text, font and options give the same object while it stays in the cache.
  static std::shared_ptr<const Line> make(const Font& font, std::string_view utf8, Options options = {});

  const std::string& text() const { return text_; }
  Options options() const { return options_; }
  const Font& font() const { return *font_; }

  // The advance of the whole line: the x where the next text would start.
  int advance() const { return advance_; }
  int ascent() const { return font_->ascent(); }
  int height() const { return font_->lineHeight(); }
  // The resolved paragraph direction (Auto resolved from the text).
  bool rightToLeft() const { return rtl_; }

  // ---- caret stops ----
  // Every stop, ascending: 0, ..., text().size().
  const std::vector<std::size_t>& stops() const { return stops_; }
  std::size_t stopAtOrBefore(std::size_t offset) const;
  // The stop after (before) offset's stop in logical order; the last (first) stop stays.
  // These are what Right and Left move to in a left-to-right paragraph (Left and Right in a
  // right-to-left one): the caret moves through the text, not across the screen.
  std::size_t nextStop(std::size_t offset) const;
  std::size_t previousStop(std::size_t offset) const;
  CaretX caretX(std::size_t offset) const;
  // The stop nearest to x: over a character, the stop at the edge of it that x is nearer to;
  // left or right of the whole line, the stop at that end of it (0 or size for a line of one
  // direction, whatever stands visually at that end otherwise).
  std::size_t stopAt(int x) const;

  // ---- ranges ----
  // The sum of the widths of the characters in text[from, to) (moved to stops), as laid out
  // in this line: what the piece would measure on its own, but for shaping at its ends.
  int rangeWidth(std::size_t from, std::size_t to) const;
  // The pieces of the line that show text[from, to) (both moved to stops, in either order),
  // left to right, adjacent pieces joined. Empty for an empty range. A selection is drawn as
  // these spans from y 0 to height().
  std::vector<Span> rangeSpans(std::size_t from, std::size_t to) const;
  // The same spans as rectangles of the line's cell (y from 0 to height()).
  std::vector<Rect> rangeRects(std::size_t from, std::size_t to) const;

  // ---- words ----
  // Word boundaries of the Unicode rules. A word is a piece between two boundaries that holds
  // a letter or digit; spaces and punctuation between words are not words.
  // The start of the word before offset (Ctrl+Left): the nearest word start below offset, 0
  // when there is none.
  std::size_t previousWordStart(std::size_t offset) const;
  // The start of the next word after offset (Ctrl+Right): the nearest word start above
  // offset, the text's size when there is none.
  std::size_t nextWordStart(std::size_t offset) const;
  // What a double-click at offset selects: the piece between word boundaries that holds the
  // character at offset (a word, or a run of spaces or punctuation); at the end of the text
  // the piece before it. [first, second).
  std::pair<std::size_t, std::size_t> wordAt(std::size_t offset) const;

  // ---- what is drawn (Painter::drawLine draws it; tests look at it) ----
  // A glyph: its face and index (Font::glyphOf), its pen position in 1/64 logical pixel
  // (x from the line's left, y up from the baseline), and the offset of the first character
  // of its cluster. In visual order, left to right.
  // advance is what the glyph moved the pen by: its own (hinted) advance at this size plus
  // adjust, the face's positioning (kerning, cursive joins); offset is its shift from the pen.
  struct Glyph {
    std::uint32_t index = 0;
    int face = 0;
    std::int64_t x = 0;
    std::int32_t y = 0;
    std::int32_t offset = 0;
    std::int32_t advance = 0;
    std::int32_t adjust = 0;
    std::size_t cluster = 0;
  };
  const std::vector<Glyph>& glyphs() const { return glyphs_; }
  // A run: text[begin, end) in one face, script and direction, shaped as one piece. In visual
  // order; level is the bidirectional embedding level (odd: right to left).
  // glyphs [firstGlyph, endGlyph) of glyphs() are the run's. A plain run (a simple script
  // without kerning) is drawn at a device scale at its logical positions scaled; the others
  // advance by each glyph's own advance at the device size, so that joined letters meet.
  struct Run {
    std::size_t begin = 0, end = 0;
    int level = 0;
    int face = 0;
    Span span;
    std::int64_t left = 0;  // 1/64 pixel
    std::size_t firstGlyph = 0, endGlyph = 0;
    bool plain = true;
    bool rightToLeft() const { return level & 1; }
  };
  const std::vector<Run>& runs() const { return runs_; }

  // A from-scratch copy made without the cache; equal() compares everything above.
  static std::shared_ptr<const Line> makeUncached(const Font& font, std::string_view utf8, Options options = {});
  bool equal(const Line& other) const;

  // What the engine builds a line from; not for controls.
  struct Grapheme {
    std::size_t begin = 0, end = 0;
    std::int64_t left = 0, right = 0;  // in 1/64 logical pixel
    bool rtl = false;
  };
  struct Parts;
  explicit Line(Parts&& parts);

 private:
  std::size_t graphemeAt(std::size_t stop) const;  // index of the grapheme that starts at stop
  std::string text_;
  Options options_;
  std::shared_ptr<const Font> font_;
  int advance_ = 0;
  bool rtl_ = false;
  std::vector<std::size_t> stops_;
  std::vector<Grapheme> graphemes_;       // logical order, one per stop but the last
  std::vector<std::int64_t> widthBefore_; // per stop: the widths of the graphemes before it
  std::vector<std::size_t> wordBounds_;   // ascending, with 0 and size
  std::vector<bool> wordIsWord_;          // per piece between two word bounds
  std::vector<Glyph> glyphs_;
  std::vector<Run> runs_;
};

struct Line::Parts {
  std::string text;
  Options options;
  std::shared_ptr<const Font> font;
  bool rtl = false;
  std::int64_t advance = 0;  // 1/64 pixel
  std::vector<Grapheme> graphemes;
  std::vector<std::size_t> wordBounds;
  std::vector<bool> wordIsWord;
  std::vector<Glyph> glyphs;
  std::vector<Run> runs;
};

// A paragraph broken into lines at a width: each line as wide as fits, broken where the
// Unicode line-breaking rules allow (after spaces, between ideographs, after hyphens) and
// always at line feeds ("\n", "\r\n", "\r"). A piece wider than the width with no break
// inside keeps a line of its own, as wide as it is. Width <= 0: break only at line feeds.
class Paragraph {
 public:
  struct LineAt {
    std::size_t begin = 0;  // offset of the line's first character in the paragraph
    std::size_t end = 0;    // end of what is drawn: trailing spaces and the line feed left out
    std::size_t next = 0;   // where the next line begins (after the spaces and the line feed)
    std::shared_ptr<const Line> line;  // text[begin, end); its offsets are relative to begin
  };

  Paragraph(const Font& font, std::string_view utf8, int width, Options options = {});
  const std::vector<LineAt>& lines() const { return lines_; }
  int lineHeight() const { return lineHeight_; }
  // The widest line's advance.
  int width() const;
  // The line that holds offset: the last one whose begin is at or before it.
  std::size_t lineOf(std::size_t offset) const;
  // The caret's point at offset: x of CaretX::primary from the left of its line (a control
  // that aligns lines adds its own offset per line), y of the line's top. An offset among
  // the spaces after a line's end stands at that end.
  Point caretPoint(std::size_t offset) const;
  // The stop nearest to p (lines above the first or below the last count as those).
  std::size_t stopAt(Point p) const;

 private:
  std::vector<LineAt> lines_;
  int lineHeight_ = 0;
};

// Where text may break into lines: offsets after which a break is allowed (ascending, each
// followed by text), and whether it is a line feed that must break. Used by Paragraph.
struct BreakPoint {
  std::size_t offset = 0;
  bool mandatory = false;
};
std::vector<BreakPoint> lineBreaks(std::string_view utf8);

}  // namespace gfx::text
