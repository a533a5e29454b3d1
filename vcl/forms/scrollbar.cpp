// The scroll bars of a scrolling control: their geometry, pressing and dragging them, and
// painting them in the non-client area.
#include "vcl/forms.h"

#include <algorithm>

#include "vcl/gfx/int128.h"
#include "vcl/look.h"

namespace vcl {

int TControlScrollBar::Range() const {
  return gfx::clampToInt(FKind == sbHorizontal ? FControl->HorzRange() : FControl->VertRange());
}

int TControlScrollBar::Position() const {
  FControl->SettleBars();
  return FPosition;
}

bool TControlScrollBar::IsScrollBarVisible() const {
  FControl->SettleBars();
  return FShown;
}

// Unlike Position, this gives 0 while the bar is not shown, whatever FPosition holds.
int TControlScrollBar::ScrollPos() const {
  FControl->SettleBars();
  return FShown ? FPosition : 0;
}

// Clamps to 0 and the scroll limit, so callers may pass a target beyond either end. When the
// clamped value equals the current one, nothing is scrolled or repainted.
void TControlScrollBar::SetPosition(int v) {
  long long limit = FControl->ScrollLimit(*this);
  int np = static_cast<int>(std::clamp<long long>(v, 0, limit));
  if (np == FPosition) return;
  // Old minus new, since the content moves against the position: going from 10 to 30 scrolls the
  // content by -20.
  int delta = FPosition - np;
  FPosition = np;
  if (FKind == sbHorizontal)
    FControl->ScrollBy(delta, 0);
  else
    FControl->ScrollBy(0, delta);
  FControl->InvalidateRect(gfx::Rect::fromXYWH(0, 0, FControl->Width(), FControl->Height()), false);
  FControl->InvalidateThumbs();
}

// FVisible holds only the setting. Painting and hit testing go by FShown, so the bars have to be
// updated after a change.
void TControlScrollBar::SetVisible(bool v) {
  FVisible = v;
  FControl->UpdateScrollBars();
}

// The bar lies just outside the client area's right edge and is exactly as high as that area. The
// corner below it, where the horizontal bar ends, belongs to neither bar.
gfx::Rect TScrollingWinControl::VertBarRect() const {
  SettleBars();
  if (!FVertScrollBar.FShown) return {};
  gfx::Rect ca = ClientArea();
  return gfx::Rect{ca.right, ca.top, ca.right + TControlScrollBar::kSize, ca.bottom};
}

gfx::Rect TScrollingWinControl::HorzBarRect() const {
  SettleBars();
  if (!FHorzScrollBar.FShown) return {};
  gfx::Rect ca = ClientArea();
  return gfx::Rect{ca.left, ca.bottom, ca.right, ca.bottom + TControlScrollBar::kSize};
}

namespace {
using Wide = gfx::Int128;  // products beyond 64 bits
// a * b / c without overflow, for c > 0 and a result that fits (the callers' results lie
// between 0 and a or b).
long long MulDiv(long long a, long long b, long long c) {
  constexpr long long kSmall = 1LL << 31;  // the usual case: the product fits in 64 bits
  // Two factors from 0 up to 2^31 - 1 give a product below 2^62. Larger or negative factors take
  // the 128-bit path.
  if (a >= 0 && b >= 0 && a < kSmall && b < kSmall) return a * b / c;
  return static_cast<long long>(Wide(a) * b / c);
}
}  // namespace

// Works out the pieces of one bar in window coordinates. Painting, pressing and dragging all use
// it, so what is drawn and what is hit agree. A hidden bar gives empty pieces, and a bar may have
// a trough but no thumb.
TScrollingWinControl::TScrollBarParts TScrollingWinControl::ScrollBarParts(TScrollBarKind kind) const {
  TScrollBarParts parts;
  const bool vert = kind == sbVertical;
  parts.bar = vert ? VertBarRect() : HorzBarRect();
  if (parts.bar.empty()) return parts;
  const gfx::Rect& b = parts.bar;
  // Along the bar: u runs from start to end; the arrows are square, halved on a short bar.
  const long long start = vert ? b.top : b.left, end = vert ? b.bottom : b.right;
  const long long len = end - start;
  // A bar of length 9 that is too short for two full arrows gets 4 for each, which leaves a trough
  // of 1.
  const long long arrow = std::min<long long>(TControlScrollBar::kSize, len / 2);
  auto span = [&](long long u0, long long u1) {
    return vert ? gfx::Rect{b.left, gfx::clampToInt(u0), b.right, gfx::clampToInt(u1)}
                : gfx::Rect{gfx::clampToInt(u0), b.top, gfx::clampToInt(u1), b.bottom};
  };
  parts.lineUp = span(start, start + arrow);
  parts.lineDown = span(end - arrow, end);
  const long long t0 = start + arrow, track = len - 2 * arrow;
  parts.track = span(t0, t0 + track);
  // The thumb is as long as the visible share of the range, never shorter than 8 pixels;
  // a trough with no room for that shows none.
  constexpr long long kMinThumb = 8;
  const TControlScrollBar& bar = vert ? FVertScrollBar : FHorzScrollBar;
  const gfx::Rect ca = ClientArea();
  const long long page = vert ? ca.height() : ca.width();
  const long long range = vert ? VertRange() : HorzRange();
  // This also protects the lines below: the range is a divisor, and the clamp needs a trough at
  // least as long as its minimum.
  if (track < kMinThumb || range <= 0) return parts;
  // A trough of 100, a page of 200 and a range of 800 give a thumb of 25. Taking the smaller of
  // page and range keeps the thumb within the trough when everything fits.
  const long long thumb = std::clamp<long long>(MulDiv(track, std::min(page, range), range), kMinThumb, track);
  const long long limit = ScrollLimit(bar);
  // Clamped again, so that a stored position beyond the present limit cannot push the thumb out of
  // the trough.
  const long long pos = std::clamp<long long>(bar.FPosition, 0, limit);
  // The thumb's start has the trough less the thumb to move in: with 75 to spare, position 300 of
  // a limit of 600 puts it 37 past the trough's start, rounded down. A limit of 0 leaves it at the
  // start and avoids dividing by zero.
  const long long at = t0 + (limit > 0 ? MulDiv(track - thumb, pos, limit) : 0);
  parts.thumb = span(at, at + thumb);
  return parts;
}

void TScrollingWinControl::PaintNonClient(gfx::Painter& p) {
  const gfx::Color black = ColorToRGB(clBlack);
  for (TScrollBarKind kind : {sbVertical, sbHorizontal}) {
    const TScrollBarParts parts = ScrollBarParts(kind);
    if (parts.bar.empty()) continue;
    const bool vert = kind == sbVertical;
    auto arrowButton = [&](const gfx::Rect& r, BarPart part, look::Direction d) {
      // An arrow looks pressed only while the pointer is over it. MouseMove updates that flag and
      // repaints the arrow.
      const bool held = FBarPress.part == part && FBarPress.kind == kind && FBarPress.over;
      if (held)
        look::FlatPressedFace(p, r);
      else
        look::ButtonFace(p, r, false);
      look::Arrow(p, held ? r.translated(1, 1) : r, d, black);
    };
    arrowButton(parts.lineUp, BarPart::LineUp, vert ? look::Direction::Up : look::Direction::Left);
    arrowButton(parts.lineDown, BarPart::LineDown, vert ? look::Direction::Down : look::Direction::Right);
    // The pattern covers the whole trough, including the thumb's place, so the thumb must be drawn
    // after it.
    look::Dither(p, parts.track, ColorToRGB(clBtnHighlight), ColorToRGB(clScrollBar));
    look::ButtonFace(p, parts.thumb, false);
  }
  // With both bars shown, the square where they would meet is in neither rectangle and has to be
  // filled separately.
  gfx::Rect v = VertBarRect(), h = HorzBarRect();
  if (!v.empty() && !h.empty()) p.fillRect(gfx::Rect{v.left, h.top, v.right, h.bottom}, ColorToRGB(clBtnFace));
}

void TScrollingWinControl::InvalidateThumbs() {
  // Called for every change of a range, often many times before the next paint: repainting
  // the shown bars is cheaper than working out where each thumb went every time.
  SettleBars();
  if (!FVertScrollBar.FShown && !FHorzScrollBar.FShown) return;
  InvalidateThumbs(ClientArea());
}

// Does not settle the bars itself. The caller must have done so and must pass the client area that
// goes with the bars now shown.
void TScrollingWinControl::InvalidateThumbs(const gfx::Rect& ca) {
  // The bars' rectangles, as VertBarRect and HorzBarRect give them.
  if (FVertScrollBar.FShown) InvalidateRect(gfx::Rect{ca.right, ca.top, ca.right + TControlScrollBar::kSize, ca.bottom}, false);
  if (FHorzScrollBar.FShown) InvalidateRect(gfx::Rect{ca.left, ca.bottom, ca.right, ca.bottom + TControlScrollBar::kSize}, false);
}

gfx::Point TScrollingWinControl::ClientToWindow(int X, int Y) const {
  gfx::Rect ca = ClientArea();
  return {gfx::clampToInt(static_cast<long long>(X) + ca.left), gfx::clampToInt(static_cast<long long>(Y) + ca.top)};
}

// True for the bars and the corner between them: inside the control, but outside its client area.
bool TScrollingWinControl::InNonClient(gfx::Point w) const {
  return gfx::Rect::fromXYWH(0, 0, Width(), Height()).contains(w) && !ClientArea().contains(w);
}

// Finds the bar and the piece under the pointer, records them in FBarPress and starts the action.
// The thumb is tested before the trough, because the trough's rectangle includes the thumb. A
// press in the corner between the bars matches neither and does nothing.
void TScrollingWinControl::BarMouseDown(gfx::Point w) {
  for (TScrollBarKind kind : {sbVertical, sbHorizontal}) {
    const TScrollBarParts parts = ScrollBarParts(kind);
    if (!parts.bar.contains(w)) continue;
    const bool vert = kind == sbVertical;
    const int u = vert ? w.y : w.x;
    FBarPress = BarPress{};
    FBarPress.kind = kind;
    if (parts.lineUp.contains(w)) {
      FBarPress.part = BarPart::LineUp;
      InvalidateRect(parts.lineUp, false);
    } else if (parts.lineDown.contains(w)) {
      FBarPress.part = BarPart::LineDown;
      InvalidateRect(parts.lineDown, false);
    } else if (parts.thumb.contains(w)) {
      FBarPress.part = BarPart::Thumb;
      // The distance from the thumb's start to the pointer, kept so that the thumb does not jump
      // when the drag begins: a press at 47 on a thumb starting at 40 stores 7.
      FBarPress.grab = u - (vert ? parts.thumb.top : parts.thumb.left);
    } else if (parts.track.contains(w)) {
      // A trough without a thumb is split at its middle, so that paging works in both directions.
      const long long mid = parts.thumb.empty() ? (vert ? parts.track.top + parts.track.height() / 2
                                                        : parts.track.left + parts.track.width() / 2)
                                                : (vert ? parts.thumb.top : parts.thumb.left);
      FBarPress.part = u < mid ? BarPart::PageUp : BarPart::PageDown;
    }
    if (FBarPress.part != BarPart::None && FBarPress.part != BarPart::Thumb) {
      // Kept in a member because the repeat reads it on each step, and MouseMove updates it while
      // the button is down.
      FBarPoint = w;
      // The first step is made at once, before the repeat is started.
      BarStep(w);
    }
    // The press keeps the mouse until the button is up, so a thumb drag goes on outside.
    if (FBarPress.part != BarPart::None && !MouseCapture()) SetMouseCapture(true);
    if (FBarPress.part != BarPart::None && FBarPress.part != BarPart::Thumb)
      FBarRepeat.Start(*this, [this] { BarStep(FBarPoint); }, [this] {
        // The bar must be looked up before the reset, which clears the kind that identifies it.
        InvalidateRect(ScrollBarParts(FBarPress.kind).bar, false);
        FBarPress = BarPress{};
      });
    return;
  }
}

// Makes one step for the held arrow or trough, both at the press and on each repeat. The pieces
// are worked out afresh, since the step before may have moved the thumb.
void TScrollingWinControl::BarStep(gfx::Point w) {
  const TScrollBarParts parts = ScrollBarParts(FBarPress.kind);
  TControlScrollBar& bar = FBarPress.kind == sbVertical ? FVertScrollBar : FHorzScrollBar;
  const bool vert = FBarPress.kind == sbVertical;
  const int u = vert ? w.y : w.x;
  const long long step = bar.FIncrement;
  switch (FBarPress.part) {
    case BarPart::LineUp:
      // With the pointer off the arrow nothing moves, but the press stays, so scrolling resumes
      // when the pointer comes back.
      if (parts.lineUp.contains(w)) bar.SetPosition(gfx::clampToInt(bar.FPosition - step));
      break;
    case BarPart::LineDown:
      if (parts.lineDown.contains(w)) bar.SetPosition(gfx::clampToInt(bar.FPosition + step));
      break;
    case BarPart::PageUp:
    case BarPart::PageDown: {
      // Paging stops once the thumb has come under the pointer.
      const bool up = FBarPress.part == BarPart::PageUp;
      if (!parts.track.contains(w)) return;
      // Paging down with the pointer at 90 goes on until the thumb's end has passed 90; paging up
      // goes on until its start is at or before the pointer.
      if (!parts.thumb.empty() && (up ? u >= (vert ? parts.thumb.top : parts.thumb.left)
                                      : u < (vert ? parts.thumb.bottom : parts.thumb.right)))
        return;
      // A page is the client size less one line, so that a line of the old view stays in sight.
      const gfx::Rect ca = ClientArea();
      // A client height of 200 and an increment of 16 give a page of 184. With an increment of 150
      // the page is 150, since it is never less than one line.
      const long long page = std::max<long long>(step, (vert ? ca.height() : ca.width()) - step);
      bar.SetPosition(gfx::clampToInt(bar.FPosition + (up ? -page : page)));
      break;
    }
    case BarPart::Thumb: case BarPart::None: break;
  }
}

void TScrollingWinControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft && FBarPress.part != BarPart::None) {
    // A left press whose release never came (the control was hidden meanwhile) ends here.
    InvalidateRect(ScrollBarParts(FBarPress.kind).bar, false);
    FBarPress = BarPress{};
    FBarRepeat.Stop();
  }
  gfx::Point w = ClientToWindow(X, Y);
  // Presses outside the client area end here and never reach the inherited handler. Only the left
  // button works the bars.
  if (InNonClient(w)) {
    if (Button == mbLeft) BarMouseDown(w);
    return;
  }
  // Remembered so that MouseUp passes on the matching release even when the pointer is over a bar
  // by then.
  if (Button == mbLeft) FClientPress = true;
  TWinControl::MouseDown(Button, Shift, X, Y);
}

