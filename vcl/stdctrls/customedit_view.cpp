// What edits and memos show and how they answer: the frame, the visible lines, the selection
// and the blinking caret, scrolling, the keys and the mouse.
#include <algorithm>

#include "vcl/access/description.h"
#include "vcl/base/text.h"
#include "vcl/gfx/painter.h"
#include "vcl/gfx/text/layout.h"
#include "vcl/look.h"
#include "vcl/stdctrls.h"

namespace vcl {

namespace {
constexpr int kBlinkMs = 530;       // the caret's on and off phases
constexpr int kAutoScrollMs = 50;   // a drag beyond the text scrolls at this pace
constexpr std::size_t kUtf8Cont = 0xC0;

// Moves i back to the start of the UTF-8 sequence it is in.
std::size_t CodepointStart(const std::string& s, std::size_t i) {
  // An index past the end becomes s.size(), where the loop does not run, so the end of the text
  // counts as a boundary.
  i = std::min(i, s.size());
  while (i > 0 && i < s.size() && (static_cast<unsigned char>(s[i]) & kUtf8Cont) == 0x80) --i;
  return i;
}

// Every byte that is not a UTF-8 continuation byte starts a code point, so "né" is three bytes and
// counts two.
std::size_t CountCodepoints(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}
}  // namespace

// ---- geometry ----

gfx::Rect TCustomEdit::ClientArea() const {
  const int e = FBorderStyle == bsNone ? 0 : (Ctl3D() ? 2 : 1);
  const int w = std::max<int>(Width(), 0), h = std::max<int>(Height(), 0);
  // Each far edge is held at or beyond its near edge, so a tiny control gets an empty area, not an
  // inverted one. With a width of 3 and e = 2, left is 2 and right is max(1, 2) = 2.
  return gfx::Rect{std::min(e, w), std::min(e, h), std::max(w - e, std::min(e, w)), std::max(h - e, std::min(e, h))};
}

void TCustomEdit::PaintNonClient(gfx::Painter& p) {
  const gfx::Rect r = gfx::Rect::fromXYWH(0, 0, Width(), Height());
  if (FBorderStyle == bsNone) return;
  if (Ctl3D())
    look::SunkenEdge(p, r);
  else
    p.frameRect(r, ColorToRGB(clWindowFrame));
}

// At least 1, since VisibleLines and HitTest divide by it.
int TCustomEdit::LineHeight() const { return std::max(EffectiveFont().Handle()->lineHeight(), 1); }

TRect TCustomEdit::TextRect() const {
  const TRect c = ClientRect();
  const int right = c.Right - FBarRight, bottom = c.Bottom - FBarBottom;
  const int left = c.Left + 1 + FBarLeft;
  return TRect{left, c.Top + 1, std::max(left, right - 1), std::max(c.Top + 1, bottom)};
}

// Only whole lines count, and never fewer than one, so ScrollToCaret can always place the caret's
// line in view.
std::size_t TCustomEdit::VisibleLines() const {
  const TRect r = TextRect();
  return static_cast<std::size_t>(std::max<long long>(1, r.Height() / LineHeight()));
}

void TCustomEdit::SetTopLine(std::size_t v) {
  // Relies on FLines holding at least one line; with none, size() - 1 would wrap to a huge index.
  v = std::min(v, FLines.size() - 1);
  if (v == FTopLine) return;
  FTopLine = v;
  Invalidate();
  ViewChanged();
}

void TCustomEdit::AdjustHeight() {
  if (!FAutoSize || MultiLine() || Loading() || Destroying()) return;
  const int e = FBorderStyle == bsNone ? 0 : (Ctl3D() ? 2 : 1);
  // With a line height of 16 and the 3-D frame this gives 16 + 4 + 4 = 24.
  SetHeight(LineHeight() + 2 * e + 4);
}

void TCustomEdit::FontChanged() {
  TCustomControl::FontChanged();
  AdjustHeight();
}

// Shapes the line afresh on each call. A long line without the caret is shown from its start, as
// FScrollByte belongs to the caret's line alone.
TCustomEdit::Shown TCustomEdit::ShownLine(std::size_t i) const {
  const std::string& s = FLines[i];
  const TFont& font = EffectiveFont();
  gfx::text::Options o;
  o.direction = UseRightToLeftReading() ? gfx::text::Direction::RightToLeft : gfx::text::Direction::LeftToRight;
  Shown sh;
  std::string_view piece = s;
  if (s.size() > kShapeWindow) {
    // Only a window of a long line is shaped: the caret's part of it, from FScrollByte.
    sh.base = CodepointStart(s, i == FCaret.line ? FScrollByte : 0);
    std::size_t end = CodepointStart(s, sh.base + kShapeWindow);
    // If the step back to a code point boundary ran all the way to base, the raw window is taken
    // so that the piece is not empty.
    if (end <= sh.base) end = std::min(s.size(), sh.base + kShapeWindow);
    piece = std::string_view(s).substr(sh.base, end - sh.base);
  }
  if (FPasswordChar) {
    std::string mask, one;
    base::appendUtf8(one, FPasswordChar);
    const std::size_t n = CountCodepoints(piece);
    // One mask character for each code point lets ToShown and fromLine convert columns by
    // counting.
    for (std::size_t k = 0; k < n; ++k) mask += one;
    sh.password = true;
    sh.line = gfx::text::Line::make(*font.Handle(), mask, o);
  } else {
    sh.line = gfx::text::Line::make(*font.Handle(), piece, o);
  }
  const TRect r = TextRect();
  const int w = sh.line->advance();
  TAlignment a = LineAlignment();
  if (UseRightToLeftAlignment()) a = a == taLeftJustify ? taRightJustify : a == taRightJustify ? taLeftJustify : a;
  // A long line is placed at the left and takes no FScrollX below: it scrolls by moving
  // FScrollByte, which already changes the piece that is shaped.
  if (s.size() > kShapeWindow) a = taLeftJustify;
  if (a == taRightJustify) sh.x = r.Right - w;
  else if (a == taCenter) sh.x = r.Left + (r.Width() - w) / 2;
  else sh.x = r.Left;
  sh.x -= s.size() > kShapeWindow ? 0 : FScrollX;
  return sh;
}

// Column of the model <-> offset in the shown line (the password mask has one character per
// code point of the text).
static std::size_t ToShown(const TCustomEdit::Shown& sh, const std::string& text, std::size_t col) {
  // Columns before the piece become 0 and columns past it become its end; Paint relies on this to
  // cut a selection to each row. In a password, code points are scaled by the mask character's
  // size: for "né1" with a three-byte mask, column 3 is two code points in, which gives offset 6.
  col = std::max(col, sh.base) - sh.base;
  if (!sh.password) return std::min(col, sh.line->text().size());
  const std::size_t n = CountCodepoints(std::string_view(text).substr(sh.base, col));
  const std::size_t per = sh.line->text().empty() ? 1 : sh.line->text().size() / std::max<std::size_t>(1, CountCodepoints(sh.line->text()));
  return std::min(n * per, sh.line->text().size());
}

// The inverse of ToShown. For "né1" with a three-byte mask, offset 6 is two characters in; the
// walk steps over "n" to 1 and over "é" to 3, the byte column in the real text.
std::size_t TCustomEdit::Shown::fromLine(std::size_t shownCol, const std::string& text) const {
  if (!password) return base + shownCol;
  const std::size_t per = line->text().empty() ? 1 : line->text().size() / std::max<std::size_t>(1, CountCodepoints(line->text()));
  std::size_t n = shownCol / std::max<std::size_t>(per, 1), i = base;
  while (n > 0 && i < text.size()) {
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    --n;
  }
  return i;
}

std::vector<TCustomEdit::Shown> TCustomEdit::RowsOf(std::size_t i) const {
  const std::string& s = FLines[i];
  // Passwords, empty lines and lines beyond the shaping window stay in one row even when wrapping
  // is on. At least one row comes back in every case, and callers index the result without a
  // check.
  if (!Wraps() || FPasswordChar || s.empty() || s.size() > kShapeWindow) return {ShownLine(i)};
  gfx::text::Options o;
  o.direction = UseRightToLeftReading() ? gfx::text::Direction::RightToLeft : gfx::text::Direction::LeftToRight;
  const TRect r = TextRect();
  const gfx::text::Paragraph para(*EffectiveFont().Handle(), s, static_cast<int>(std::max<long long>(1, r.Width())), o);
  TAlignment a = LineAlignment();
  if (UseRightToLeftAlignment()) a = a == taLeftJustify ? taRightJustify : a == taRightJustify ? taLeftJustify : a;
  std::vector<Shown> rows;
  for (const auto& la : para.lines()) {
    Shown sh;
    sh.line = la.line;
    // The base is the row's first byte in the line, so ToShown and fromLine treat a wrapped row
    // just as they do the window of a long line.
    sh.base = la.begin;
    const int w = la.line->advance();
    sh.x = a == taRightJustify ? r.Right - w : a == taCenter ? r.Left + (r.Width() - w) / 2 : r.Left;
    rows.push_back(std::move(sh));
  }
  if (rows.empty()) rows.push_back(ShownLine(i));
  return rows;
}

// Takes the last row that starts at or before col, so a column at a wrap belongs to the later row:
// with bases 0, 10 and 20, column 10 is in row 1. The rows must be in rising order of base.
std::size_t TCustomEdit::RowOf(const std::vector<Shown>& rows, std::size_t col) {
  std::size_t k = 0;
  while (k + 1 < rows.size() && rows[k + 1].base <= col) ++k;
  return k;
}

int TCustomEdit::LineTop(std::size_t line) const {
  const TRect r = TextRect();
  const int lh = LineHeight();
  if (line < FTopLine) return r.Top - lh;
  if (!Wraps()) {
    // The cap keeps the product below within an int for line heights up to about 2000 pixels,
    // however far down the line is.
    const std::size_t d = std::min<std::size_t>(line - FTopLine, 1u << 20);
    return r.Top + static_cast<int>(d) * lh;
  }
  int y = r.Top;
  // Wrapped lines must be shaped to know their height, so the walk ends once y is past the box and
  // a distant line costs no more than a screenful.
  for (std::size_t i = FTopLine; i < line && y <= r.Bottom + lh; ++i) y += static_cast<int>(RowsOf(i).size()) * lh;
  return y;
}

// Works from the model and the current scroll position, so the result may lie outside the text
// box; ScrollToCaret uses that to tell how far to move.
TRect TCustomEdit::CaretRect() const {
  const std::vector<Shown> rows = RowsOf(FCaret.line);
  const std::size_t k = RowOf(rows, FCaret.col);
  const Shown& sh = rows[k];
  const int x = sh.x + sh.line->caretX(ToShown(sh, FLines[FCaret.line], FCaret.col)).primary;
  const int y = LineTop(FCaret.line) + static_cast<int>(k) * LineHeight();
  return TRect{x, y, x + 1, y + LineHeight()};
}

void TCustomEdit::ScrollToCaret() {
  if (MultiLine()) {
    const std::size_t n = VisibleLines();
    if (FCaret.line < FTopLine) SetTopLine(FCaret.line);
    else if (FCaret.line >= FTopLine + n) SetTopLine(FCaret.line + 1 - n);
    // Wrapped rows take more room than lines: down until the caret's row shows.
    while (Wraps() && FTopLine < FCaret.line && CaretRect().Bottom > TextRect().Bottom) SetTopLine(FTopLine + 1);
    // Wrapped rows fit the box's width, so any sideways scroll left from before is dropped.
    if (Wraps()) {
      if (FScrollX) Invalidate();
      FScrollX = 0;
      return;
    }
  }
  const std::string& s = FLines[FCaret.line];
  const TRect r = TextRect();
  // The window moves when the caret is before its start or beyond its first half, and then starts
  // a quarter window ahead of the caret: column 5000 gives 5000 - 1024 = 3976, moved back to a
  // code point boundary if needed.
  if (s.size() > kShapeWindow) {
    // Keep the caret inside the shaped window and inside the box.
    if (FCaret.col < FScrollByte || FCaret.col > FScrollByte + kShapeWindow / 2)
      FScrollByte = CodepointStart(s, FCaret.col > kShapeWindow / 4 ? FCaret.col - kShapeWindow / 4 : 0);
    // The bytes ahead of the caret may still be wider than the box, so each pass moves the start
    // about halfway to the caret: from 0 to 501 for column 1000. The count bounds the work, since
    // every pass shapes the window again.
    for (int guard = 0; guard < 64; ++guard) {
      const TRect c = CaretRect();
      if (c.Left < r.Right) break;
      FScrollByte = CodepointStart(s, FScrollByte + std::max<std::size_t>(1, (FCaret.col - FScrollByte) / 2) + 1);
    }
    Invalidate();
    return;
  }
  FScrollByte = 0;
  const Shown sh = ShownLine(FCaret.line);
  // ShownLine has already taken FScrollX off; adding it back lets the tests below try other scroll
  // values.
  const int x = sh.x + FScrollX + sh.line->caretX(ToShown(sh, s, FCaret.col)).primary;  // unscrolled
  const int width = r.Width();
  int want = FScrollX;
  // When the caret leaves the box it is brought back a quarter of the width inside, so that the
  // next few characters need no scroll. In a box from 0 to 100, x = 150 gives a scroll of 76 and
  // puts the caret at 74; then x = 40 gives 15 and puts it at 25.
  if (x - want < r.Left) want = std::max(0, x - r.Left - width / 4);
  if (x - want >= r.Right) want = x - r.Right + 1 + width / 4;
  // A one-line text that fits again, after a deletion for example, goes back to its unscrolled
  // place.
  if (!MultiLine() && sh.line->advance() <= width) want = 0;
  if (want != FScrollX) {
    FScrollX = std::max(want, 0);
    Invalidate();
    ViewChanged();
  }
}

// Any point gives a valid position: those outside the text go to the nearest line and caret stop.
// A one-line edit ignores Y.
TCustomEdit::Pos TCustomEdit::HitTest(int X, int Y) const {
  std::size_t line = FCaret.line;
  if (MultiLine() && Wraps()) {
    // Down the rows from the first line shown to the one under Y.
    const int lh = LineHeight();
    int y = TextRect().Top;
    line = FTopLine;
    // Above the box the answer is the last row of the line before the first shown, so a drag that
    // leaves by the top scrolls up. At the top of the text it is the first row.
    if (Y < y) {
      line = FTopLine > 0 ? FTopLine - 1 : 0;
      const std::vector<Shown> rows = RowsOf(line);
      const Shown& sh = Y < y && FTopLine > 0 ? rows.back() : rows.front();
      return {line, sh.fromLine(sh.line->stopAt(X - sh.x), FLines[line])};
    }
    // The guard ends the walk soon after a screenful, so a point far below does not shape the rest
    // of a long text.
    for (std::size_t guard = 0;; ++guard) {
      const std::vector<Shown> rows = RowsOf(line);
      const int h = static_cast<int>(rows.size()) * lh;
      if (Y < y + h || line + 1 >= FLines.size() || guard > VisibleLines() + 1) {
        // With rows 16 high and y at 100, a Y of 120 is in row 20 / 16 = 1. A point below the last
        // row is held to that row.
        const std::size_t k = std::min<std::size_t>(Y < y ? 0 : static_cast<std::size_t>((Y - y) / lh), rows.size() - 1);
        const Shown& sh = rows[k];
        return {line, sh.fromLine(sh.line->stopAt(X - sh.x), FLines[line])};
      }
      y += h;
      ++line;
    }
  }
  if (MultiLine()) {
    // Division rounds towards zero, so points above the box need one more row off: with Top 1 and
    // a line height of 16, Y = -4 gives -5 / 16 = 0 and then -1, the line above. Signed arithmetic
    // lets the sum go below zero before the clamp.
    const long long row = (static_cast<long long>(Y) - TextRect().Top) / LineHeight() - (Y < TextRect().Top ? 1 : 0);
    line = static_cast<std::size_t>(std::clamp<long long>(static_cast<long long>(FTopLine) + row, 0,
                                                          static_cast<long long>(FLines.size()) - 1));
  }
  const Shown sh = ShownLine(line);
  return {line, sh.fromLine(sh.line->stopAt(X - sh.x), FLines[line])};
}

// ---- paint ----

void TCustomEdit::Paint() {
  TCanvas& c = *Canvas();
  gfx::Painter& p = *c.Painter();
  const TRect client = ClientRect();
  const TColor bg = Enabled() ? Color() : clBtnFace;
  c.Brush()->SetColor(bg);
  c.Brush()->SetStyle(bsSolid);
  c.FillRect(client);
  if (FBarRight && FBarBottom) {  // the square where a memo's two bars meet
    c.Brush()->SetColor(clBtnFace);
    c.FillRect(TRect{client.Right - FBarRight, client.Bottom - FBarBottom, client.Right, client.Bottom});
  }
  const gfx::Color text = ColorToRGB(Enabled() ? EffectiveFont().Color() : clGrayText);
  const gfx::Color hiBg = ColorToRGB(clHighlight), hiText = ColorToRGB(clHighlightText);
  const TRect r = TextRect();
  const int lh = LineHeight();
  // Positions compare by line, then column, so a and b are the ends in text order whichever way
  // the selection was made.
  const Pos a = std::min(FCaret, FAnchor), b = std::max(FCaret, FAnchor);
  const bool showSel = a != b && Enabled() && (Focused() || !FHideSelection);
  gfx::Painter::Saver save(p);
  // The clip stays on to the end of Paint, so the hint, the composition and the caret are cut to
  // it too. It reaches the client's bottom, which lets a last line that fits only in part still
  // show.
  p.intersectClip(gfx::Rect{r.Left, r.Top, r.Right, client.Bottom});
  int y = r.Top;
  for (std::size_t i = FTopLine; i < FLines.size() && y < client.Bottom; ++i) {
    const std::vector<Shown> rows = RowsOf(i);
    for (std::size_t k = 0; k < rows.size(); ++k, y += lh) {
      const Shown& sh = rows[k];
      p.drawLine(*sh.line, sh.x, y, text);
      if (!showSel || i < a.line || i > b.line) continue;
      // For a selection from column 5 to 25, a ten-byte row that starts at 10 gets 0 to 10, all of
      // it. A row wholly outside the selection gets an empty range.
      const std::size_t from = ToShown(sh, FLines[i], i == a.line ? a.col : 0);
      const std::size_t to = ToShown(sh, FLines[i], i == b.line ? b.col : FLines[i].size());
      // One range may give several spans, since bytes that follow each other in mixed-direction
      // text need not be side by side on screen.
      std::vector<gfx::text::Span> spans = sh.line->rangeSpans(from, to);
      const bool lastRow = k + 1 == rows.size();
      if (i != b.line && lastRow) spans.push_back({sh.line->advance(), sh.line->advance() + 4});  // the line break
      for (const gfx::text::Span& s : spans) {
        gfx::Painter::Saver inner(p);
        const gfx::Rect box{sh.x + s.left, y, sh.x + s.right, y + lh};
        p.fillRect(box, hiBg);
        // The whole line is drawn again in the highlight colour but clipped to the box, so shaping
        // stays the same and a glyph across the edge changes colour exactly there.
        p.intersectClip(box);
        p.drawLine(*sh.line, sh.x, y, hiText);
      }
      if (!MultiLine()) break;
    }
  }
  if (!FTextHint.empty() && !Focused() && FLines.size() == 1 && FLines[0].empty()) {
    auto hint = gfx::text::Line::make(*EffectiveFont().Handle(), FTextHint);
    p.drawLine(*hint, r.Left, r.Top, ColorToRGB(clGrayText));
  }
  // The composition is not in FLines: it is painted over the text after the caret, on its own
  // background, and takes the caret's place.
  if (Focused() && !FPreedit.empty()) {
    const TRect cr = CaretRect();
    auto pre = gfx::text::Line::make(*EffectiveFont().Handle(), FPreedit);
    p.fillRect(gfx::Rect{cr.Left, cr.Top, cr.Left + pre->advance(), cr.Bottom}, ColorToRGB(bg));
    p.drawLine(*pre, cr.Left, cr.Top, text);
    p.drawHLine(cr.Left, cr.Left + pre->advance() - 1, cr.Bottom - 1, text);
  } else if (CaretVisible()) {
    const TRect cr = CaretRect();
    p.fillRect(gfx::Rect{cr.Left, cr.Top, cr.Right, cr.Bottom}, ColorToRGB(clWindowText));
  }
}

// ---- caret blink ----

void TCustomEdit::RestartBlink() {
  // The old timer goes first so that only one runs, and the on phase starts anew, which keeps the
  // caret visible while it is being moved.
  LoopTimers().Stop(FBlink);
  FBlink = 0;
  FCaretOn = true;
  Invalidate();
  if (!Focused()) return;
  // The callback holds this, so the timer must be stopped before the control is destroyed.
  FBlink = LoopTimers().Start(kBlinkMs, [this] {
    FCaretOn = !FCaretOn;
    const TRect cr = CaretRect();
    // Only the caret's strip is repainted, a pixel wider on each side. CaretRect is in client
    // coordinates, hence the shift by the client area's corner.
    InvalidateRect(gfx::Rect{cr.Left - 1, cr.Top, cr.Right + 1, cr.Bottom}.translated(ClientArea().left, ClientArea().top));
  });
}

void TCustomEdit::StopBlink() {
  LoopTimers().Stop(FBlink);
  FBlink = 0;
  FCaretOn = false;
}

void TCustomEdit::FocusChanged() {
  if (Focused()) {
    // MouseDown raises FMouseFocus around SetFocus, so a click places the caret instead of
    // selecting everything.
    if (FAutoSelect && !FMouseFocus && !MultiLine()) SelectAll();
    RestartBlink();
  } else {
    StopBlink();
    FPreedit.clear();
    FTypingRun = false;
  }
  Invalidate();
}

void TCustomEdit::SetPreedit(const std::string& s) {
  if (s == FPreedit) return;
  FPreedit = s;
  Invalidate();
}

// A composition shows at the caret until the input method commits it as typed text.
void TCustomEdit::ImeComposition(const std::string& s) {
  // An overlong composition is cut at a code point boundary, so the shaper gets no broken sequence
  // from the cut.
  if (!FReadOnly) SetPreedit(s.size() > kShapeWindow ? s.substr(0, CodepointStart(s, kShapeWindow)) : s);
}

bool TCustomEdit::TextInputRect(TRect& r) const {
  if (FReadOnly) return false;
  r = CaretRect();
  const TRect box = TextRect();
  // The caret may be scrolled out of sight; the reported place stays within the box. In a box from
  // 3 to 103, a caret at 250 is reported at 102.
  r.Left = std::clamp(r.Left, box.Left, std::max(box.Left, box.Right - 1));
  r.Right = r.Left + 1;
  return true;
}

// ---- keys ----

std::size_t TCustomEdit::PrevStop(Pos p) const {
  const Shown sh = ShownLine(p.line);
  // Nothing before the window is shaped, so at its start the step is one code point instead of a
  // caret stop of the shaped line.
  if (p.col <= sh.base && sh.base > 0) return CodepointStart(FLines[p.line], p.col - 1);
  return sh.fromLine(sh.line->previousStop(ToShown(sh, FLines[p.line], p.col)), FLines[p.line]);
}

std::size_t TCustomEdit::NextStop(Pos p) const {
  // Uses the unwrapped line, so stops run on across the rows of a wrapped one.
  const Shown sh = ShownLine(p.line);
  const std::size_t shown = ToShown(sh, FLines[p.line], p.col);
  // At the end of the window the line itself goes on; the step is then one code point, and
  // ScrollToCaret moves the window after it.
  if (shown >= sh.line->text().size() && p.col < FLines[p.line].size()) {
    std::size_t i = p.col + 1;
    while (i < FLines[p.line].size() && (static_cast<unsigned char>(FLines[p.line][i]) & 0xC0) == 0x80) ++i;
    return i;
  }
  return sh.fromLine(sh.line->nextStop(shown), FLines[p.line]);
}

void TCustomEdit::MoveCaret(Pos p, bool extend) {
  // p must be a valid position, as it is not checked here. FCaret is set before ScrollToCaret,
  // which reads it, and clearing FGoalX makes the next vertical move take its x from the new
  // place.
  FCaret = p;
  if (!extend) FAnchor = p;
  FTypingRun = false;
  FGoalX = -1;
  ScrollToCaret();
  RestartBlink();
}

void TCustomEdit::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  // The inherited call comes first and may set Key to 0, which leaves nothing to do here. This
  // method likewise sets Key to 0 for the keys it uses.
  if (Key == 0) return;
  const bool shift = Shift & ssShift, ctrl = Shift & ssCtrl;
  const bool alt = Shift & ssAlt;
  if (alt) return;
  const std::string& line = FLines[FCaret.line];
  const bool rtl = UseRightToLeftReading();
  auto wordMove = [&](bool forward) {
    // Jumps in a password go to the line's ends, so they do not give away where its words lie.
    if (FPasswordChar) return forward ? Pos{FCaret.line, line.size()} : Pos{FCaret.line, 0};
    auto l = gfx::text::Line::make(*EffectiveFont().Handle(), line.size() > kShapeWindow ? std::string_view() : line);
    // No word bounds are worked out for a line beyond the shaping window; the caret moves a single
    // stop instead.
    if (line.size() > kShapeWindow) return forward ? Pos{FCaret.line, NextStop(FCaret)} : Pos{FCaret.line, PrevStop(FCaret)};
    if (forward) {
      if (FCaret.col >= line.size() && FCaret.line + 1 < FLines.size()) return Pos{FCaret.line + 1, 0};
      return Pos{FCaret.line, l->nextWordStart(FCaret.col)};
    }
    if (FCaret.col == 0 && FCaret.line > 0) return Pos{FCaret.line - 1, FLines[FCaret.line - 1].size()};
    return Pos{FCaret.line, l->previousWordStart(FCaret.col)};
  };
  auto charMove = [&](bool forward) {
    // An arrow without Shift first collapses the selection to its end on that side: with columns 3
    // to 7 selected, forward lands on 7 and back on 3.
    if (!shift && FCaret != FAnchor) return forward ? std::max(FCaret, FAnchor) : std::min(FCaret, FAnchor);
    if (forward) {
      if (FCaret.col >= line.size()) return FCaret.line + 1 < FLines.size() ? Pos{FCaret.line + 1, 0} : FCaret;
      return Pos{FCaret.line, NextStop(FCaret)};
    }
    if (FCaret.col == 0) return FCaret.line > 0 ? Pos{FCaret.line - 1, FLines[FCaret.line - 1].size()} : FCaret;
    return Pos{FCaret.line, PrevStop(FCaret)};
  };
  switch (Key) {
    case VK_LEFT:
    case VK_RIGHT: {
      // In right-to-left reading the left arrow goes forward through the text.
      const bool forward = (Key == VK_RIGHT) != rtl;
      MoveCaret(ctrl ? wordMove(forward) : charMove(forward), shift);
      break;
    }
    case VK_HOME:
      MoveCaret(ctrl ? Pos{} : Pos{FCaret.line, 0}, shift);
      break;
    case VK_END:
      MoveCaret(ctrl ? Pos{FLines.size() - 1, FLines.back().size()} : Pos{FCaret.line, line.size()}, shift);
      break;
    case VK_DELETE:
      if (FReadOnly) break;
      // At the end of a line charMove gives the start of the next, so Delete there removes the
      // break and joins the two. At the end of the text the range is empty.
      if (shift) CutToClipboard();
      else if (FCaret != FAnchor) ClearSelection();
      else DeleteRange(FCaret, ctrl ? wordMove(true) : charMove(true));
      break;
    case VK_BACK:
      if (FReadOnly) break;
      if (FCaret != FAnchor) ClearSelection();
      else if (FCaret.col > 0) {
        // Backspace takes one code point of a cluster of marks, a whole grapheme otherwise;
        // here a whole grapheme, as the caret stops go.
        DeleteRange(Pos{FCaret.line, ctrl ? wordMove(false).col : PrevStop(FCaret)}, FCaret);
      } else if (FCaret.line > 0) {
        // At the start of a line the range covers only the break before it, which joins the line
        // to the previous one.
        DeleteRange(Pos{FCaret.line - 1, FLines[FCaret.line - 1].size()}, FCaret);
      }
      break;
    case VK_INSERT:
      if (ctrl) CopyToClipboard();
      else if (shift) PasteFromClipboard();
      else return;
      break;
    default:
      // Returning here leaves Key as it is, so the caller can still act on a key that means
      // nothing to the edit.
      if (!ctrl) return;
      switch (Key) {
        case 'A': SelectAll(); break;
        case 'C': CopyToClipboard(); break;
        case 'X': CutToClipboard(); break;
        case 'V': PasteFromClipboard(); break;
        case 'Z': if (!FReadOnly) Undo(); break;
        default: return;
      }
  }
  Key = 0;
}

