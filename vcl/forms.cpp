/*
 * Keeps scrolling containers in step with their children, paints a form's control tree into one
 * framebuffer and runs the program's event loop. Child changes feed cached extents, from which the
 * bars, the client area and the scroll limits are derived. The application queues backend events,
 * turns device coordinates into logical ones and hands them to the form of the window; the form
 * routes them to a control. Invalidated regions gather until the queues are empty, then the forms
 * paint and present what changed. Forms register with the application and leave it before their
 * windows go.
 */
#include "vcl/forms.h"

#include <algorithm>
#include <cstdlib>

#include "vcl/gfx/int128.h"
#include "vcl/look.h"
#include "vcl/pointer.h"

namespace vcl {

// ---- Scroll bars --------------------------------------------------------------------------
int TControlScrollBar::Range() const {
  return gfx::clampToInt(FKind == sbHorizontal ? FControl->HorzRange() : FControl->VertRange());
}

// The children move against the position: going from 10 to 40 scrolls them by -30. The value is
// clamped to ScrollLimit, which is 0 for a bar that is not shown, so such a bar can be moved only
// to 0.
void TControlScrollBar::SetPosition(int v) {
  long long limit = FControl->ScrollLimit(*this);
  int np = static_cast<int>(std::clamp<long long>(v, 0, limit));
  if (np == FPosition) return;
  int delta = FPosition - np;
  FPosition = np;
  if (FKind == sbHorizontal)
    FControl->ScrollBy(delta, 0);
  else
    FControl->ScrollBy(0, delta);
  FControl->InvalidateRect(gfx::Rect::fromXYWH(0, 0, FControl->Width(), FControl->Height()), false);
  FControl->InvalidateThumbs();
}

// This is permission, not presence: whether the bar is really shown (FShown) is decided by
// DecideBars from this flag, AutoScroll and the ranges.
void TControlScrollBar::SetVisible(bool v) {
  FVisible = v;
  FControl->UpdateScrollBars();
}

// ---- TScrollingWinControl -----------------------------------------------------------------
TScrollingWinControl::TScrollingWinControl(TComponent* AOwner) : TWinControl(AOwner) {}
// Marked before the base destructors run, so that UpdateScrollBars returns at once if children
// that leave still report changes.
TScrollingWinControl::~TScrollingWinControl() { SetDestroying(); }

void TScrollingWinControl::SetAutoScroll(bool v) {
  FAutoScroll = v;
  UpdateScrollBars();
}

// The window less its frame and the bars shown now. Both far edges are held at or past the near
// ones, so a window too small for its frame has an empty area, not an inverted one.
gfx::Rect TScrollingWinControl::ClientArea() const {
  TRect in = FrameInsets();
  long long l = in.Left, t = in.Top;
  long long r = static_cast<long long>(Width()) - in.Right - (FVertScrollBar.FShown ? TControlScrollBar::kSize : 0);
  long long b = static_cast<long long>(Height()) - in.Bottom - (FHorzScrollBar.FShown ? TControlScrollBar::kSize : 0);
  return gfx::Rect{gfx::clampToInt(l), gfx::clampToInt(t), gfx::clampToInt(std::max(r, l)), gfx::clampToInt(std::max(b, t))};
}

// The bar stands against the client area's right edge, in the strip ClientArea left free for it.
// It ends at the client's bottom, which leaves the corner to neither bar.
gfx::Rect TScrollingWinControl::VertBarRect() const {
  if (!FVertScrollBar.FShown) return {};
  gfx::Rect ca = ClientArea();
  return gfx::Rect{ca.right, ca.top, ca.right + TControlScrollBar::kSize, ca.bottom};
}

gfx::Rect TScrollingWinControl::HorzBarRect() const {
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
  if (a >= 0 && b >= 0 && a < kSmall && b < kSmall) return a * b / c;
  // The first operand is widened before the multiplication, so the product itself is formed in 128
  // bits; widening the result would be too late.
  return static_cast<long long>(Wide(a) * b / c);
}
}  // namespace

// The one place that works out a bar's geometry: painting, presses and drags all use it, so what
// is drawn is what is hit. Take a bar 100 long from 0 with arrows of 16 and a range of 400: the
// track is 68 from 16, the thumb 68 * 100 / 400 = 17, the limit 300, and position 150 puts the
// thumb at 16 + 51 * 150 / 300 = 41.
TScrollingWinControl::TScrollBarParts TScrollingWinControl::ScrollBarParts(TScrollBarKind kind) const {
  TScrollBarParts parts;
  const bool vert = kind == sbVertical;
  parts.bar = vert ? VertBarRect() : HorzBarRect();
  // For a bar that is not shown all parts stay empty, so callers can test bar.empty() and skip it.
  if (parts.bar.empty()) return parts;
  const gfx::Rect& b = parts.bar;
  // Along the bar: u runs from start to end; the arrows are square, halved on a short bar.
  const long long start = vert ? b.top : b.left, end = vert ? b.bottom : b.right;
  const long long len = end - start;
  // Halving keeps the arrows from overlapping: a bar 31 long gets two arrows of 15 and a track of
  // 1.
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
  // The thumb is left empty here while arrows and track are valid; BarMouseDown then splits the
  // track at its middle instead.
  if (track < kMinThumb || range <= 0) return parts;
  // The page is cut to the range, so the share is at most the whole track even when everything is
  // in view.
  const long long thumb = std::clamp<long long>(MulDiv(track, std::min(page, range), range), kMinThumb, track);
  const long long limit = ScrollLimit(bar);
  // The range may have shrunk before UpdateScrollBars corrected the position, so it is clamped
  // again to keep the thumb on the track.
  const long long pos = std::clamp<long long>(bar.FPosition, 0, limit);
  // The thumb travels over the track less its own length, so the largest position puts its end
  // exactly at the track's end.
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
      // An arrow looks pressed while the pointer is on it; sliding off with the button down
      // releases its look but not the press.
      const bool held = FBarPress.part == part && FBarPress.kind == kind && FBarPress.over;
      if (held)
        look::FlatPressedFace(p, r);
      else
        look::ButtonFace(p, r, false);
      look::Arrow(p, held ? r.translated(1, 1) : r, d, black);
    };
    arrowButton(parts.lineUp, BarPart::LineUp, vert ? look::Direction::Up : look::Direction::Left);
    arrowButton(parts.lineDown, BarPart::LineDown, vert ? look::Direction::Down : look::Direction::Right);
    look::Dither(p, parts.track, ColorToRGB(clBtnHighlight), ColorToRGB(clScrollBar));
    look::ButtonFace(p, parts.thumb, false);
  }
  // With both bars shown, the square where they would meet belongs to neither and would keep old
  // pixels if it were not filled.
  gfx::Rect v = VertBarRect(), h = HorzBarRect();
  if (!v.empty() && !h.empty()) p.fillRect(gfx::Rect{v.left, h.top, v.right, h.bottom}, ColorToRGB(clBtnFace));
}

void TScrollingWinControl::InvalidateThumbs() {
  // Called for every change of a range, often many times before the next paint: repainting
  // the shown bars is cheaper than working out where each thumb went every time.
  if (!FVertScrollBar.FShown && !FHorzScrollBar.FShown) return;
  InvalidateThumbs(ClientArea());
}

// Takes the client area from a caller that has it already, which spares working it out again on
// the frequent path in UpdateScrollBars.
void TScrollingWinControl::InvalidateThumbs(const gfx::Rect& ca) {
  // The bars' rectangles, as VertBarRect and HorzBarRect give them.
  if (FVertScrollBar.FShown) InvalidateRect(gfx::Rect{ca.right, ca.top, ca.right + TControlScrollBar::kSize, ca.bottom}, false);
  if (FHorzScrollBar.FShown) InvalidateRect(gfx::Rect{ca.left, ca.bottom, ca.right, ca.bottom + TControlScrollBar::kSize}, false);
}