void TScrollingWinControl::MouseMove(TShiftState Shift, int X, int Y) {
  gfx::Point w = ClientToWindow(X, Y);
  if (FBarPress.part == BarPart::Thumb) {
    const TScrollBarParts parts = ScrollBarParts(FBarPress.kind);
    TControlScrollBar& bar = FBarPress.kind == sbVertical ? FVertScrollBar : FHorzScrollBar;
    const bool vert = FBarPress.kind == sbVertical;
    // The distance the thumb can travel, which ScrollBarParts uses the other way round to place
    // it.
    const long long room = vert ? parts.track.height() - parts.thumb.height() : parts.track.width() - parts.thumb.width();
    const long long limit = ScrollLimit(bar);
    if (room > 0 && limit > 0) {
      // Where the thumb's start would be, counted from the trough's start: pointer at 80, grab 7
      // and trough at 20 give 53.
      const long long at = static_cast<long long>(vert ? w.y : w.x) - FBarPress.grab - (vert ? parts.track.top : parts.track.left);
      // A pointer beyond either end holds the thumb at that end. Adding half the divisor below
      // rounds to the nearest position: place 4 of 7 with a limit of 10 is 5.7, which gives 6,
      // where plain division would give 5. The products are taken in 128 bits.
      const long long clamped = std::clamp<long long>(at, 0, room);
      // The position whose thumb stands nearest the pointer's place.
      bar.SetPosition(gfx::clampToInt(static_cast<long long>((Wide(clamped) * limit * 2 + room) / (Wide(room) * 2))));
    }
    return;
  }
  // Lets a running repeat follow the pointer, so that trough paging stops or goes on according to
  // where it is now.
  if (FBarPress.part != BarPart::None) FBarPoint = w;
  if (FBarPress.part == BarPart::LineUp || FBarPress.part == BarPart::LineDown) {
    const TScrollBarParts parts = ScrollBarParts(FBarPress.kind);
    const gfx::Rect& r = FBarPress.part == BarPart::LineUp ? parts.lineUp : parts.lineDown;
    const bool over = r.contains(w);
    // Repaints only when the pointer enters or leaves the arrow, not on every move.
    if (over != FBarPress.over) {
      FBarPress.over = over;
      InvalidateRect(r, false);
    }
    return;
  }
  if (FBarPress.part != BarPart::None) return;
  // Without capture, moves over the bars are not the client's. With it, they go on to the
  // inherited handler, so a drag begun in the client area continues over a bar.
  if (!MouseCapture() && InNonClient(w)) return;
  TWinControl::MouseMove(Shift, X, Y);
}

void TScrollingWinControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (FBarPress.part != BarPart::None) {
    // Releasing another button does not end a press on a bar.
    if (Button != mbLeft) return;
    FBarRepeat.Stop();
    // Looked up while FBarPress still names the bar. Only the arrows need repainting, as the thumb
    // and the trough have no pressed look.
    const TScrollBarParts parts = ScrollBarParts(FBarPress.kind);
    if (FBarPress.part == BarPart::LineUp) InvalidateRect(parts.lineUp, false);
    if (FBarPress.part == BarPart::LineDown) InvalidateRect(parts.lineDown, false);
    FBarPress = BarPress{};
    return;
  }
  // Read before the flag is cleared on the next line. A left release that began in the client area
  // is passed on wherever it ends; any other release over the bars is dropped.
  const bool clientPress = FClientPress && Button == mbLeft;
  if (Button == mbLeft) FClientPress = false;
  if (!clientPress && InNonClient(ClientToWindow(X, Y))) return;
  TWinControl::MouseUp(Button, Shift, X, Y);
}

}  // namespace vcl
