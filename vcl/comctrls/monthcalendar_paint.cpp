// TMonthCalendar's painting and its accessible description.
#include <algorithm>
#include <cmath>

#include "vcl/access.h"
#include "vcl/access/description.h"
#include "vcl/comctrls.h"
#include "vcl/gfx/font.h"
#include "vcl/look.h"

namespace vcl {

namespace {

// The ISO week (weeks start on Monday, week 1 holds the year's first Thursday) of a day.
int IsoWeek(TDateTime day) {
  // DayOfWeek counts from 1 for Sunday, so Monday gives 7 % 7 = 0 and Sunday gives 6.
  const int isoDow = (DayOfWeek(day) + 5) % 7;  // 0 Monday .. 6 Sunday
  // The week belongs to the year that holds its Thursday, which may differ from the year of the
  // day itself.
  const TDateTime thursday = day - isoDow + 3;
  // DecodeDate must not see a day outside the calendar's range, so a week at the very end of it is
  // numbered 1.
  if (!IsValidDateTime(thursday)) return 1;
  int y = 0, m = 0, d = 0;
  DecodeDate(thursday, y, m, d);
  // For Friday 1 January 2021 the Thursday is 31 December 2020, 365 days after that year's first
  // day: 365 / 7 truncates to 52, so the week is 53.
  return static_cast<int>((thursday - EncodeDate(y, 1, 1)) / 7) + 1;
}

// A rectangle with its corners cut: the circle drawn round today.
void RoundFrame(gfx::Painter& p, const TRect& r, gfx::Color c) {
  // Right and Bottom lie just outside the rectangle, so the last column and row drawn are one
  // less.
  const int l = r.Left, t = r.Top, rt = r.Right - 1, b = r.Bottom - 1;
  // Too small to cut corners from, so it gets a plain frame.
  if (rt - l < 4 || b - t < 4) return p.frameRect(r.ToGfx(), c);
  p.drawHLine(l + 2, rt - 2, t, c);
  p.drawHLine(l + 2, rt - 2, b, c);
  p.drawVLine(l, t + 2, b - 2, c);
  p.drawVLine(rt, t + 2, b - 2, c);
  // One pixel at each corner joins the ends of the two shortened lines diagonally.
  p.setPixel(l + 1, t + 1, c);
  p.setPixel(rt - 1, t + 1, c);
  p.setPixel(l + 1, b - 1, c);
  p.setPixel(rt - 1, b - 1, c);
}

void CenteredText(TCanvas& c, const TRect& r, const std::string& s) {
  // The width is measured with the canvas font as it is now, so the caller sets the style before
  // calling. Text wider than the rectangle sticks out equally on both sides.
  const auto font = c.Font()->Handle();
  const int x = r.Left + (static_cast<int>(r.Width()) - font->textWidth(s)) / 2;
  const int y = r.Top + (static_cast<int>(r.Height()) - font->lineHeight()) / 2;
  c.TextOut(x, y, s);
}

}  // namespace

// The title, the weekday row, the six weeks and the today line on the calendar's colours.
void TMonthCalendar::Paint() {
  TCanvas& c = *Canvas();
  const Metrics m = Measure();
  c.Brush()->SetStyle(bsSolid);
  c.Brush()->SetColor(FCalColors.BackColor());
  c.FillRect(TRect{0, 0, ClientWidth(), ClientHeight()});
  const TRect title = TitleRect();
  const TRect last = DayRect(41);
  c.Brush()->SetColor(FCalColors.MonthBackColor());
  c.FillRect(TRect{title.Left, title.Bottom, title.Right, FShowToday ? TodayRect().Bottom : last.Bottom});
  // The painting steps change the canvas font's style and colour, so each paint starts again from
  // the control's own font.
  c.Font()->Assign(&EffectiveFont());
  // Backgrounds are filled before this. A clear brush lets the text be drawn over title, selection
  // and month colours without a box behind it.
  c.Brush()->SetStyle(bsClear);
  PaintTitle(c, m);
  PaintDays(c, m);
  PaintToday(c, m);
}

void TMonthCalendar::PaintTitle(TCanvas& c, const Metrics& m) {
  gfx::Painter& p = *c.Painter();
  const TRect title = TitleRect();
  p.fillRect(title.ToGfx(), ColorToRGB(FCalColors.TitleBackColor()));
  for (bool next : {false, true}) {
    const TRect b = ButtonRect(next);
    // FHeld is set by MouseDown and cleared on release, and decides which button looks pressed.
    const bool held = FHeld == (next ? Hit::Next : Hit::Prev);
    look::ButtonFace(p, b.ToGfx(), held);
    // The arrow of a held button moves one pixel right and down with its face.
    const gfx::Rect a = held ? b.ToGfx().translated(1, 1) : b.ToGfx();
    look::Arrow(p, a, next ? look::Direction::Right : look::Direction::Left,
                ColorToRGB(Enabled() ? clBtnText : clBtnShadow));
  }
  c.Font()->SetStyle(fsBold);
  c.Font()->SetColor(FCalColors.TitleTextColor());
  const TFormatSettings& fs = FormatSettings();
  CenteredText(c, title, fs.LongMonthNames[static_cast<std::size_t>(FViewMonth - 1)] + " " + std::to_string(FViewYear));
  c.Font()->SetStyle(0);
  // The weekday row, a line under it (and beside the week numbers).
  c.Font()->SetColor(FCalColors.TitleBackColor());
  const int first = FirstColumnDay();
  for (int i = 0; i < 7; ++i) {
    TRect r = DayRect(i);
    // The weekday row is found by going up from the first week by the row height and the gap of 3
    // that DayRect leaves. Top must move before Bottom is derived from it.
    r.Top -= m.cellH + 3;
    r.Bottom = r.Top + m.cellH;
    // The names start with Sunday at index 0. With Monday first (2), column 0 takes index 1 and
    // column 6 wraps round to index 0.
    CenteredText(c, r, fs.ShortDayNames[static_cast<std::size_t>((first - 1 + i) % 7)]);
  }
  const TRect d0 = DayRect(0), d6 = DayRect(6);
  // Drawn inside the gap between the names and the first week, so no cell covers it.
  p.drawHLine(d0.Left + 2, d6.Right - 3, d0.Top - 2, ColorToRGB(clBtnShadow));
  if (FWeekNumbers) p.drawVLine(d0.Left - 1, d0.Top, DayRect(41).Bottom - 1, ColorToRGB(clBtnShadow));
}

void TMonthCalendar::PaintDays(TCanvas& c, const Metrics& m) {
  gfx::Painter& p = *c.Painter();
  const TDateTime start = FirstShownDay(), today = vcl::Date();
  unsigned bold = 0;
  // Asked once per paint for the month in view. The mask starts at 0, so without a handler no day
  // is bold.
  if (OnGetMonthInfo) OnGetMonthInfo(this, static_cast<unsigned>(FViewMonth), bold);
  // In a drop-down the calendar does not take the focus by a click, yet its selection is drawn as
  // the active one.
  const bool active = Focused() || FInPopup;
  for (int i = 0; i < 42; ++i) {
    const TDateTime day = start + i;
    // The cells before 0001-01-01 or after 9999-12-31 stay empty.
    if (!IsValidDateTime(day)) continue;
    int y = 0, mo = 0, d = 0;
    DecodeDate(day, y, mo, d);
    const TRect r = DayRect(i);
    if (FWeekNumbers && i % 7 == 0) {
      c.Font()->SetStyle(0);
      c.Font()->SetColor(FCalColors.TitleBackColor());
      // The row's fourth day stands for the row, because a row that does not start on Monday spans
      // two ISO weeks. A Sunday row is numbered by its Wednesday, whose week holds six of its
      // seven days.
      CenteredText(c, TRect{r.Left - m.cellW, r.Top, r.Left - 1, r.Bottom}, std::to_string(IsoWeek(day + 3)));
    }
    const bool inMonth = mo == FViewMonth && y == FViewYear;
    // EndDate() equals FDate without MultiSelect, so this one test serves a single day and a
    // range.
    const bool selected = day >= FDate && day <= EndDate();
    // A day that the limits would move is out of bounds and is drawn grey.
    const bool allowed = Clamped(day) == day;
    if (selected) p.fillRect(r.ToGfx(), ColorToRGB(active ? clHighlight : clBtnFace));
    TColor ink = !allowed ? clGrayText : !inMonth ? FCalColors.TrailingTextColor() : FCalColors.TextColor();
    // The highlight's text colour replaces the others. An inactive selection keeps the ordinary
    // ink on its paler fill.
    if (selected && active) ink = clHighlightText;
    c.Font()->SetColor(ink);
    // Bit d - 1 stands for day d, so a mask of 4 makes the 3rd bold. The inMonth test keeps the
    // 3rd of the next month plain.
    c.Font()->SetStyle(inMonth && d <= 32 && (bold >> (d - 1) & 1u) ? fsBold : 0);
    CenteredText(c, r, std::to_string(d));
    if (FShowTodayCircle && day == today) RoundFrame(p, r, ColorToRGB(clRed));
    // Marks the first day of a range, and needs the real focus, so a drop-down without it shows
    // none. The XOR inverts the highlight colour to stand out on the fill.
    if (day == FDate && Focused()) look::FocusRect(p, r.ToGfx().inflated(-1), ColorToRGB(clHighlight) ^ 0xFFFFFFu);
  }
  c.Font()->SetStyle(0);
}

void TMonthCalendar::PaintToday(TCanvas& c, const Metrics& m) {
  if (!FShowToday) return;
  const TRect r = TodayRect();
  int x = r.Left + 4;
  if (FShowTodayCircle) {
    RoundFrame(*c.Painter(), TRect{x, r.Top, x + m.cellW - 4, r.Bottom}, ColorToRGB(clRed));
    // The sample frame ends 4 pixels short of a cell's width, which leaves that gap before the
    // text.
    x += m.cellW;
  }
  c.Font()->SetStyle(fsBold);
  c.Font()->SetColor(FCalColors.TextColor());
  const std::string text = "Today: " + FormatDateTime(FormatSettings().ShortDateFormat, vcl::Date());
  c.TextOut(x, r.Top + (static_cast<int>(r.Height()) - c.Font()->Handle()->lineHeight()) / 2, text);
  c.Font()->SetStyle(0);
}

// A table named after the month shown; its text the selected day (or range) in words, its
// value the selected day's number. A screen reader has slots for 15 parts: the week holding
// the selected day is given as seven cells, then the two arrow buttons.
void TMonthCalendar::DescribeAccessible(access::Description& d) const {
  using access::Role;
  using access::State;
  const TFormatSettings& fs = FormatSettings();
  d.role = Role::Table;
  d.name = fs.LongMonthNames[static_cast<std::size_t>(FViewMonth - 1)] + " " + std::to_string(FViewYear);
  std::string words = FormatDateTime(fs.LongDateFormat, FDate);
  if (EndDate() != FDate) words += " - " + FormatDateTime(fs.LongDateFormat, EndDate());
  d.text = access::Text{words, -1, 0, 0, {}, {}, {}};
  // The actions below run after this const call has returned and change the selection or view.
  // They hold a plain pointer, so they may be used only while the calendar exists.
  auto* self = const_cast<TMonthCalendar*>(this);
  // Setting the value goes through SelectByUser, so it is cut to a whole day, clamped to the
  // limits and reported by OnChange like a key press.
  d.value = access::Value{FMinDate != 0 ? std::trunc(FMinDate) : kMinDateTime,
                          FMaxDate != 0 ? std::trunc(FMaxDate) : std::trunc(kMaxDateTime), FDate, 1,
                          [self](double v) { self->SelectByUser(v, false); }, 7};
  const TDateTime start = FirstShownDay();
  // A day 10 days after the first one shown is in row 1. If the view was turned away from the
  // selection, the clamp gives the first or last week instead.
  const int row = std::clamp(static_cast<int>(FDate - start) / 7, 0, 5);
  for (int i = row * 7; i < row * 7 + 7; ++i) {
    const TDateTime day = start + i;
    if (!IsValidDateTime(day)) continue;
    access::Description cell;
    // Parts are numbered by their place in the week, so a skipped invalid day does not shift the
    // others, and the buttons keep 8 and 9.
    cell.part = i - row * 7 + 1;
    cell.id = Name() + ".Day" + std::to_string(i);
    cell.role = Role::TableCell;
    cell.name = FormatDateTime(fs.LongDateFormat, day);
    cell.states.Set(State::Selectable);
    cell.states.Set(State::Selected, day >= FDate && day <= EndDate());
    cell.bounds = access::ToScreen(*this, DayRect(i).ToGfx());
    cell.actions.push_back({"select", "Selects this day", [self, day] { self->SelectByUser(day, false); }});
    d.parts.push_back(std::move(cell));
  }
  for (bool next : {false, true}) {
    access::Description b;
    b.part = next ? 9 : 8;
    b.id = Name() + (next ? ".Next" : ".Prev");
    b.role = Role::PushButton;
    b.name = next ? "Next month" : "Previous month";
    b.bounds = access::ToScreen(*this, ButtonRect(next).ToGfx());
    b.actions.push_back({"press", b.name, [self, next] {
                           // The same month count as in StepView: from December 2024, 24299 + 1
                           // gives January 2025. The selection does not move.
                           const int months = self->ViewYear() * 12 + self->ViewMonth() - 1 + (next ? 1 : -1);
                           self->SetView(months / 12, months % 12 + 1);
                         }});
    d.parts.push_back(std::move(b));
  }
}

}  // namespace vcl