// Mouse positions arrive relative to the client area, while bars and frame lie outside it and are
// measured from the window's corner.
gfx::Point TScrollingWinControl::ClientToWindow(int X, int Y) const {
  gfx::Rect ca = ClientArea();
  return {gfx::clampToInt(static_cast<long long>(X) + ca.left), gfx::clampToInt(static_cast<long long>(Y) + ca.top)};
}

// True for the frame, the bars and the corner between them; a point outside the window altogether
// is not counted.
bool TScrollingWinControl::InNonClient(gfx::Point w) const {
  return gfx::Rect::fromXYWH(0, 0, Width(), Height()).contains(w) && !ClientArea().contains(w);
}

// Starts a press on a bar, given in window coordinates. Arrows and track act at once and act once
// per press; the thumb just records where it was caught and MouseMove does the rest.
void TScrollingWinControl::BarMouseDown(gfx::Point w) {
  for (TScrollBarKind kind : {sbVertical, sbHorizontal}) {
    const TScrollBarParts parts = ScrollBarParts(kind);
    if (!parts.bar.contains(w)) continue;
    TControlScrollBar& bar = kind == sbVertical ? FVertScrollBar : FHorzScrollBar;
    const bool vert = kind == sbVertical;
    const int u = vert ? w.y : w.x;
    FBarPress = BarPress{};
    FBarPress.kind = kind;
    // Held in 64 bits so that adding it to the position cannot overflow; SetPosition then does the
    // clamping to the real limits.
    const long long step = bar.FIncrement;
    // The thumb lies on the track, so it has to be tested before it; in the other order a press on
    // the thumb would page.
    if (parts.lineUp.contains(w)) {
      FBarPress.part = BarPart::LineUp;
      InvalidateRect(parts.lineUp, false);
      bar.SetPosition(gfx::clampToInt(bar.FPosition - step));
    } else if (parts.lineDown.contains(w)) {
      FBarPress.part = BarPart::LineDown;
      InvalidateRect(parts.lineDown, false);
      bar.SetPosition(gfx::clampToInt(bar.FPosition + step));
    } else if (parts.thumb.contains(w)) {
      FBarPress.part = BarPart::Thumb;
      // The distance from the thumb's start to the pointer. MouseMove subtracts it, so the thumb
      // does not jump to the pointer when a drag begins.
      FBarPress.grab = u - (vert ? parts.thumb.top : parts.thumb.left);
    } else if (parts.track.contains(w)) {
      // A page is the client size less one line, so that a line of the old view stays in sight.
      gfx::Rect ca = ClientArea();
      // With a client height of 100 and an increment of 8 a page is 92; with a height of 10 it
      // would be 2, so the increment, 8, is used.
      const long long page = std::max<long long>(step, (vert ? ca.height() : ca.width()) - step);
      long long mid = parts.thumb.empty() ? (vert ? parts.track.top + parts.track.height() / 2
                                                  : parts.track.left + parts.track.width() / 2)
                                          : (vert ? parts.thumb.top : parts.thumb.left);
      const bool before = u < mid;
      FBarPress.part = before ? BarPart::PageUp : BarPart::PageDown;
      bar.SetPosition(gfx::clampToInt(bar.FPosition + (before ? -page : page)));
    }
    // The press keeps the mouse until the button is up, so a thumb drag goes on outside.
    if (FBarPress.part != BarPart::None && !MouseCapture()) SetMouseCapture(true);
    return;
  }
}

void TScrollingWinControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Tested ahead of everything else, so a stale press cannot swallow the new one.
  if (Button == mbLeft && FBarPress.part != BarPart::None) {
    // A left press whose release never came (the control was hidden meanwhile) ends here.
    InvalidateRect(ScrollBarParts(FBarPress.kind).bar, false);
    FBarPress = BarPress{};
  }
  gfx::Point w = ClientToWindow(X, Y);
  // Presses on the frame or a bar end here, whatever the button, so handlers of the control do not
  // see them.
  if (InNonClient(w)) {
    if (Button == mbLeft) BarMouseDown(w);
    return;
  }
  // Remembered so that MouseUp passes on the matching release even if the pointer is over a bar by
  // then.
  if (Button == mbLeft) FClientPress = true;
  TWinControl::MouseDown(Button, Shift, X, Y);
}

// A bar press takes the moves for itself: the thumb follows the pointer, an arrow changes its look
// as the pointer leaves or returns, and a page press ignores them. Without a press the moves go on
// to the base class, except uncaptured ones over the frame or bars.
void TScrollingWinControl::MouseMove(TShiftState Shift, int X, int Y) {
  gfx::Point w = ClientToWindow(X, Y);
  if (FBarPress.part == BarPart::Thumb) {
    const TScrollBarParts parts = ScrollBarParts(FBarPress.kind);
    TControlScrollBar& bar = FBarPress.kind == sbVertical ? FVertScrollBar : FHorzScrollBar;
    const bool vert = FBarPress.kind == sbVertical;
    // How far the thumb can travel. It is zero when the thumb fills the track, and the division
    // below needs it positive.
    const long long room = vert ? parts.track.height() - parts.thumb.height() : parts.track.width() - parts.thumb.width();
    const long long limit = ScrollLimit(bar);
    if (room > 0 && limit > 0) {
      // Where the thumb's start would be, counted from the track's start, if it followed the
      // pointer exactly.
      const long long at = static_cast<long long>(vert ? w.y : w.x) - FBarPress.grab - (vert ? parts.track.top : parts.track.left);
      // Pulling past either end holds the thumb there, so the drag can go on outside the bar.
      const long long clamped = std::clamp<long long>(at, 0, room);
      // The position whose thumb stands nearest the pointer's place.
      bar.SetPosition(gfx::clampToInt(static_cast<long long>((Wide(clamped) * limit * 2 + room) / (Wide(room) * 2))));
    }
    return;
  }
  if (FBarPress.part == BarPart::LineUp || FBarPress.part == BarPart::LineDown) {
    const TScrollBarParts parts = ScrollBarParts(FBarPress.kind);
    const gfx::Rect& r = FBarPress.part == BarPart::LineUp ? parts.lineUp : parts.lineDown;
    const bool over = r.contains(w);
    // Repaints on a crossing of the arrow's edge, not for every move inside or outside it.
    if (over != FBarPress.over) {
      FBarPress.over = over;
      InvalidateRect(r, false);
    }
    return;
  }
  if (FBarPress.part != BarPart::None) return;
  // A captured move is passed on even over a bar, because it belongs to a drag that began in the
  // client area.
  if (!MouseCapture() && InNonClient(w)) return;
  TWinControl::MouseMove(Shift, X, Y);
}

void TScrollingWinControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (FBarPress.part != BarPart::None) {
    // Another button's release neither ends the bar press nor reaches the control.
    if (Button != mbLeft) return;
    const TScrollBarParts parts = ScrollBarParts(FBarPress.kind);
    // The arrow is redrawn unpressed once the press is cleared below. Thumb and track look the
    // same pressed or not, so they need no repaint.
    if (FBarPress.part == BarPart::LineUp) InvalidateRect(parts.lineUp, false);
    if (FBarPress.part == BarPart::LineDown) InvalidateRect(parts.lineDown, false);
    FBarPress = BarPress{};
    return;
  }
  // Read before the flag is cleared on the next line, since the test after it still needs to know
  // where the press began.
  const bool clientPress = FClientPress && Button == mbLeft;
  if (Button == mbLeft) FClientPress = false;
  if (!clientPress && InNonClient(ClientToWindow(X, Y))) return;
  TWinControl::MouseUp(Button, Shift, X, Y);
}