void TCustomEdit::KeyPress(char32_t& Key) {
  TCustomControl::KeyPress(Key);
  // Control characters, Enter and Tab among them, are not inserted here and stay in Key. A Key set
  // to 0 by the inherited call ends here too.
  if (Key < 0x20 || Key == 0x7F || FReadOnly) return;
  std::string s;
  base::appendUtf8(s, Key);
  InsertText(s, true);
  Key = 0;
}

// ---- mouse ----

void TCustomEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) {
    FMouseFocus = true;
    if (!Focused() && CanFocus()) SetFocus();
    FMouseFocus = false;
    const bool dbl = (Shift & ssDouble) != 0;  // the message loop tells double clicks
    const Pos p = HitTest(X, Y);
    // A double click that selects a word starts no drag, so a slight move before the release does
    // not change the selection. Where words are not told, it acts as a plain press.
    if (!dbl || !SelectWordAt(p)) {
      MoveCaret(p, (Shift & ssShift) != 0);
      FDragging = true;
      FDragAt = {X, Y};
    }
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

bool TCustomEdit::SelectWordAt(Pos p) {
  if (FPasswordChar || FLines[p.line].size() > kShapeWindow) return false;
  auto l = gfx::text::Line::make(*EffectiveFont().Handle(), FLines[p.line]);
  const auto w = l->wordAt(p.col);
  // The anchor is set first because MoveCaret, told to extend, leaves it alone; the caret ends up
  // after the word.
  FAnchor = {p.line, w.first};
  MoveCaret({p.line, w.second}, true);
  return true;
}

// The handler of OnDblClick finds the word selected; the press that follows selects it again
// where it lands, a pixel or two away.
void TCustomEdit::DblClick() {
  SelectWordAt(FCaret);
  TCustomControl::DblClick();
}

void TCustomEdit::AutoScrollTick() {
  if (!FDragging) return;
  const TRect r = TextRect();
  // HitTest keeps to text near the box, so the position is pushed one step further on the side
  // where the mouse is; MoveCaret then scrolls to it. Repeated ticks go on scrolling while the
  // mouse is still.
  Pos p = HitTest(FDragAt.X, FDragAt.Y);
  if (FDragAt.X >= r.Right && p.col < FLines[p.line].size()) p.col = NextStop(p);
  if (FDragAt.X < r.Left && p.col > 0) p.col = PrevStop(p);
  if (MultiLine() && FDragAt.Y >= r.Bottom && p.line + 1 < FLines.size()) p.line += 1, p.col = std::min(p.col, FLines[p.line].size());
  if (MultiLine() && FDragAt.Y < r.Top && p.line > 0) p.line -= 1, p.col = std::min(p.col, FLines[p.line].size());
  MoveCaret(p, true);
}

void TCustomEdit::MouseMove(TShiftState Shift, int X, int Y) {
  if (FDragging && (Shift & ssLeft)) {
    FDragAt = {X, Y};
    MoveCaret(HitTest(X, Y), true);
    const TRect r = TextRect();
    const bool outside = X < r.Left || X >= r.Right || Y < r.Top || Y >= r.Bottom;
    // Testing FAutoScroll keeps a single timer running, however many moves arrive outside the box.
    // Coming back inside or releasing the button stops it.
    if (outside && !FAutoScroll) FAutoScroll = LoopTimers().Start(kAutoScrollMs, [this] { AutoScrollTick(); });
    if (!outside) {
      LoopTimers().Stop(FAutoScroll);
      FAutoScroll = 0;
    }
  }
  TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomEdit::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) {
    FDragging = false;
    LoopTimers().Stop(FAutoScroll);
    FAutoScroll = 0;
  }
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

// ---- accessibility ----

void TCustomEdit::DescribeAccessible(access::Description& d) const {
  TCustomControl::DescribeAccessible(d);
  d.role = access::Role::Text;
  // The name set by the base class is kept only where a label names the control.
  if (!d.labelledBy) d.name.clear();
  d.states.Set(access::State::Editable, !FReadOnly);
  d.states.Set(access::State::ReadOnly, FReadOnly);
  d.states.Set(MultiLine() ? access::State::MultiLine : access::State::SingleLine);
  // A password's characters are not told; their count and the caret are.
  const std::string all = Text();
  // Turns byte offsets into code point counts, with a line break counting two. In "é\r\nab" a
  // caret before "b" is at byte 5 and is told as 4.
  const auto cps = [&](std::int64_t off) { return static_cast<int>(CountCodepoints(std::string_view(all).substr(0, off))); };
  std::string shown = all;
  if (FPasswordChar) {
    shown.clear();
    // The mask has as many code points as the real text, so the caret and selection counts taken
    // from the real text fit it too.
    for (std::size_t k = CountCodepoints(all); k > 0; --k) base::appendUtf8(shown, FPasswordChar);
  }
  const int caret = cps(OffsetOf(FCaret));
  d.text = access::Text{shown, caret, cps(SelStart()), cps(SelStart() + SelLength()), {}, {}, {}};
  // Offered only when the text can be edited. The closure holds a bare pointer to the control, so
  // it must not be called after the control is gone.
  if (!FReadOnly) d.text->setText = [self = const_cast<TCustomEdit*>(this)](const std::string& s) { self->SetText(s); };
}

}  // namespace vcl
