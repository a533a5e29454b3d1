// TMonthCalendar: one month as a table of days; its layout, painting, keys and mouse.
#include <algorithm>
#include <cmath>

#include "vcl/comctrls.h"
#include "vcl/gfx/font.h"
#include "vcl/look.h"

namespace vcl {

namespace {

// Turns a selected day or range and a viewed month into a six-week table, and turns points and
// keys back into days. Every rectangle is derived from Measure, so painting and hit testing agree.
// Keys and presses on days end in SelectByUser, which clamps to the limits, moves the view and
// raises OnChange, while SetDate and SetEndDate check the limits and throw. The arrow buttons turn
// the view and leave the selection where it is. FAnchor is the fixed end from which a range grows.
constexpr int kMargin = 2;   // around the whole calendar
constexpr int kButtonW = 16;

// The right and bottom edges are outside, so touching rectangles never share a point and an empty
// one contains none.
bool Inside(const TRect& r, int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

}  // namespace

// FOwner is not copied, so each set of colours goes on repainting its own control. The fields are
// written directly to repaint once instead of once per colour.
void TMonthCalColors::Assign(const TPersistent* Source) {
  const auto* s = dynamic_cast<const TMonthCalColors*>(Source);
  if (!s) return TPersistent::Assign(Source);
  FBack = s->FBack, FText = s->FText, FTitleBack = s->FTitleBack, FTitleText = s->FTitleText;
  FMonthBack = s->FMonthBack, FTrailing = s->FTrailing;
  Changed();
}

void TMonthCalColors::Changed() {
  if (FOwner) FOwner->Invalidate();
}

TMonthCalendar::TMonthCalendar(TComponent* AOwner) : TCustomControl(AOwner), FCalColors(this) {
  SetControlStyle(csCaptureMouse | csClickEvents | csOpaque);
  SetColor(clWindow);
  SetParentColor(false);
  SetTabStop(true);
  // The qualified name is needed because the member Date() hides the function.
  FDate = FEndDate = FAnchor = vcl::Date();
  int y = 0, m = 0, d = 0;
  DecodeDate(FDate, y, m, d);
  FViewYear = y;
  FViewMonth = m;
  const TPoint size = MinimumSize();
  SetBounds(0, 0, size.X, size.Y);
}

TMonthCalendar::~TMonthCalendar() = default;

// ---- Properties -----------------------------------------------------------------------------

void TMonthCalendar::CheckLimits(TDateTime v) const {
  // This test comes before the Loading one, so a value that is no date is refused even while a
  // description is read.
  if (!IsValidDateTime(v)) throw EConvertError("invalid date: outside 0001-01-01 to 9999-12-31");
  if (Loading()) return;  // the limits may come later in a description
  if (FMinDate != 0 && v < std::trunc(FMinDate)) throw EConvertError("date is earlier than MinDate");
  if (FMaxDate != 0 && v > std::trunc(FMaxDate)) throw EConvertError("date is later than MaxDate");
}

TDateTime TMonthCalendar::Clamped(TDateTime v) const {
  // The lower limit is applied last and therefore wins if the limits cross: with MinDate 200 and
  // MaxDate 100, 150 becomes 100 and then 200.
  v = std::clamp(std::trunc(v), kMinDateTime, std::trunc(kMaxDateTime));
  if (FMaxDate != 0) v = std::min(v, std::trunc(FMaxDate));
  if (FMinDate != 0) v = std::max(v, std::trunc(FMinDate));
  return v;
}

// Throws before any field changes. A change made here does not raise OnChange.
void TMonthCalendar::SetDate(TDateTime v) {
  CheckLimits(v);
  FDate = FAnchor = std::trunc(v);
  // An existing end survives if the new range still fits. With a maximum of 7 and an end of 106,
  // date 100 keeps it (6 days apart) and date 99 collapses the range to one day.
  if (!FMultiSelect || FEndDate < FDate || FEndDate - FDate >= FMaxSelectRange) FEndDate = FDate;
  int y = 0, m = 0, d = 0;
  DecodeDate(FDate, y, m, d);
  SetView(y, m);
  Invalidate();
}

void TMonthCalendar::SetEndDate(TDateTime v) {
  CheckLimits(v);
  if (!FMultiSelect) return;
  v = std::trunc(v);
  // Both ends count towards the range: from day 100 with a maximum of 7 the last possible end is
  // 106. FMaxSelectRange is at least 1, which keeps the bounds of the clamp in order.
  FEndDate = std::clamp(v, FDate, FDate + FMaxSelectRange - 1);
  Invalidate();
}

void TMonthCalendar::SetMultiSelect(bool v) {
  FMultiSelect = v;
  // The stored end follows the date, so turning MultiSelect on again starts from a single day and
  // not from an old range.
  if (!v) FEndDate = FDate;
  Invalidate();
}

void TMonthCalendar::SetMaxSelectRange(int v) {
  FMaxSelectRange = std::clamp(v, 1, 36525);
  if (FEndDate - FDate >= FMaxSelectRange) FEndDate = FDate + FMaxSelectRange - 1;
  Invalidate();
}

void TMonthCalendar::SetMinDate(TDateTime v) {
  if (v != 0 && !IsValidDateTime(v)) throw EConvertError("invalid MinDate: outside 0001-01-01 to 9999-12-31");
  FMinDate = v;
  // The limit is stored first because SetDate checks against it. While loading, the date is left
  // for Loaded to bring within the limits.
  if (!Loading() && FMinDate != 0 && FDate < std::trunc(FMinDate)) SetDate(std::trunc(FMinDate));
  Invalidate();
}

void TMonthCalendar::SetMaxDate(TDateTime v) {
  if (v != 0 && !IsValidDateTime(v)) throw EConvertError("invalid MaxDate: outside 0001-01-01 to 9999-12-31");
  FMaxDate = v;
  if (!Loading() && FMaxDate != 0 && FDate > std::trunc(FMaxDate)) SetDate(std::trunc(FMaxDate));
  Invalidate();
}

void TMonthCalendar::SetFirstDayOfWeek(TCalDayOfWeek v) {
  // Values above the enumeration's last one fall back to the locale's setting.
  FFirstDayOfWeek = std::min(v, dowLocaleDefault);
  Invalidate();
}

// These switches take effect through Measure and the rectangles on the next paint. The control
// keeps its bounds, so a caller that wants room for the added parts must resize it to MinimumSize.
void TMonthCalendar::SetWeekNumbers(bool v) { FWeekNumbers = v; Invalidate(); }
void TMonthCalendar::SetShowToday(bool v) { FShowToday = v; Invalidate(); }
void TMonthCalendar::SetShowTodayCircle(bool v) { FShowTodayCircle = v; Invalidate(); }

void TMonthCalendar::SetView(int year, int month) {
  // Months are counted from zero in one number, so a month outside 1..12 carries into the year:
  // 2024 and 13 give 24300, which is January 2025. The clamp stops at January of year 1 and
  // December of 9999.
  const int months = std::clamp(year * 12 + month - 1, 12, 9999 * 12 + 11);
  if (months / 12 == FViewYear && months % 12 + 1 == FViewMonth) return;
  FViewYear = months / 12;
  FViewMonth = months % 12 + 1;
  Invalidate();
}

void TMonthCalendar::StepView(int months) {
  // Going back from January of year 1 gives 11, which SetView raises to 12, so the view stays put.
  const int m = FViewYear * 12 + FViewMonth - 1 + months;
  SetView(m / 12, m % 12 + 1);
}

// A date read from a description before its limits is brought within them.
void TMonthCalendar::Loaded() {
  TCustomControl::Loaded();
  // SetDate stores whole days, so a difference here means that a limit moved the date.
  const TDateTime d = Clamped(FDate);
  if (d != FDate) SetDate(d);
  FEndDate = std::max(FDate, Clamped(FEndDate));
}

int TMonthCalendar::FirstColumnDay() const {
  if (FFirstDayOfWeek == dowLocaleDefault) return std::clamp(FormatSettings().FirstDayOfWeek, 1, 7);
  // dowSunday is 6 and gives 1, dowSaturday is 5 and gives 7.
  return (static_cast<int>(FFirstDayOfWeek) + 1) % 7 + 1;  // dowMonday is day 2
}

// At least one day of the month before: a month starting on the first column shows a whole
// week of it.
TDateTime TMonthCalendar::FirstShownDay() const {
  const TDateTime first = EncodeDate(FViewYear, FViewMonth, 1);
  // A month starting on Wednesday (4) with Monday (2) as first column has 2 leading days. With at
  // most 7 of them and 31 days in the month, 38 of the 42 cells are the most it needs. For January
  // of year 1 the result lies before the first valid date, so users of it test each day.
  int lead = (DayOfWeek(first) - FirstColumnDay() + 7) % 7;
  if (lead == 0) lead = 7;
  return first - lead;
}

// ---- Layout ---------------------------------------------------------------------------------

// Cells fit the widest day name and two digits; the table is centred across the control.
TMonthCalendar::Metrics TMonthCalendar::Measure() const {
  // Nothing is cached, so a change of font, size or options needs no more than a repaint.
  const auto font = EffectiveFont().Handle();
  int names = 0;
  for (const std::string& n : FormatSettings().ShortDayNames) names = std::max(names, font->textWidth(n));
  Metrics m{};
  m.cellW = std::max(font->textWidth("00") + 8, names + 3);
  m.cellH = font->lineHeight() + 2;
  m.titleH = font->lineHeight() + 10;
  m.columns = FWeekNumbers ? 8 : 7;
  const int width = m.columns * m.cellW + 2 * kMargin;
  // In a control narrower than the table the left edge stays at the margin and the right side is
  // cut off.
  m.left = std::max(0, (Width() - width) / 2) + kMargin;
  m.top = kMargin;
  return m;
}

TPoint TMonthCalendar::MinimumSize() const {
  const Metrics m = Measure();
  // These gaps repeat those in DayRect and TodayRect and must change with them. A line height of
  // 13 gives 4 + 23 + 2 + 15 + 3 + 90 + 19 = 156.
  const int h = 2 * kMargin + m.titleH + 2 + m.cellH + 3 + 6 * m.cellH + (FShowToday ? m.cellH + 4 : 0);
  return TPoint{m.columns * m.cellW + 2 * kMargin, h};
}

TRect TMonthCalendar::TitleRect() const {
  const Metrics m = Measure();
  return TRect{m.left, m.top, m.left + m.columns * m.cellW, m.top + m.titleH};
}

TRect TMonthCalendar::ButtonRect(bool next) const {
  const TRect t = TitleRect();
  const int h = std::max(0, static_cast<int>(t.Height()) - 6);
  const int left = next ? t.Right - 3 - kButtonW : t.Left + 3;
  return TRect{left, t.Top + 3, left + kButtonW, t.Top + 3 + h};
}

TRect TMonthCalendar::DayRect(int index) const {
  const Metrics m = Measure();
  // The week numbers take column 0 when shown, which moves the days one to the right: index 8 is
  // then column 2 of row 1.
  const int col = index % 7 + (FWeekNumbers ? 1 : 0), row = index / 7;
  const int top = m.top + m.titleH + 2 + m.cellH + 3 + row * m.cellH;
  return TRect{m.left + col * m.cellW, top, m.left + (col + 1) * m.cellW, top + m.cellH};
}

TRect TMonthCalendar::TodayRect() const {
  if (!FShowToday) return TRect{};
  const Metrics m = Measure();
  const TRect last = DayRect(41);
  return TRect{m.left, last.Bottom + 2, m.left + m.columns * m.cellW, last.Bottom + 2 + m.cellH};
}

TMonthCalendar::Hit TMonthCalendar::HitTest(int X, int Y, TDateTime* day) const {
  // The buttons lie inside the title, so they must be tested before it.
  if (Inside(ButtonRect(false), X, Y)) return Hit::Prev;
  if (Inside(ButtonRect(true), X, Y)) return Hit::Next;
  if (Inside(TitleRect(), X, Y)) return Hit::Title;
  if (Inside(TodayRect(), X, Y)) return Hit::Today;
  const TRect first = DayRect(0), last = DayRect(41);
  // The first day's left edge lies after the week numbers, so a point on those hits nothing.
  if (X < first.Left || X >= last.Right || Y < first.Top || Y >= last.Bottom) return Hit::None;
  const long long w = first.Width(), h = first.Height();
  if (w <= 0 || h <= 0) return Hit::None;
  // The row is divided out before it is multiplied by 7. With cells of 20 by 15, a point 45 right
  // and 32 down is row 2, column 2, index 16.
  const int index = static_cast<int>((Y - first.Top) / h * 7 + (X - first.Left) / w);
  const TDateTime d = FirstShownDay() + index;
  // A Hit::Day result thus comes with a valid date; for other results day is left unwritten.
  if (!IsValidDateTime(d)) return Hit::None;
  if (day) *day = d;
  return Hit::Day;
}

// ---- The user -------------------------------------------------------------------------------

void TMonthCalendar::SelectByUser(TDateTime day, bool extend) {
  if (!IsValidDateTime(day)) return;
  day = Clamped(day);
  const TDateTime oldDate = FDate, oldEnd = EndDate();
  if (extend && FMultiSelect) {
    // The range reaches at most FMaxSelectRange days to either side of the anchor, which stays in
    // it. With anchor 100 and a maximum of 7, day 110 gives 100..106 and day 90 gives 94..100.
    const TDateTime lo = std::max(std::min(FAnchor, day), FAnchor - FMaxSelectRange + 1);
    const TDateTime hi = std::min(std::max(FAnchor, day), FAnchor + FMaxSelectRange - 1);
    FDate = lo;
    FEndDate = hi;
  } else {
    FDate = FEndDate = FAnchor = day;
  }
  // The view follows the day aimed at, which may be either end of the range.
  int y = 0, m = 0, d = 0;
  DecodeDate(day, y, m, d);
  SetView(y, m);
  Invalidate();
  // Raised last, when dates and view are settled, and not when the selection stayed the same.
  if (FDate != oldDate || EndDate() != oldEnd) OnChange(this);
}

void TMonthCalendar::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  // A key that the inherited handler set to 0 is already used up.
  if (Key == 0 || (Shift & ssAlt)) return;
  // The day the keys move: the end of a range that Shift extends, else the selected day.
  const TDateTime from = (Shift & ssShift) && FMultiSelect ? (FAnchor == FDate ? EndDate() : FDate) : FDate;
  int y = 0, m = 0, d = 0;
  DecodeDate(from, y, m, d);
  TDateTime to = from;
  switch (Key) {
    case VK_LEFT: to = from - 1; break;
    case VK_RIGHT: to = from + 1; break;
    case VK_UP: to = from - 7; break;
    case VK_DOWN: to = from + 7; break;
    case VK_PRIOR: to = IncMonth(from, (Shift & ssCtrl) ? -12 : -1); break;
    case VK_NEXT: to = IncMonth(from, (Shift & ssCtrl) ? 12 : 1); break;
    case VK_HOME: to = EncodeDate(y, m, 1); break;
    case VK_END: to = EncodeDate(y, m, DaysInMonth(y, m)); break;
    // Key keeps its value here, so keys the calendar has no use for remain unhandled.
    default: return;
  }
  // A step past a limit is clamped, and one that leaves the valid dates changes nothing; the key
  // is used up in both cases.
  SelectByUser(to, (Shift & ssShift) != 0);
  Key = 0;
}

void TMonthCalendar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !Enabled()) return;
  TDateTime day = 0;
  const Hit h = HitTest(X, Y, &day);
  switch (h) {
    case Hit::Prev: case Hit::Next: {
      const int step = h == Hit::Next ? 1 : -1;
      // The first step happens at once, and the timer repeats it while the button is held.
      StepView(step);
      FHeld = h;
      FRepeat.Start(*this, [this, step] { StepView(step); }, [this] {
        FHeld = Hit::None;
        Invalidate();
      });
      Invalidate();
      break;
    }
    case Hit::Day:
      FDragging = true;
      SelectByUser(day, (Shift & ssShift) != 0);
      break;
    case Hit::Today:
      // Today is clamped like other days, so with a MaxDate in the past the press selects MaxDate.
      SelectByUser(vcl::Date(), false);
      break;
    default: break;
  }
}

// A drag moves the selected day (with MultiSelect: the end of the range) with the pointer.
void TMonthCalendar::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  if (!FDragging) return;
  TDateTime day = 0;
  // Away from the days the selection stays as it was. Passing FMultiSelect makes the drag extend
  // from the anchor, or simply move the single day.
  if (HitTest(X, Y, &day) == Hit::Day) SelectByUser(day, FMultiSelect);
}

void TMonthCalendar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // The drag state is remembered and then cleared before the inherited handler and OnDayClicked
  // run, so their code finds the calendar at rest.
  const bool wasDragging = FDragging;
  if (Button == mbLeft) {
    FDragging = false;
    if (FHeld != Hit::None) Invalidate();
    FHeld = Hit::None;
    FRepeat.Stop();
  }
  TCustomControl::MouseUp(Button, Shift, X, Y);
  if (wasDragging && HitTest(X, Y) == Hit::Day) OnDayClicked(this);
}

}  // namespace vcl