namespace {
// Aligned children take their place from the client area and ScrollBy does not move them, so they
// must not widen the range either.
bool CountsForRange(const TControl* c) { return c->Visible() && c->Align() == alNone; }
}  // namespace

// Each counted child remembers the edges it was counted with, so a change takes the old
// edges out and puts the new ones in, however often or in whatever order the notices come.
void TScrollingWinControl::TrackChild(TControl* c) {
  // A child that is leaving has another parent or none, so it counts as -1 and its old edges are
  // taken out.
  const bool counts = CountsForRange(c) && c->Parent() == this;
  // -1 marks an edge that is not counted. Edges below zero are skipped as well, since the range
  // begins at 0.
  const long long r = counts ? ChildRight(c) : -1, b = counts ? ChildBottom(c) : -1;
  if (r == c->FCountedRight && b == c->FCountedBottom) return;
  // Takes an edge out. When the last child at the maximum leaves, the next lower maximum is
  // unknown, so the extent is marked dirty and recomputed on demand. The exception is the child
  // that raised the maximum last: the state from before it is still at hand and is put back.
  auto untrack = [c](Extent& e, long long v) {
    if (e.dirty || v < 0) return;
    if (v == e.max && --e.count <= 0) {
      if (e.raiser == c) {
        e.max = e.prevMax;
        e.count = e.prevCount;
        e.raiser = nullptr;
        return;
      }
      e.dirty = true;
    }
    // Another child's edge may have been part of the remembered earlier state, so that state can
    // no longer be restored.
    if (e.raiser != c) e.raiser = nullptr;
  };
  // Puts an edge in. With a maximum of 100 shared by two children, one moving to 150 leaves
  // prevMax 100 and prevCount as it was after that child was taken out. When it moves on to 160,
  // untrack restores those and this raises again, so a drag needs no full recount.
  auto track = [c](Extent& e, long long v) {
    if (e.dirty || v < 0) return;
    if (v > e.max) {
      e.raiser = c;
      e.prevMax = e.max;
      e.prevCount = e.count;
      e.max = v;
      e.count = 1;
    } else {
      if (v == e.max) ++e.count;
      // This edge is missing from the remembered state, so restoring that state later would lose
      // it.
      e.raiser = nullptr;
    }
  };
  untrack(FHExtent, c->FCountedRight);
  untrack(FVExtent, c->FCountedBottom);
  track(FHExtent, r);
  track(FVExtent, b);
  c->FCountedRight = r;
  c->FCountedBottom = b;
}

// Counts all children afresh. Both extents are rebuilt even if one alone was dirty, because the
// pass rewrites both edges stored in every child and the two must stay consistent with them.
void TScrollingWinControl::RecomputeExtents() const {
  FHExtent = Extent{0, 0, false};
  FVExtent = Extent{0, 0, false};
  ForEachChild([&](TControl* c) {
    if (!CountsForRange(c)) {
      c->FCountedRight = c->FCountedBottom = -1;
      return;
    }
    long long r = ChildRight(c), b = ChildBottom(c);
    c->FCountedRight = r;
    c->FCountedBottom = b;
    // A new maximum starts with a count of 1, a tie adds to it; untrack relies on that count to
    // know when the last child at the edge has gone.
    if (r > FHExtent.max) FHExtent = Extent{r, 1, false};
    else if (r == FHExtent.max) ++FHExtent.count;
    if (b > FVExtent.max) FVExtent = Extent{b, 1, false};
    else if (b == FVExtent.max) ++FVExtent.count;
  });
}

// A consistency check: derives ranges, bars, client size and positions from the children alone and
// adds a line to out for each cached value that differs. It repairs nothing. An extent marked
// dirty is not compared, as its cached value is known to be out of date.
void TScrollingWinControl::CheckCaches(std::vector<std::string>& out) const {
  TWinControl::CheckCaches(out);
  long long hr = 0, vr = 0;
  int hc = 0, vc = 0;
  const std::string who = (Name().empty() ? std::string("(unnamed)") : Name()) + " (" + std::string(ClassName()) + ")";
  ForEachChild([&](TControl* c) {
    const bool counts = CountsForRange(c);
    long long r = counts ? ChildRight(c) : -1, b = counts ? ChildBottom(c) : -1;
    if (!FHExtent.dirty && !FVExtent.dirty && (r != c->FCountedRight || b != c->FCountedBottom))
      out.push_back(who + ": child " + c->Name() + " counted at " + std::to_string(c->FCountedRight) + "," +
                    std::to_string(c->FCountedBottom) + ", stands at " + std::to_string(r) + "," + std::to_string(b));
    if (!counts) return;
    // The count is reset to 0 because the next test, now true for this same child, counts it.
    if (r > hr) hr = r, hc = 0;
    if (r == hr) ++hc;
    if (b > vr) vr = b, vc = 0;
    if (b == vr) ++vc;
  });
  auto compare = [&](const char* what, long long kept, long long scratch) {
    if (kept != scratch)
      out.push_back(who + ": " + what + " kept " + std::to_string(kept) + ", recomputed " + std::to_string(scratch));
  };
  if (!FHExtent.dirty) {
    compare("horizontal range", FHExtent.max, hr);
    compare("children at the horizontal range", FHExtent.count, hc);
  }
  if (!FVExtent.dirty) {
    compare("vertical range", FVExtent.max, vr);
    compare("children at the vertical range", FVExtent.count, vc);
  }
  bool h = false, v = false;
  DecideBars(hr, vr, h, v);
  compare("horizontal bar shown", FHorzScrollBar.FShown, h);
  compare("vertical bar shown", FVertScrollBar.FShown, v);
  // With the bars decided from scratch, the client size and the positions' limits follow.
  TRect in = FrameInsets();
  const long long cw = std::max<long long>(0, static_cast<long long>(Width()) - in.Left - in.Right - (v ? TControlScrollBar::kSize : 0));
  const long long ch = std::max<long long>(0, static_cast<long long>(Height()) - in.Top - in.Bottom - (h ? TControlScrollBar::kSize : 0));
  compare("client width", ClientWidth(), cw);
  compare("client height", ClientHeight(), ch);
  const long long hlimit = h ? std::max<long long>(0, hr - cw) : 0, vlimit = v ? std::max<long long>(0, vr - ch) : 0;
  // The position is compared with itself clamped, so it passes anywhere within the limit: 40 with
  // a limit of 30 is reported as kept 40, recomputed 30.
  compare("horizontal position", FHorzScrollBar.FPosition, std::clamp<long long>(FHorzScrollBar.FPosition, 0, hlimit));
  compare("vertical position", FVertScrollBar.FPosition, std::clamp<long long>(FVertScrollBar.FPosition, 0, vlimit));
}

// Dirty extents are recounted at the first question, so a burst of child changes costs one pass
// over the children.
int TScrollingWinControl::HorzRange() const {
  if (FHExtent.dirty) RecomputeExtents();
  return gfx::clampToInt(FHExtent.max);
}

int TScrollingWinControl::VertRange() const {
  if (FVExtent.dirty) RecomputeExtents();
  return gfx::clampToInt(FVExtent.max);
}

// The largest position: what does not fit in the view. A range of 400 in a view of 100 gives 300;
// a range that fits gives 0.
long long TScrollingWinControl::ScrollLimit(const TControlScrollBar& bar) const {
  if (!bar.FShown) return 0;
  gfx::Rect ca = ClientArea();
  long long range = bar.FKind == sbHorizontal ? HorzRange() : VertRange();
  long long visible = bar.FKind == sbHorizontal ? ca.width() : ca.height();
  return std::max<long long>(0, range - visible);
}

