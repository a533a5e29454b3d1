// TTrackBar: a thumb that slides along a channel, with tick marks.
#include <algorithm>

#include "vcl/comctrls.h"
#include "vcl/look.h"

namespace vcl {

namespace {
constexpr int kEnd = 8;         // from the control's edge to the channel's end
constexpr int kThumbHalf = 5;   // the thumb is 11 pixels across
constexpr int kThumbLength = 21;
constexpr int kMaxTicks = 4096; // ticks drawn; a finer frequency draws every pixel's worth
}  // namespace

// Positions and pixels are tied together by Span: CentreOf maps a position to the thumb's centre,
// and PositionAt maps a pixel back. Mouse and keyboard go through MoveTo, which fires OnChange;
// code that sets Position does not fire it.
TTrackBar::TTrackBar(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle(csCaptureMouse | csClickEvents | csOpaque);
  SetColor(clBtnFace);
  SetParentColor(false);
  SetBounds(0, 0, 150, 45);
  SetTabStop(true);
}

// The inner max keeps the bounds in order, as std::clamp requires. When FMax is below FMin, every
// value becomes FMin.
int TTrackBar::Clamped(int v) const { return std::clamp(v, FMin, std::max(FMin, FMax)); }

void TTrackBar::SetOrientation(TTrackBarOrientation v) {
  if (v == FOrientation) return;
  FOrientation = v;
  // A new orientation swaps the sides, as the classic control does.
  if (!Loading()) SetBounds(Left(), Top(), Height(), Width());
  Invalidate();
}

void TTrackBar::SetMin(int v) {
  FMin = v;
  if (!Loading()) FPosition = Clamped(FPosition);
  Invalidate();
}

void TTrackBar::SetMax(int v) {
  FMax = v;
  if (!Loading()) FPosition = Clamped(FPosition);
  Invalidate();
}

void TTrackBar::SetPosition(int v) {
  // While loading, the value is kept as read, since Min and Max may not have arrived yet; Loaded
  // clamps it once all three are known.
  FPosition = Loading() ? v : Clamped(v);
  Invalidate();
}

void TTrackBar::Loaded() {
  TCustomControl::Loaded();
  FPosition = Clamped(FPosition);
}

void TTrackBar::SetFrequency(int v) { FFrequency = v; Invalidate(); }
void TTrackBar::SetSelStart(int v) { FSelStart = v; Invalidate(); }
void TTrackBar::SetSelEnd(int v) { FSelEnd = v; Invalidate(); }
void TTrackBar::SetTickMarks(TTickMark v) { FTickMarks = v; Invalidate(); }
void TTrackBar::SetTickStyle(TTickStyle v) { FTickStyle = v; Invalidate(); }
void TTrackBar::SetSliderVisible(bool v) { FSliderVisible = v; Invalidate(); }

// The pixels the thumb's centre can travel: 150 along gives 150 - 26 - 1 = 123. It is at least 1,
// because PositionAt divides by it.
long long TTrackBar::Span() const {
  const int along = FOrientation == trHorizontal ? Width() : Height();
  return std::max<long long>(static_cast<long long>(along) - 2 * (kEnd + kThumbHalf) - 1, 1);
}

// Along the channel: the thumb's centre for a position.
static long long CentreOf(long long span, int min, int max, int pos) {
  const long long range = static_cast<long long>(max) - min;
  // An empty or reversed range puts the thumb at the start and avoids a division by zero.
  if (range <= 0) return kEnd + kThumbHalf;
  // With a span of 123 and a range of 0 to 10, position 5 gives 13 + 61 = 74 and position 10 gives
  // 136.
  return kEnd + kThumbHalf + span * (static_cast<long long>(pos) - min) / range;
}

// Across: the thumb starts below the ticks drawn above (or left of) it.
static int ThumbFrom(TTickMark m, TTickStyle s) { return s != tsNone && m != tmBottomRight ? 10 : 2; }

TRect TTrackBar::ThumbRect() const {
  const long long c = CentreOf(Span(), FMin, FMax, FPosition);
  // The cap leaves room for the half thumb and the extra pixel added below.
  const int at = static_cast<int>(std::min<long long>(c, INT32_MAX - kThumbHalf - 1));
  const int from = ThumbFrom(FTickMarks, FTickStyle);
  if (FOrientation == trHorizontal) return {at - kThumbHalf, from, at + kThumbHalf + 1, from + kThumbLength};
  return {from, at - kThumbHalf, from + kThumbLength, at + kThumbHalf + 1};
}

TRect TTrackBar::ChannelRect() const {
  // Centres the channel on the thumb's thickness. With the thumb starting at 2, mid is 12 and the
  // channel runs from 9 to 15.
  const int mid = ThumbFrom(FTickMarks, FTickStyle) + kThumbLength / 2;
  if (FOrientation == trHorizontal) return {kEnd, mid - 3, std::max(Width() - kEnd, kEnd), mid + 3};
  return {mid - 3, kEnd, mid + 3, std::max(Height() - kEnd, kEnd)};
}

int TTrackBar::PositionAt(int X, int Y) const {
  const long long along = (FOrientation == trHorizontal ? X : Y) - (kEnd + kThumbHalf);
  const long long range = static_cast<long long>(FMax) - FMin;
  const long long span = Span();
  // Adding half the span rounds to the nearest position. With span 123 and range 10, 61 pixels
  // along gives (610 + 61) / 123 = 5, while 68 gives (680 + 61) / 123 = 6.
  const long long v = FMin + (std::clamp(along, 0LL, span) * range + span / 2) / span;
  return Clamped(static_cast<int>(std::clamp<long long>(v, INT32_MIN, INT32_MAX)));
}

void TTrackBar::MoveTo(int v) {
  v = Clamped(v);
  // Dragging within the pixels of one position, or pressing a key at the end of the range, raises
  // no OnChange.
  if (v == FPosition) return;
  SetPosition(v);
  OnChange(this);
}

void TTrackBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  const TRect t = ThumbRect();
  const bool horz = FOrientation == trHorizontal;
  if (X >= t.Left && X < t.Right && Y >= t.Top && Y < t.Bottom) {
    FDragging = true;
    const TRect th = ThumbRect();
    // Remembers how far from the thumb's centre it was grabbed. MouseMove subtracts this, so the
    // thumb does not jump to centre itself under the pointer.
    FDragOffset = horz ? X - (th.Left + kThumbHalf) : Y - (th.Top + kThumbHalf);
    return;
  }
  // Elsewhere: a page towards the pointer.
  const bool before = horz ? X < t.Left : Y < t.Top;
  // The step is taken in 64 bits and cut back to int, so a large page size near the integer limits
  // cannot wrap round to the other end.
  MoveTo(static_cast<int>(std::clamp<long long>(static_cast<long long>(FPosition) + (before ? -FPageSize : FPageSize),
                                               INT32_MIN, INT32_MAX)));
}

