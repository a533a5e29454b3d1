// The scroll bar control: arrows, track and thumb, driven by the mouse and the keyboard.
#include <algorithm>

#include "vcl/access/description.h"
#include "vcl/look.h"
#include "vcl/stdctrls.h"

namespace vcl {

namespace {
// Also the length of the thumb when there is no page size. On a short bar the buttons shrink to
// half the length each.
constexpr int kArrow = 16;     // the classic arrow button's length
// Also the shortest track that gets a thumb at all.
constexpr int kMinThumb = 8;   // the shortest thumb drawn for a page
}  // namespace

TScrollBar::TScrollBar(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle(csCaptureMouse | csOpaque | csDoubleClicks);
  SetBounds(0, 0, 121, 17);
  SetTabStop(true);
}

// Turning the bar swaps width and height around the same top left corner, so 121 by 17 becomes 17
// by 121. While loading the size is left alone, because the stored bounds are already those of the
// stored kind.
void TScrollBar::SetKind(TScrollBarKind v) {
  if (v > sbVertical || v == FKind) return;
  FKind = v;
  if (!Loading()) SetBounds(Left(), Top(), Height(), Width());
  Invalidate();
}

long long TScrollBar::PositionLimit() const {
  return FPageSize > 0 ? std::max<long long>(FMin, static_cast<long long>(FMax) - FPageSize + 1) : FMax;
}

void TScrollBar::SetParams(int APosition, int AMin, int AMax) {
  if (Loading()) {
    // Taken as stored, in whatever order: Loaded makes them hold together.
    FPosition = APosition;
    FMin = AMin;
    FMax = AMax;
    return;
  }
  // Thrown before any field is touched, so a refused range leaves the bar as it was.
  if (AMax < AMin) throw EComponentError("Scroll bar property out of range");
  const int before = FPosition;
  FMin = AMin;
  FMax = AMax;
  // std::clamp needs an upper bound not below the lower one, hence the inner max. With 0..100 and
  // a page of 10, asking for 100 gives 91.
  FPosition = static_cast<int>(std::clamp<long long>(APosition, FMin, std::max<long long>(FMin, PositionLimit())));
  Invalidate();
  // Fired last, when all the fields agree. A new range that leaves the position where it was fires
  // nothing.
  if (FPosition != before) OnChange(this);
}

void TScrollBar::SetPageSize(int v) {
  if (v < 0 || v == FPageSize) return;
  FPageSize = v;
  // A larger page lowers the limit, so the position is clamped again: 95 in 0..100 becomes 91 once
  // the page is 10, and OnChange fires.
  if (!Loading()) SetParams(FPosition, FMin, FMax);
  Invalidate();
}

void TScrollBar::Loaded() {
  TCustomControl::Loaded();
  // A stored Max below Min is taken as Min; the position is brought into the range.
  if (FMax < FMin) FMax = FMin;
  // The same clamp as in SetParams, but without OnChange. FMax has to be put right first, since
  // PositionLimit reads it.
  FPosition = static_cast<int>(std::clamp<long long>(FPosition, FMin, std::max<long long>(FMin, PositionLimit())));
  Invalidate();
}

// Works out the layout afresh from size, range and position, for painting and for hit testing
// alike, so the two cannot disagree. An empty rectangle means the part is not there.
TScrollBar::Parts TScrollBar::GetParts() const {
  Parts parts;
  const bool horz = FKind == sbHorizontal;
  const long long len = horz ? Width() : Height(), across = horz ? Height() : Width();
  if (len <= 0 || across <= 0) return parts;
  const long long arrow = std::min<long long>(kArrow, len / 2);
  // Turns a stretch along the bar into a rectangle across its full thickness, so the rest is
  // written once for both directions.
  auto span = [&](long long a, long long b) {
    return horz ? gfx::Rect{gfx::clampToInt(a), 0, gfx::clampToInt(b), gfx::clampToInt(across)}
                : gfx::Rect{0, gfx::clampToInt(a), gfx::clampToInt(across), gfx::clampToInt(b)};
  };
  parts.lineUp = span(0, arrow);
  parts.lineDown = span(len - arrow, len);
  const long long track = len - 2 * arrow;
  parts.track = span(arrow, arrow + track);
  if (track < kMinThumb || !Enabled()) return parts;
  const long long range = static_cast<long long>(FMax) - FMin + 1;
  // The thumb takes the page's share of the track: a track of 200 with 0..99 and a page of 25
  // gives 50.
  long long thumb = FPageSize > 0 ? std::max<long long>(kMinThumb, track * std::min<long long>(FPageSize, range) / range)
                                  : std::min<long long>(kArrow, track);
  thumb = std::min(thumb, track);
  if (FPageSize > 0 && FPageSize >= range) return parts;  // everything shows: no thumb
  const long long span0 = PositionLimit() - FMin;
  // Continuing those numbers, the limit is 75 and 150 pixels are free, so position 30 puts the
  // thumb at 16 + 150 * 30 / 75 = 76. A span of zero would divide by zero, hence the test.
  const long long at = arrow + (span0 > 0 ? (track - thumb) * (static_cast<long long>(FPosition) - FMin) / span0 : 0);
  parts.thumb = span(at, at + thumb);
  return parts;
}

TScrollBar::Part TScrollBar::PartAt(int x, int y) const {
  const Parts parts = GetParts();
  const gfx::Point pt{x, y};
  if (parts.lineUp.contains(pt)) return Part::LineUp;
  if (parts.lineDown.contains(pt)) return Part::LineDown;
  if (parts.thumb.contains(pt)) return Part::Thumb;
  // The thumb lies inside the track and was tested first. Without a thumb there is no before or
  // after, so the track does not respond.
  if (!parts.track.contains(pt) || parts.thumb.empty()) return Part::None;
  const int thumbStart = FKind == sbHorizontal ? parts.thumb.left : parts.thumb.top;
  return Along(x, y) < thumbStart ? Part::PageUp : Part::PageDown;
}

// Mouse, keyboard and accessibility all move the bar through here. OnScroll runs while FPosition
// still has its old value; scEndScroll only reports and moves nothing.
void TScrollBar::Scroll(TScrollCode code, long long pos) {
  int p = static_cast<int>(std::clamp<long long>(pos, FMin, std::max<long long>(FMin, PositionLimit())));
  OnScroll(this, code, p);
  if (code != scEndScroll) SetPosition(p);
}

// Called once on the press and then by the repeat. A held page press stops stepping when the thumb
// arrives under the pointer, because PartAt then answers Thumb.
void TScrollBar::StepHeld() {
  const bool over = PartAt(FPointX, FPointY) == FHeld;
  if (over != FOverHeld) {
    FOverHeld = over;
    Invalidate();
  }
  if (!over) return;
  switch (FHeld) {
    case Part::LineUp: Scroll(scLineUp, static_cast<long long>(FPosition) - FSmallChange); break;
    case Part::LineDown: Scroll(scLineDown, static_cast<long long>(FPosition) + FSmallChange); break;
    case Part::PageUp: Scroll(scPageUp, static_cast<long long>(FPosition) - FLargeChange); break;
    case Part::PageDown: Scroll(scPageDown, static_cast<long long>(FPosition) + FLargeChange); break;
    case Part::Thumb: case Part::None: break;
  }
}

void TScrollBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !Enabled()) return;
  FHeld = PartAt(X, Y);
  FOverHeld = true;
  FPointX = X;
  FPointY = Y;
  if (FHeld == Part::Thumb) {
    const Parts parts = GetParts();
    // Remembers where on the thumb it was gripped, so that it does not jump to the pointer on the
    // first move.
    FGrabOffset = Along(X, Y) - (FKind == sbHorizontal ? parts.thumb.left : parts.thumb.top);
  } else if (FHeld != Part::None) {
    StepHeld();
    FRepeat.Start(*this, [this] { StepHeld(); }, [this] {
      FHeld = Part::None;
      Scroll(scEndScroll, FPosition);
      Invalidate();
    });
  }
  FDownAt = Along(X, Y);
  Invalidate();
}