// The child is tracked even during an update, since a skipped notice would leave its stored edges
// wrong; just the work on the bars is held back.
void TScrollingWinControl::ControlChanged(TControl* c) {
  TrackChild(c);
  if (FUpdating) return;
  UpdateScrollBars();
}

void TScrollingWinControl::Resize() {
  // The bars are settled before the base class reacts, so it finds the client area that goes with
  // the new size.
  UpdateScrollBars();
  TWinControl::Resize();
}

void TScrollingWinControl::DecideBars(long long hr, long long vr, bool& h, bool& v) const {
  DecideBars(FrameInsets(), hr, vr, h, v);
}

// Decides which bars are needed without changing anything. Each bar takes room from the other's
// direction, so the vertical one is judged twice. In a frameless 100 x 100 window with bars of 16,
// ranges of 110 across and 90 down need no vertical bar at first; the horizontal bar then leaves
// 84 of height, and 90 no longer fits.
void TScrollingWinControl::DecideBars(const TRect& in, long long hr, long long vr, bool& h, bool& v) const {
  long long cw0 = static_cast<long long>(Width()) - in.Left - in.Right;
  long long ch0 = static_cast<long long>(Height()) - in.Top - in.Bottom;
  const int s = TControlScrollBar::kSize;
  bool canV = FAutoScroll && FVertScrollBar.FVisible, canH = FAutoScroll && FHorzScrollBar.FVisible;
  // A window smaller than its frame has no room at all, and nothing to scroll needs no bar.
  auto room = [](long long extent) { return std::max<long long>(extent, 0); };
  v = canV && vr > room(ch0);
  h = canH && hr > room(cw0 - (v ? s : 0));
  // No third look at the horizontal bar is needed: a vertical bar that appears here does so
  // because the horizontal one is already there.
  v = canV && vr > room(ch0 - (h ? s : 0));
}

// Brings bars and positions in line with ranges and size. It leaves early when no input has
// changed, or when the bars stay and the positions still fit; otherwise it switches the bars,
// scrolls back what lies past the new limits and realigns.
void TScrollingWinControl::UpdateScrollBars() {
  if (FUpdating || Destroying()) return;
  // Asked for first because a dirty extent is recounted here, and all the tests below must see the
  // fresh values.
  const int hr = HorzRange(), vr = VertRange();
  const TRect in = FrameInsets();
  // Most child moves change neither the ranges nor anything else the bars depend on.
  {
    // Whatever DecideBars or the limits depend on must be among these inputs; a dependency left
    // out would let the next line skip a needed update.
    BarInputs now{Width(), Height(), in.Left, in.Top, in.Right, in.Bottom, hr, vr,
                  FHorzScrollBar.FPosition, FVertScrollBar.FPosition, FHorzScrollBar.FVisible,
                  FVertScrollBar.FVisible, FAutoScroll};
    if (FBarInputsValid && now == FBarInputs) return;
    FBarInputs = now;
    FBarInputsValid = true;
  }
  bool h = false, v = false;
  DecideBars(in, hr, vr, h, v);
  // What most moves of the children do: a range grows or shrinks, the same bars stay and the
  // positions stay inside what can be scrolled. Only the thumbs move.
  if (v == FVertScrollBar.FShown && h == FHorzScrollBar.FShown) {
    const gfx::Rect ca = ClientArea();
    // The same limit as ScrollLimit gives, worked out from ranges and client area already at hand.
    auto inside = [](const TControlScrollBar& bar, long long range, long long visible) {
      const long long limit = bar.FShown ? std::max<long long>(0, range - visible) : 0;
      return bar.FPosition >= 0 && bar.FPosition <= limit;
    };
    if (inside(FHorzScrollBar, hr, ca.width()) && inside(FVertScrollBar, vr, ca.height())) {
      InvalidateThumbs(ca);
      return;
    }
  }
  // Keeps notices from children moved below from starting this method again halfway through.
  FUpdating = true;
  try {
    bool changed = v != FVertScrollBar.FShown || h != FHorzScrollBar.FShown;
    // Set before the limits are asked for: ScrollLimit and ClientArea both read FShown.
    FVertScrollBar.FShown = v;
    FHorzScrollBar.FShown = h;
    // Keep the positions inside what can be scrolled now.
    int dx = 0, dy = 0;
    for (TControlScrollBar* bar : {&FHorzScrollBar, &FVertScrollBar}) {
      long long limit = ScrollLimit(*bar);
      // If the range falls from 400 to 250 in a view of 100, a position of 300 becomes 150, and
      // the children are scrolled by +150 to match.
      int np = static_cast<int>(std::clamp<long long>(bar->FPosition, 0, limit));
      if (np != bar->FPosition) {
        (bar->FKind == sbHorizontal ? dx : dy) = bar->FPosition - np;
        bar->FPosition = np;
      }
    }
    if (dx || dy) {
      FUpdating = false;
      ScrollBy(dx, dy);
      FUpdating = true;
    }
    if (changed) {
      InvalidateRect(gfx::Rect::fromXYWH(0, 0, Width(), Height()), true);
      // Lowered before Realign so that a child moved by it can update the bars again; with the
      // flag up its notice would be tracked but not acted on.
      FUpdating = false;
      Realign();
    }
  } catch (...) {
    // Left up after an exception, the flag would turn away all later updates of the bars.
    FUpdating = false;
    throw;
  }
  FUpdating = false;
  // A new range or page size moves or resizes a thumb even when no bar comes or goes.
  InvalidateThumbs();
}

// Shifts the unaligned children by writing their positions directly, without a notice for each,
// and repaints the whole window. It does not touch the bars' positions; its callers here have
// already set them.
void TScrollingWinControl::ScrollBy(int dx, int dy) {
  if (!dx && !dy) return;
  bool was = FUpdating;
  FUpdating = true;
  bool wrapped = false;
  ForEachChild([&](TControl* c) {
    if (c->FAlign != alNone) return;
    // The sums in 64 bits are compared with the stored ones below to find out whether an int
    // wrapped.
    const long long l = static_cast<long long>(c->FLeft) + dx, t = static_cast<long long>(c->FTop) + dy;
    c->FLeft = WrapAdd(c->FLeft, dx);
    c->FTop = WrapAdd(c->FTop, dy);
    wrapped = wrapped || l != c->FLeft || t != c->FTop;
  });
  // A position that wrapped round moved its child in content coordinates too.
  if (wrapped) FHExtent.dirty = FVExtent.dirty = true;
  // Back to the earlier value, not to false, because the caller may itself be in the middle of an
  // update.
  FUpdating = was;
  InvalidateRect(gfx::Rect::fromXYWH(0, 0, Width(), Height()), true);
}

// A vertical wheel falls back to the horizontal bar when there is no vertical one; a horizontal
// wheel has no such fallback. False lets DispatchMouse offer the turn to the parent, while a shown
// bar takes it even at its end.
bool TScrollingWinControl::MouseWheel(TShiftState, int Notches, TPoint, bool Horizontal) {
  TControlScrollBar* bar = Horizontal ? (FHorzScrollBar.FShown ? &FHorzScrollBar : nullptr)
                           : FVertScrollBar.FShown ? &FVertScrollBar
                           : FHorzScrollBar.FShown ? &FHorzScrollBar : nullptr;
  if (!bar) return false;
  // Three increments a notch: an increment of 8 and two notches move the position by 48.
  long long step = static_cast<long long>(bar->FIncrement) * 3 * Notches;
  bar->SetPosition(gfx::clampToInt(bar->FPosition + step));
  return true;
}