void TTrackBar::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  if (!FDragging) return;
  MoveTo(FOrientation == trHorizontal ? PositionAt(WrapSub(X, FDragOffset), Y) : PositionAt(X, WrapSub(Y, FDragOffset)));
}

void TTrackBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) FDragging = false;
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TTrackBar::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  // The inherited handler runs first and gets Key by reference, so the switch works on whatever it
  // left there.
  if (Shift & (ssAlt | ssCtrl)) return;
  long long to = FPosition;
  switch (Key) {
    case VK_LEFT: case VK_UP: to -= FLineSize; break;
    case VK_RIGHT: case VK_DOWN: to += FLineSize; break;
    case VK_PRIOR: to -= FPageSize; break;
    case VK_NEXT: to += FPageSize; break;
    case VK_HOME: to = FMin; break;
    case VK_END: to = FMax; break;
    default: return;
  }
  MoveTo(static_cast<int>(std::clamp<long long>(to, INT32_MIN, INT32_MAX)));
  // Marks the key as used, even when the position was already at its end. Keys not listed return
  // earlier and stay unchanged.
  Key = 0;
}

void TTrackBar::Paint() {
  TCanvas& c = *Canvas();
  gfx::Painter& p = *c.Painter();
  c.Brush()->SetColor(Color());
  c.Brush()->SetStyle(bsSolid);
  c.FillRect(ClientRect());
  const bool horz = FOrientation == trHorizontal;
  // The channel: a two-pixel sunken edge around the window colour.
  const TRect ch = ChannelRect();
  look::SunkenEdge(p, ch.ToGfx());
  const gfx::Rect inside = ch.ToGfx().inflated(-2);
  if (!inside.empty()) p.fillRect(inside, ColorToRGB(clWindow));
  // Ticks: one a Frequency, the ends always, beside the thumb.
  const gfx::Color tick = ColorToRGB(clBtnText);
  const TRect thumb = ThumbRect();
  const long long span = Span();
  auto drawTick = [&](int pos, int length) {
    const int at = static_cast<int>(std::min<long long>(CentreOf(span, FMin, FMax, pos), INT32_MAX));
    if (FTickMarks != tmTopLeft) {
      // Bottom and Right are exclusive, so a thumb ending at 23 has its ticks start at 25; one of
      // length 3 covers 25 to 27.
      const int from = (horz ? thumb.Bottom : thumb.Right) + 2;
      if (horz) p.drawVLine(at, from, from + length - 1, tick);
      else p.drawHLine(from, from + length - 1, at, tick);
    }
    if (FTickMarks != tmBottomRight) {
      // With ticks on this side the thumb starts at 10, so they end at 7: the end ticks cover 4 to
      // 7 and the others 5 to 7.
      const int to = (horz ? thumb.Top : thumb.Left) - 3;
      if (horz) p.drawVLine(at, to - length + 1, to, tick);
      else p.drawHLine(to - length + 1, to, at, tick);
    }
  };
  if (FTickStyle == tsAuto && FMax > FMin) {
    const long long range = static_cast<long long>(FMax) - FMin;
    // Never below 1, so the loop advances even for a zero or negative Frequency. A range of
    // 1,000,000 forces a step of at least 244, which bounds the number of ticks drawn.
    const long long step = std::max<long long>({FFrequency, 1, range / kMaxTicks});
    // Both ends are left out here because they are drawn below, one pixel longer.
    for (long long v = FMin + step; v < FMax; v += step) drawTick(static_cast<int>(v), 3);
  }
  if (FTickStyle != tsNone) {
    drawTick(FMin, 4);
    drawTick(FMax, 4);
  }
  // Without the slider, the focus rectangle is not drawn either.
  if (!FSliderVisible) return;
  look::ButtonFace(p, thumb.ToGfx(), false, Color());
  if (Focused()) look::FocusRect(p, gfx::Rect{0, 0, Width(), Height()}, ColorToRGB(Color()) ^ 0xFFFFFFu);
}

}  // namespace vcl