// Dragging the thumb tracks: the position follows the pointer along the track.
void TScrollBar::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  if (FHeld == Part::None) return;
  FPointX = X;
  FPointY = Y;
  // Arrows and page areas only change their look here; the steps come from the repeat.
  if (FHeld != Part::Thumb) {
    const bool over = PartAt(X, Y) == FHeld;
    if (over != FOverHeld) {
      FOverHeld = over;
      Invalidate();
    }
    return;
  }
  const Parts parts = GetParts();
  const bool horz = FKind == sbHorizontal;
  const long long track = horz ? parts.track.width() : parts.track.height();
  const long long thumb = horz ? parts.thumb.width() : parts.thumb.height();
  const long long start = (horz ? parts.track.left : parts.track.top);
  const long long free = track - thumb;
  if (free <= 0) return;
  const long long at = std::clamp<long long>(Along(X, Y) - FGrabOffset - start, 0, free);
  // The reverse of the thumb formula in GetParts, rounded to the nearest by adding half of free.
  // With 150 free and a span of 75, pixel 61 gives (4575 + 75) / 150 = 31, where plain division
  // would give 30.
  const long long pos = FMin + (at * (PositionLimit() - FMin) + free / 2) / free;
  if (pos != FPosition) Scroll(scTrack, pos);
}

void TScrollBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft && FHeld != Part::None) {
    // Stopped before the closing events, so that no further step follows them.
    FRepeat.Stop();
    if (FHeld == Part::Thumb) Scroll(scPosition, FPosition);
    FHeld = Part::None;
    Scroll(scEndScroll, FPosition);
    Invalidate();
  }
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TScrollBar::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  if (Shift & (ssAlt | ssCtrl)) return;
  const long long pos = FPosition;
  switch (Key) {
    case VK_LEFT: case VK_UP: Scroll(scLineUp, pos - FSmallChange); break;
    case VK_RIGHT: case VK_DOWN: Scroll(scLineDown, pos + FSmallChange); break;
    case VK_PRIOR: Scroll(scPageUp, pos - FLargeChange); break;
    case VK_NEXT: Scroll(scPageDown, pos + FLargeChange); break;
    case VK_HOME: Scroll(scTop, FMin); break;
    // End goes to the last full page, not to FMax.
    case VK_END: Scroll(scBottom, PositionLimit()); break;
    default: return;
  }
  Scroll(scEndScroll, FPosition);
  // Marks the key as used. Other keys leave by the default case with Key untouched.
  Key = 0;
}

// Arrow buttons raised (flat and framed while held, the arrow one pixel on), the dithered
// track (dark where a page press is held), the raised thumb, and while focused a dotted
// rectangle inside the thumb. Disabled: greyed arrows and no thumb.
void TScrollBar::Paint() {
  gfx::Painter& p = *Canvas()->Painter();
  const Parts parts = GetParts();
  const bool horz = FKind == sbHorizontal;
  const gfx::Color ink = ColorToRGB(Enabled() ? clBtnText : clBtnShadow);
  auto arrow = [&](const gfx::Rect& r, Part part, look::Direction d) {
    const bool held = FHeld == part && FOverHeld;
    if (held)
      look::FlatPressedFace(p, r);
    else
      look::ButtonFace(p, r, false);
    // The light copy, one pixel off, is drawn first and the grey arrow over it, which gives the
    // etched look.
    if (!Enabled()) look::Arrow(p, r.translated(1, 1), d, ColorToRGB(clBtnHighlight));
    look::Arrow(p, held ? r.translated(1, 1) : r, d, ink);
  };
  arrow(parts.lineUp, Part::LineUp, horz ? look::Direction::Left : look::Direction::Up);
  arrow(parts.lineDown, Part::LineDown, horz ? look::Direction::Right : look::Direction::Down);
  look::Dither(p, parts.track, ColorToRGB(clBtnHighlight), ColorToRGB(clScrollBar));
  if (parts.thumb.empty()) return;
  // The darkened stretch runs from the arrow button to the near edge of the thumb, on the side
  // being pressed.
  if ((FHeld == Part::PageUp || FHeld == Part::PageDown) && FOverHeld) {
    gfx::Rect page = parts.track;
    if (FHeld == Part::PageUp)
      (horz ? page.right : page.bottom) = horz ? parts.thumb.left : parts.thumb.top;
    else
      (horz ? page.left : page.top) = horz ? parts.thumb.right : parts.thumb.bottom;
    p.fillRect(page, ColorToRGB(cl3DDkShadow));
  }
  look::ButtonFace(p, parts.thumb, false);
  if (Focused()) look::FocusRect(p, parts.thumb.inflated(-3), ColorToRGB(clBtnFace) ^ 0xFFFFFFu);
}

// Its value is Position in Min..PositionLimit; a value set is a thumb dropped there: OnScroll,
// then OnChange when Position moved.
void TScrollBar::DescribeAccessible(access::Description& d) const {
  d.role = access::Role::ScrollBar;
  d.states.Set(FKind == sbHorizontal ? access::State::Horizontal : access::State::Vertical);
  // Setting the value has to change the control although this method is const. The lambda keeps a
  // bare pointer, so it must not be called after the control is gone.
  auto* self = const_cast<TScrollBar*>(this);
  d.value = access::Value{static_cast<double>(FMin), static_cast<double>(std::max<long long>(FMin, PositionLimit())),
                          static_cast<double>(FPosition), static_cast<double>(FSmallChange),
                          [self](double v) {
                            // Converting a double beyond the range of long long is undefined, so
                            // it is bounded first. 4e9 lies outside int, which leaves the real
                            // limits to Scroll: 1e300 ends at PositionLimit.
                            self->Scroll(scPosition, static_cast<long long>(std::clamp(v, -4e9, 4e9)));
                            self->Scroll(scEndScroll, self->FPosition);
                          },
                          static_cast<double>(FLargeChange)};
}

}  // namespace vcl