// ---- TScrollBox ---------------------------------------------------------------------------
TScrollBox::TScrollBox(TComponent* AOwner) : TScrollingWinControl(AOwner) {
  SetControlStyle(csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks);
  SetBounds(0, 0, 185, 41);
  SetColor(clBtnFace);
  SetParentColor(false);
}

void TScrollBox::SetBorderStyle(TBorderStyle v) {
  if (FBorderStyle == v) return;
  FBorderStyle = v;
  // The client area moved inside the window, and the child windows with it.
  InvalidateRect(gfx::Rect::fromXYWH(0, 0, Width(), Height()), true);
  // The frame is an input of the bars, so they are decided first; Realign follows in any case,
  // because the client area moved even if no bar changed.
  UpdateScrollBars();
  Realign();
}

// The strip the border takes on each side. ClientArea and DecideBars subtract it, and
// PaintNonClient below draws in it, so the widths have to agree.
TRect TScrollBox::FrameInsets() const {
  int b = FBorderStyle == bsNone ? 0 : (Ctl3D() ? 2 : 1);
  return TRect{b, b, b, b};
}

void TScrollBox::PaintNonClient(gfx::Painter& p) {
  if (FBorderStyle != bsNone) {
    gfx::Rect r = gfx::Rect::fromXYWH(0, 0, Width(), Height());
    if (Ctl3D())
      look::SunkenEdge(p, r);
    else
      p.frameRect(r, ColorToRGB(clWindowFrame));
  }
  TScrollingWinControl::PaintNonClient(p);
}

// ---- TCustomForm --------------------------------------------------------------------------
TCustomForm::TCustomForm(TComponent* AOwner) : TScrollingWinControl(AOwner) {
  FIsForm = true;
  SetControlStyle(csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks);
  SetVisible(false);
  SetBounds(0, 0, 320, 240);
  SetColor(clBtnFace);
  // Application is null once the application object has been destroyed, so the places that can run
  // late test it.
  if (Application) Application->FormCreated(this);
}

// The order matters: the focus is given up and OnDestroy called while the children still exist,
// and the application is told while the window still has the id by which its queued events are
// found.
TCustomForm::~TCustomForm() {
  SetDestroying();
  Deactivate();
  OnDestroy(this);
  if (Application) Application->FormDestroying(this);
  // The controls go before the window they paint into.
  while (ControlCount() > 0) delete Controls(ControlCount() - 1);
  // No control is left to refer to the window by now.
  FWindow.reset();
}

void TCustomForm::PaintNonClient(gfx::Painter& p) { TScrollingWinControl::PaintNonClient(p); }

// The inverse of LogicalClientWidth and LogicalClientHeight: adds the frame on both sides and the
// caption once.
void TCustomForm::SetClientSize(int w, int h) {
  SetBounds(Left(), Top(), gfx::clampToInt(static_cast<long long>(w) + 2 * kFrame),
            gfx::clampToInt(static_cast<long long>(h) + 2 * kFrame + kCaption));
}

void TCustomForm::TextChanged() {
  if (FWindow) FWindow->setTitle(Caption());
}

// The upper bound is divided by the scale beforehand, so that multiplying by FScale afterwards
// stays within kMaxSide.
int TCustomForm::LogicalClientWidth() const { return std::clamp(Width() - 2 * kFrame, 0, gfx::kMaxSide / FScale); }
int TCustomForm::LogicalClientHeight() const {
  return std::clamp(Height() - 2 * kFrame - kCaption, 0, gfx::kMaxSide / FScale);
}

// The framebuffer and the window at the logical client size times the scale.
void TCustomForm::SizeFramebuffer() {
  const int w = LogicalClientWidth() * FScale, h = LogicalClientHeight() * FScale;
  // An unchanged size keeps the framebuffer and its pixels and does not bother the window.
  if (w != FFramebuffer.width() || h != FFramebuffer.height()) {
    FFramebuffer.resize(w, h, ColorToRGB(Color()));
    if (FWindow) FWindow->setClientSize(w, h);
  }
}

void TCustomForm::Resize() {
  // A client area past the framebuffer's largest is refused here, before anything allocates.
  const long long cw = static_cast<long long>(Width()) - 2 * kFrame, ch = static_cast<long long>(Height()) - 2 * kFrame - kCaption;
  if (!gfx::fitsFramebuffer(cw * FScale, ch * FScale))
    throw EOutOfMemory("a client area of " + std::to_string(cw) + " x " + std::to_string(ch) +
                       " pixels exceeds the largest framebuffer, " + std::to_string(gfx::kMaxFramebufferArea) + " pixels");
  // A hidden form allocates nothing; Show sizes the framebuffer when it is needed.
  if (FShown) {
    SizeFramebuffer();
    InvalidateRect(gfx::Rect::fromXYWH(0, 0, Width(), Height()), true);
  }
  TScrollingWinControl::Resize();
}

// Changes the device pixels per logical pixel, from 1 to 4. The logical client size stays the
// same, so the controls keep their layout and just the framebuffer and the window grow or shrink.
void TCustomForm::SetScale(int s) {
  s = std::clamp(s, 1, 4);
  // Set before the window opens, it is the program's choice: the screen's does not replace it.
  if (!FWindow) FScaleChosen = true;
  if (s == FScale) return;
  FScale = s;
  if (!FShown) {
    // A hidden window keeps its size for the scale it will show at.
    if (FWindow) FWindow->setClientSize(LogicalClientWidth() * FScale, LogicalClientHeight() * FScale);
    return;
  }
  SizeFramebuffer();
  // These marks belong to the old pixels; the whole form is invalidated next, which covers them.
  FDirty.clear();
  InvalidateRect(gfx::Rect::fromXYWH(0, 0, Width(), Height()), true);
}

void TCustomForm::WindowScaleChanged(int s) {
  // The screen's scale is followed only if neither SetScale before the window opened nor the
  // application's request has settled it.
  if (!FScaleChosen && Application && Application->RequestedScale() == 0) SetScale(s);
}

// The first call creates the window, later ones reuse it. Then the form is marked shown, gets its
// framebuffer and runs Resize, OnShow and the focus in that order.
void TCustomForm::Show() {
  if (FShown) return;
  if (!FWindow) {
    backend::Backend* b = Application->Backend();
    // A scale set on the form wins over the application's request, and that over the backend's
    // default; 0 means nobody asked for one.
    const int requested = FScaleChosen ? FScale : Application->RequestedScale();
    FScale = requested ? requested : std::clamp(b->defaultScale(), 1, 4);
    backend::WindowParams wp;
    wp.title = Caption();
    wp.left = Left();
    wp.top = Top();
    wp.scale = FScale;
    wp.clientWidth = LogicalClientWidth() * FScale;
    wp.clientHeight = LogicalClientHeight() * FScale;
    FWindow = b->createWindow(wp);
    // The screen the window opened on decides, unless the program did.
    if (!requested && std::clamp(FWindow->scale(), 1, 4) != FScale) {
      // The device size was computed with the earlier scale, so the window is resized to keep the
      // same logical client area.
      FScale = std::clamp(FWindow->scale(), 1, 4);
      FWindow->setClientSize(LogicalClientWidth() * FScale, LogicalClientHeight() * FScale);
    }
    if (FIcon.width > 0) FWindow->setIcon(FIcon, FIconMask.empty() ? nullptr : FIconMask.data());
  }
  // Raised ahead of the calls below because Resize sizes the framebuffer just for a form that is
  // shown.
  FShown = true;
  SetVisible(true);
  FFramebuffer.resize(LogicalClientWidth() * FScale, LogicalClientHeight() * FScale, ColorToRGB(Color()));
  HandleNeeded();
  InvalidateRect(gfx::Rect::fromXYWH(0, 0, Width(), Height()), true);
  FWindow->show();
  // The window's first size report reaches OnResize, then the form is shown.
  Resize();
  // The handler may hide the form again, which is why FShown is tested once more before the focus
  // is set.
  OnShow(this);
  // Shown, the form is active: its active control (or the first tab stop) gets the focus.
  if (FShown) FocusOnShow();
}

void TCustomForm::Hide() {
  if (!FShown) return;
  // Cleared first, so a handler that calls Hide again returns at once and no paint starts on the
  // way down. The window itself is kept for the next Show.
  FShown = false;
  Deactivate();
  SetVisible(false);
  DestroyHandle();
  if (FWindow) FWindow->hide();
  OnHide(this);
}

// OnClose may change the action, which starts as caHide. caNone keeps the form open; otherwise the
// main form ends the program, without being hidden here, and any other form is hidden.
void TCustomForm::Close() {
  TCloseAction action = caHide;
  OnClose(this, action);
  if (action == caNone) return;
  if (Application && Application->MainForm() == this) {
    Application->Terminate();
    return;
  }
  Hide();
}

void TCustomForm::DoCreate() { OnCreate(this); }

void TCustomForm::SetIcon(const gfx::Image& image, const std::vector<std::uint8_t>& mask) {
  FIcon = image;
  // The window reads a 32 x 32 mask; any other size is not one.
  FIconMask = mask.size() == 32u * 32u && image.width == 32 && image.height == 32 ? mask : std::vector<std::uint8_t>{};
  // Without a window the icon is just kept; Show hands it over when it creates one.
  if (FWindow) FWindow->setIcon(FIcon, FIconMask.empty() ? nullptr : FIconMask.data());
}

// Paints at once instead of waiting for the queues to empty. Called during a paint, it leaves just
// the mark, since PaintAll does not nest.
void TCustomForm::RepaintAll() {
  InvalidateRect(gfx::Rect::fromXYWH(0, 0, Width(), Height()), true);
  if (Application) Application->PaintAll();
}

namespace {

// A control's rectangle in the form's client coordinates. It goes through the parent, so it cannot
// be used for the form itself; PaintTree handles that case apart.
gfx::Rect DeviceRect(const TControl* c) {
  gfx::Point o = c->Parent()->ClientOriginInForm();
  return gfx::Rect::fromXYWH(static_cast<long long>(o.x) + c->Left(), static_cast<long long>(o.y) + c->Top(),
                             c->Width(), c->Height());
}

// All controls share one canvas, so without this a control would start with the pen and brush the
// one before it left.
void ResetCanvas(TCanvas& canvas) {
  canvas.Pen()->SetColor(clBlack);
  canvas.Pen()->SetWidth(1);
  canvas.Pen()->SetStyle(psSolid);
  canvas.Brush()->SetColor(clWhite);
  canvas.Brush()->SetStyle(bsSolid);
}

}  // namespace

// Paints one window and then its child windows, in logical framebuffer coordinates. visible is the
// part of the framebuffer this window may touch; each level narrows it for its children, so
// nothing is drawn where another window covers it.
void TCustomForm::PaintTree(TWinControl* w, const gfx::Region& visible, gfx::Painter& painter, TCanvas& canvas) {
  gfx::Rect ca = w->ClientArea();
  gfx::Point org;
  if (w == this) {
    // The framebuffer holds just the client area, so the form's own corner lies above and to the
    // left of it: a client area at 4,23 gives an origin of -4,-23 and starts at 0,0.
    org = {-ca.left, -ca.top};
  } else {
    gfx::Rect d = DeviceRect(w);
    org = {d.left, d.top};
  }
  gfx::Rect devClient = ca.translated(org.x, org.y);

  if (!w->FInvalid.empty()) {
    // Copied and cleared before painting, so an area invalidated by the paint itself is kept for
    // the next pass.
    gfx::Region clip = w->FInvalid;
    w->FInvalid.clear();
    w->FInvalidHint = {};
    clip.translate(org.x, org.y);
    clip.intersect(visible);
    if (w->HasWindowedChildren())
      w->ForEachChild([&](TControl* c) {
        // The parent must not draw over its child windows. Their parts outside the client area are
        // not shown, so they take nothing from the clip and the frame there is still painted.
        if (c->IsWindowed() && c->Visible()) clip.subtract(DeviceRect(c).intersected(devClient));
      });
    // A window whose own pixels are all covered (by its child windows, or by the edge of its
    // parent) still gets its paint: the paint is where a control lays out its children. With
    // an empty clip nothing is drawn.
    {
      // Frame and bars are drawn from the window's corner under the full clip; the origin then
      // moves to the client area and the clip shrinks to it for the content.
      painter.setOrigin(org);
      painter.setClip(clip);
      w->PaintNonClient(painter);
      painter.setOrigin({devClient.left, devClient.top});
      painter.intersectClip(gfx::Rect{0, 0, static_cast<int>(ca.width()), static_cast<int>(ca.height())});
      ResetCanvas(canvas);
      w->PaintWindow(canvas);
      // Taken once, to pass over quickly those graphic controls that lie wholly outside what needs
      // painting.
      gfx::Rect clipBounds = painter.clip().bounds();
      w->ForEachChild([&](TControl* c) {
        if (c->IsWindowed() || !c->Visible()) return;
        gfx::Rect dr = gfx::Rect::fromXYWH(static_cast<long long>(devClient.left) + c->Left(),
                                           static_cast<long long>(devClient.top) + c->Top(), c->Width(), c->Height());
        if (!dr.intersects(clipBounds)) return;
        // Puts origin and clip back at the end of this child; otherwise the next one would be
        // confined to the same rectangle.
        gfx::Painter::Saver save(painter);
        painter.setOrigin({dr.left, dr.top});
        painter.intersectClip(gfx::Rect{0, 0, static_cast<int>(dr.width()), static_cast<int>(dr.height())});
        if (painter.clip().empty()) return;
        ResetCanvas(canvas);
        c->PaintGraphic(canvas);
      });
      FDirty.add(clip);
      // Many small rectangles make each later addition and the final present slower, so a long
      // list is simplified at the price of a coarser region.
      if (FDirty.rects().size() > 64) FDirty.simplify(16);
    }
  }

  // Child windows, each where no later sibling covers it.
  if (!w->HasWindowedChildren()) return;
  // Gathered in a list because each child has to be compared with the siblings after it.
  std::vector<TWinControl*> kids;
  w->ForEachChild([&](TControl* c) {
    if (c->IsWindowed() && c->Visible()) kids.push_back(static_cast<TWinControl*>(c));
  });
  if (kids.empty()) return;
  gfx::Region clientVis = visible;
  clientVis.intersect(devClient);
  for (std::size_t i = 0; i < kids.size(); ++i) {
    gfx::Region childVis = clientVis;
    childVis.intersect(DeviceRect(kids[i]));
    // Later siblings lie on top: if one child spans 0 to 50 and a later one 30 to 80 in the same
    // rows, the first may draw just 0 to 30.
    for (std::size_t j = i + 1; j < kids.size() && !childVis.empty(); ++j) childVis.subtract(DeviceRect(kids[j]));
    // Called even with nothing visible, because a covered window must still get its paint to lay
    // out its children.
    PaintTree(kids[i], childVis, painter, canvas);
  }
}

// Paints the form if it is shown and marked, and tells whether it did. PaintAll repeats its pass
// as long as some form answers true.
bool TCustomForm::PaintPending() {
  if (!FShown || !FNeedsPaint || FInPaint) return false;
  FInPaint = true;
  // Lowered before the painting, so a control that invalidates something meanwhile raises it again
  // and gets another pass.
  FNeedsPaint = false;
  try {
    gfx::Painter painter(FFramebuffer, FScale);
    TCanvas canvas(&painter);
    gfx::Region visible(painter.surface());
    PaintTree(this, visible, painter, canvas);
  } catch (...) {
    // Left raised, this flag would stop the form from painting ever again.
    FInPaint = false;
    throw;
  }
  FInPaint = false;
  if (!FDirty.empty()) {
    // The dirty region is in logical pixels and the window takes device pixels: at scale 2 a mark
    // from 10 to 20 covers 20 to 40.
    if (FWindow) FWindow->present(FFramebuffer, FDirty.scaled(FScale));
    FDirty.clear();
    OnPaint(this);
  }
  return true;
}

// The nearest control up the parent chain with a cursor of its own decides, so children inherit
// what a container sets.
void TCustomForm::UpdateCursor(TControl* under) {
  TCursor cur = crDefault;
  for (TControl* c = under; c; c = c->Parent())
    if (c->Cursor() != crDefault) {
      cur = c->Cursor();
      break;
    }
  if (FWindow) FWindow->setCursor(cur);
}

// Sends a mouse event, already in logical form coordinates, to one control in that control's own
// coordinates. A captured control receives presses, releases and moves wherever the pointer is;
// otherwise the control under it does.
void TCustomForm::DispatchMouse(const backend::Event& e) {
  TPointerState& pointer = Pointer();
  TPoint p{e.x, e.y};
  TControl* hit = ControlAtPos(p);
  TControl* target = Application->CaptureControl() ? Application->CaptureControl() : hit;
  auto button = static_cast<TMouseButton>(static_cast<int>(e.button));
  switch (e.type) {
    case backend::EventType::MouseDown: {
      // Recorded before any handler runs, so the shift state built from Held below includes this
      // button.
      pointer.Press(this, button);
      // A left press activates the form and focuses the control under it, before its mouse events.
      if (button == mbLeft && !Application->CaptureControl()) {
        FocusOnClick(hit);
        hit = ControlAtPos(p);  // a focus handler may have changed what is there
        target = hit;
      }
      if (!target) return;
      if (button == mbLeft && (target->ControlStyle() & csCaptureMouse)) {
        // Captured before the control gets its press, so a handler that asks for the capture, as
        // BarMouseDown does, finds it already held.
        Application->SetCaptureControl(target);
        if (FWindow) FWindow->setCapture(true);
      }
      TPoint l = target->FormToClient(p);
      target->MouseDown(button, static_cast<TShiftState>(e.shift | pointer.Held()), l.X, l.Y);
      break;
    }
    case backend::EventType::MouseUp: {
      pointer.Release(button);
      if (!target) return;
      if (button == mbLeft && Application->CaptureControl()) {
        // Let go before the release is delivered. The target was fixed at the top, so the
        // capturing control still receives it.
        Application->SetCaptureControl(nullptr);
        if (FWindow) FWindow->setCapture(false);
      }
      TPoint l = target->FormToClient(p);
      target->MouseUp(button, static_cast<TShiftState>(e.shift | pointer.Held()), l.X, l.Y);
      break;
    }
    case backend::EventType::MouseMove: {
      // Hover follows what is really under the pointer, whereas cursor and move go to the target,
      // which may be a captured control elsewhere.
      Application->SetHoverControl(hit);
      UpdateCursor(target);
      if (!target) return;
      TPoint l = target->FormToClient(p);
      target->MouseMove(static_cast<TShiftState>(e.shift | pointer.Held()), l.X, l.Y);
      break;
    }
    case backend::EventType::Wheel: {
      int notches = e.wheel;
      // The wheel ignores the capture. It starts at the control under the pointer and climbs until
      // one takes it, so an inner box without bars passes the turn to the container around it.
      for (TControl* c = hit; c; c = c->Parent())
        if (c->MouseWheel(static_cast<TShiftState>(e.shift | pointer.Held()), notches, c->FormToClient(p), e.horizontal))
          break;
      break;
    }
    default:
      break;
  }
}

void TCustomForm::WindowResized(int clientWidth, int clientHeight) {
  // At scale 2 a window 641 device pixels wide is still 320 logical ones, so no layout is needed.
  if (FScale > 1 && clientWidth == LogicalClientWidth() && clientHeight == LogicalClientHeight()) {
    // Only the device remainder changed (a size that is no multiple of the scale): the
    // window shows the framebuffer again.
    if (FWindow && FShown) FWindow->present(FFramebuffer, gfx::Region(FFramebuffer.bounds()));
    return;
  }
  // A window made larger than a framebuffer can be keeps its width and gets the height that
  // fits; Resize then tells the window the size it has.
  const long long s = FScale;
  if (!gfx::fitsFramebuffer(clientWidth * s, clientHeight * s))
    clientHeight = static_cast<int>(gfx::kMaxFramebufferArea / (std::max(clientWidth, 1) * s * s));
  SetClientSize(clientWidth, clientHeight);
}

// ---- TApplication -------------------------------------------------------------------------
namespace {
TApplication gApplication(nullptr);
}  // namespace
TApplication* Application = &gApplication;

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {}

// Owned components go first, then the forms that are left. The second loop ends because each
// form's destructor takes the form off FForms through Application, which is therefore cleared
// last.
TApplication::~TApplication() {
  // The forms go while the application's own state is still alive.
  DestroyComponents();
  while (!FForms.empty()) delete FForms.back();
  // After the forms, since it created the windows they held.
  FBackend.reset();
  if (Application == this) Application = nullptr;
}

void TApplication::Initialize() {}

// Chosen at first use. A non-empty OUTBOX_HEADLESS other than "0" asks for the headless backend;
// otherwise SDL is tried and headless is the fallback. The note and FNoDisplay let Run tell a
// wanted headless run from a failed display.
backend::Backend* TApplication::Backend() {
  if (!FBackend) {
    const char* forced = std::getenv("OUTBOX_HEADLESS");
    if (forced && *forced && std::string(forced) != "0") {
      FBackendNote = "headless by request";
    } else {
      std::string why;
      FBackend = backend::createSdl(&why);
      if (!FBackend) {
        FBackendNote = why;
        FNoDisplay = true;
      }
    }
    if (!FBackend) FBackend = backend::createHeadless();
  }
  return FBackend.get();
}

void TApplication::SetBackend(std::unique_ptr<backend::Backend> b) {
  FBackend = std::move(b);
  FBackendNote.clear();
  FNoDisplay = false;
  // Queued events carry window ids of the backend that has just gone.
  FQueue.clear();
  Pointer().Reset();  // a new backend, a new pointer: nothing held, captured or hovered
}

TControl* TApplication::CaptureControl() const { return Pointer().Capture(); }
void TApplication::SetCaptureControl(TControl* c) { Pointer().SetCapture(c); }
TControl* TApplication::HoverControl() const { return Pointer().Hover(); }
void TApplication::SetHoverControl(TControl* c) { Pointer().SetHover(c); }

// The value set on the application comes first, then the environment; 0 means no request.
int TApplication::RequestedScale() const {
  if (FRequestedScale) return FRequestedScale;
  const char* env = std::getenv("OUTBOX_SCALE");
  // Exactly one digit from 1 to 4 is accepted: "2" gives 2, while "5", "10" and "2x" give 0.
  if (env && env[0] >= '1' && env[0] <= '4' && env[1] == '\0') return env[0] - '0';
  return 0;
}

void TApplication::ControlDestroying(TControl* c) {
  // The window's capture is released while the control can still find its form through its
  // parents; after that ControlGone drops the pointer's references to it.
  if (Pointer().Capture() == c)
    if (TCustomForm* f = c->ParentForm(); f && f->Window()) f->Window()->setCapture(false);
  Pointer().ControlGone(c);
}

void TApplication::FormCreated(TCustomForm* f) { FForms.push_back(f); }

void TApplication::FormDestroying(TCustomForm* f) {
  FForms.erase(std::remove(FForms.begin(), FForms.end(), f), FForms.end());
  if (FMainForm == f) FMainForm = nullptr;
  if (f->Window()) {
    std::uint32_t id = f->Window()->id();
    // Events still queued for this window must go: Dispatch hands those of an unknown window to
    // the main form, so a leftover Close would close that one.
    FQueue.erase(std::remove_if(FQueue.begin(), FQueue.end(), [id](const backend::Event& e) { return e.window == id; }),
                 FQueue.end());
  }
}

TCustomForm* TApplication::FormOfWindow(std::uint32_t id) const {
  for (TCustomForm* f : FForms)
    if (f->Window() && f->Window()->id() == id) return f;
  return nullptr;
}

// Queues a function for the loop, which runs it once no backend event is waiting. The wake ends a
// wait in PumpBackend; before a backend exists there is nothing to wake.
void TApplication::Post(std::function<void()> fn) {
  FPosted.push_back(std::move(fn));
  if (FBackend) FBackend->wake();
}

// Moves backend events into the queue and tells whether any came. Only the first wait uses the
// timeout; a negative one, as HandleMessage passes, waits until something arrives.
bool TApplication::PumpBackend(int timeoutMs) {
  backend::Backend* b = Backend();
  backend::Event e;
  bool any = false;
  int t = timeoutMs;
  while (b->waitEvent(e, t)) {
    // Once one event has come, the rest are collected without waiting.
    t = 0;
    if (e.type == backend::EventType::Wake) {
      // A wake has nothing to dispatch but counts as activity, since it announces a posted
      // function.
      any = true;
      continue;
    }
    // Consecutive moves of the pointer collapse into the last one: only where it is now matters.
    if (e.type == backend::EventType::MouseMove && !FQueue.empty() &&
        FQueue.back().type == backend::EventType::MouseMove && FQueue.back().window == e.window)
      FQueue.back() = e;
    else
      FQueue.push_back(e);
    any = true;
  }
  return any;
}

namespace {
// Device to logical: divided by the scale, rounded down (also left of and above the window).
int ToLogical(int v, int scale) { return v >= 0 ? v / scale : -((-static_cast<long long>(v) + scale - 1) / scale); }
}  // namespace

void TApplication::Dispatch(const backend::Event& e) {
  TCustomForm* f = FormOfWindow(e.window);
  // Events whose window no form owns go to the main form, if there is one.
  if (!f) f = FMainForm;
  if (!f) return;
  const int s = f->Scale();
  switch (e.type) {
    case backend::EventType::MouseDown:
    case backend::EventType::MouseUp:
    case backend::EventType::MouseMove:
    case backend::EventType::Wheel: {
      backend::Event l = e;
      // Rounding down keeps the pixels outside the window apart from the first one inside: at
      // scale 2, 3 becomes 1 and -1 becomes -1, where plain division would give 0.
      l.x = ToLogical(e.x, s);
      l.y = ToLogical(e.y, s);
      f->DispatchMouse(l);
      break;
    }
    case backend::EventType::KeyDown:
    case backend::EventType::KeyUp:
    case backend::EventType::Text:
      f->DispatchKey(e);
      break;
    case backend::EventType::Resize:
      f->WindowResized(ToLogical(e.width, s), ToLogical(e.height, s));
      break;
    case backend::EventType::ScaleChanged:
      f->WindowScaleChanged(e.scale);
      break;
    case backend::EventType::Close:
      f->Close();
      break;
    case backend::EventType::Expose:
      // The framebuffer still holds the picture, so it is shown again without any control
      // painting.
      if (f->Window()) f->Window()->present(f->Framebuffer(), gfx::Region(f->Framebuffer().bounds()));
      break;
    default:
      break;
  }
}

bool TApplication::PaintAll() {
  // A handler that asks for painting during a paint gets false; the loop already running picks up
  // its marks in the next pass.
  if (FPaintDepth > 0) return false;
  bool any = false;
  ++FPaintDepth;
  try {
    // A paint that moves controls asks for another; a layout that finds everything in place
    // ends the cycle. The bound only stops a control that invalidates itself for ever.
    for (int pass = 0; pass < 64; ++pass) {
      bool painted = false;
      // A copy, because paint handlers may create or delete forms; the search below passes over
      // those deleted meanwhile.
      std::vector<TCustomForm*> forms = FForms;
      for (TCustomForm* f : forms)
        if (std::find(FForms.begin(), FForms.end(), f) != FForms.end() && f->PaintPending()) painted = true;
      if (!painted) break;
      any = true;
    }
  } catch (...) {
    --FPaintDepth;
    throw;
  }
  --FPaintDepth;
  return any;
}

// Handles one thing and tells whether there was any: a backend event first, then a posted
// function, then painting. The backend is asked for more just when both queues are empty.
bool TApplication::ProcessMessage() {
  if (FQueue.empty() && FPosted.empty()) PumpBackend(0);
  if (!FQueue.empty()) {
    // Taken off the queue before it is dispatched, because its handler may run ProcessMessages and
    // would otherwise meet the same event again.
    backend::Event e = FQueue.front();
    FQueue.pop_front();
    Dispatch(e);
    return true;
  }
  if (!FPosted.empty()) {
    // Moved out and removed before the call for the same reason; the function may also post
    // others.
    auto fn = std::move(FPosted.front());
    FPosted.pop_front();
    fn();
    return true;
  }
  // Paint messages come only when nothing else is queued.
  return PaintAll();
}

// The handler gets done as true and sets it to false to be called again without a wait. With no
// handler the answer is false, so the loop may sleep.
bool TApplication::Idle() {
  bool done = true;
  if (OnIdle.Assigned()) OnIdle(this, done);
  return !done;
}

// One turn of the loop. True means there may be more to do at once; false means it went idle and,
// if asked to, waited for the next event.
bool TApplication::HandleMessage(bool wait) {
  if (ProcessMessage()) return true;
  if (Idle()) return true;
  // What the idle handler changed is painted, and what came meanwhile handled, before the
  // loop waits.
  ProcessMessages();
  // Tested again because the handlers just run may have ended the program or queued work; waiting
  // then could block for good.
  if (wait && !FTerminated && FQueue.empty() && FPosted.empty()) PumpBackend(-1);
  return false;
}

void TApplication::ProcessMessages() {
  // The bound ends the loop even if each posted function posts another.
  for (int guard = 0; guard < 1000000; ++guard)
    if (!ProcessMessage()) break;
}

// Shows the main form and handles messages until Terminate is called, the main form is gone or, on
// the headless backend, nothing is left to handle.
void TApplication::Run() {
  if (!FMainForm) throw Exception("Application->Run: there is no main form to show (CreateForm makes the first one it)");
  // A headless run that was asked for goes ahead; the exception is for a display that was wanted
  // and could not be opened.
  if (Backend()->headless() && FNoDisplay)
    throw Exception("Application->Run: the main form cannot be shown: " + FBackendNote);
  FMainForm->Show();
  while (!FTerminated) {
    // Nothing can arrive by itself on the headless backend: stop once all is handled.
    if (!HandleMessage(!Backend()->headless()) && Backend()->headless()) break;
    // Deleting the main form clears FMainForm in FormDestroying, so the loop ends even if nobody
    // called Terminate.
    if (FForms.empty() || !FMainForm) break;
  }
}

}  // namespace vcl
