// The month calendar and the date-time picker through real events: keys and the mouse on the
// calendar's days and arrows, the picker's fields, typing, arrows and its drop-down month, the
// pixels at scale 1 and 2, and what they tell a screen reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless.h"
#include "pixels.h"
#include "vcl/access/description.h"
#include "vcl/automation/script.h"
#include "vcl/comctrls.h"
#include "vcl/forms.h"

using namespace vcl;
using namespace controls_test;

namespace {

// Today is 2026-12-31, noon, for every test here.
TDateTime FixedNow() { return EncodeDate(2026, 12, 31) + 0.5; }

// Puts FixedNow in place of the clock for as long as the object lives, and puts the former clock
// back at the end, so that later tests in the same process do not see a frozen day. It has to
// exist before the first control that asks for today.
struct Clock {
  Clock() : old(SetClock(&FixedNow)) {}
  ~Clock() { SetClock(old); }
  TClockFunc old;
};

// Compares days as text: the time of day drops out, and a failure prints a readable date.
std::string Ymd(TDateTime v) {
  return FormatDateTime("yyyy-MM-dd", v);
}

// The centre of a calendar's day cell i in form coordinates.
TPoint DayPoint(TMonthCalendar* c, int i) {
  // The cell belongs to the month in view, so the point must be worked out again once the view has
  // moved. The session takes form coordinates, hence the conversion.
  const TRect r = c->DayRect(i);
  return c->ClientToForm(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
}

// The order of the members matters: the clock is fixed before the session and the form exist, and
// put back only after both are gone. The handler keeps this, so the object has to stay where it
// was made.
struct CalendarForm {
  explicit CalendarForm(int scale = 1) {
    form.SetScale(scale);
    form.SetClientSize(230, 190);
    cal = new TMonthCalendar(&form);
    cal->SetLeft(10);
    cal->SetTop(10);
    cal->SetParent(&form);
    // Notes the range as the handler finds it in the calendar, so an event sent before the new
    // dates are in place would leave an old range in the list.
    cal->OnChange = [this](TObject*) { changes.push_back(Ymd(cal->Date()) + ".." + Ymd(cal->EndDate())); };
    form.Show();
    session.pump();
  }
  Clock clock;
  testing_support::HeadlessSession session;
  TForm form{nullptr};
  TMonthCalendar* cal = nullptr;
  std::vector<std::string> changes;
};

}  // namespace

// The steps form a chain, each starting from the day the one before it reached, so a step put in
// or taken out changes all that follow.
TEST(MonthCalendar, KeysMoveByDayWeekMonthAndYear) {
  CalendarForm t;
  ASSERT_TRUE(t.cal->Focused());
  EXPECT_EQ(Ymd(t.cal->Date()), "2026-12-31") << "a new calendar shows today";
  // Month steps keep the day if the month has it: Dec 31 goes back to Nov 30. The 31 is not
  // remembered, so the next step forward gives Dec 30. With Ctrl the same keys move by a year.
  const struct {
    std::uint16_t key;
    TShiftState shift;
    const char* to;
  } steps[] = {
      {VK_RIGHT, 0, "2027-01-01"}, {VK_LEFT, 0, "2026-12-31"},      {VK_UP, 0, "2026-12-24"},
      {VK_DOWN, 0, "2026-12-31"},  {VK_PRIOR, 0, "2026-11-30"},     {VK_NEXT, 0, "2026-12-30"},
      {VK_HOME, 0, "2026-12-01"},  {VK_END, 0, "2026-12-31"},       {VK_NEXT, 0, "2027-01-31"},
      {VK_NEXT, 0, "2027-02-28"},  {VK_PRIOR, ssCtrl, "2026-02-28"}, {VK_NEXT, ssCtrl, "2027-02-28"},
  };
  for (const auto& s : steps) {
    t.session.key(&t.form, s.key, s.shift);
    EXPECT_EQ(Ymd(t.cal->Date()), s.to) << "key " << s.key;
  }
  EXPECT_EQ(t.cal->ViewMonth(), 2) << "the view follows";
  // Exactly one event for each key, as each of the steps changes the day.
  EXPECT_EQ(t.changes.size(), std::size(steps));
  // Limits hold the keys; a date set by code outside them is refused.
  t.cal->SetMinDate(EncodeDate(2027, 2, 20));
  // Home would go to Feb 1; the limit stops it at the 20th.
  t.session.key(&t.form, VK_HOME);
  EXPECT_EQ(Ymd(t.cal->Date()), "2027-02-20");
  EXPECT_THROW(t.cal->SetDate(EncodeDate(2027, 2, 1)), EConvertError);
  // A NaN compares false with either limit, so a range check that only looks for too small or too
  // large would let it through.
  EXPECT_THROW(t.cal->SetDate(std::numeric_limits<double>::quiet_NaN()), EConvertError);
  t.session.pump();
  EXPECT_EQ(testing_support::DamageCheck(&t.form, "calendar-keys"), "");
}

// One long sequence: each part needs the month in view and the range left by the part before.
TEST(MonthCalendar, MouseOnArrowsDaysAndTodayAndADragSelectsARange) {
  CalendarForm t;
  t.cal->SetMultiSelect(true);
  t.cal->SetMaxSelectRange(10);
  // December 2026 starts on a Tuesday: with Sunday first, cell 2 is Dec 1, cells 0-1 November.
  EXPECT_EQ(Ymd(t.cal->FirstShownDay()), "2026-11-29");
  TPoint p = DayPoint(t.cal, 0);
  t.session.click(&t.form, p.X, p.Y);
  EXPECT_EQ(Ymd(t.cal->Date()), "2026-11-29") << "a greyed day of the month before";
  // The click takes the view along with the day, so November is shown now and all cells have other
  // dates than before.
  EXPECT_EQ(t.cal->ViewMonth(), 11);
  const TRect next = t.cal->ButtonRect(true);
  const TPoint np = t.cal->ClientToForm(TPoint{next.Left + 4, next.Top + 4});
  t.session.click(&t.form, np.X, np.Y);
  EXPECT_EQ(t.cal->ViewMonth(), 12);
  // Held, the arrow goes on after a pause: two more months in 500 ms.
  t.session.press(&t.form, np.X, np.Y);
  // The press itself moves the view to January, the first pause to February and one more interval
  // to March. Using kSpinRepeat keeps this true when the timings change.
  t.session.advance(kSpinRepeat.first + kSpinRepeat.rate);
  t.session.release(&t.form, np.X, np.Y);
  // More time passes after the release, to show that the repeat has stopped: the view must still
  // be March.
  t.session.advance(1000);
  EXPECT_EQ(t.cal->ViewMonth(), 3) << "one at the press, one after the pause, one at the rate";
  const TRect prev = t.cal->ButtonRect(false);
  const TPoint pp = t.cal->ClientToForm(TPoint{prev.Left + 4, prev.Top + 4});
  // Back from March to December, which the cell numbers of the drag below rely on.
  for (int i = 0; i < 3; ++i) t.session.click(&t.form, pp.X, pp.Y);
  EXPECT_EQ(Ymd(t.cal->Date()), "2026-11-29") << "the arrows move the view, not the day";
  // Drag from Dec 8 (cell 9) across to Dec 25 (cell 26): the range stops at 10 days.
  p = DayPoint(t.cal, 9);
  t.session.press(&t.form, p.X, p.Y);
  // Both points are taken before the pointer moves, while December is certain to be in view. Cell
  // 12 is Dec 11.
  const TPoint q = DayPoint(t.cal, 12), r = DayPoint(t.cal, 26);
  t.session.move(&t.form, q.X, q.Y);
  EXPECT_EQ(Ymd(t.cal->Date()) + ".." + Ymd(t.cal->EndDate()), "2026-12-08..2026-12-11");
  t.session.move(&t.form, r.X, r.Y);
  t.session.release(&t.form, r.X, r.Y);
  // Both ends count, so ten days from the 8th end on the 17th. The limit cuts the far end and
  // leaves the day where the drag began.
  EXPECT_EQ(Ymd(t.cal->Date()) + ".." + Ymd(t.cal->EndDate()), "2026-12-08..2026-12-17");
  // Shift+Left shrinks it from the end; the today line selects today.
  t.session.key(&t.form, VK_LEFT, ssShift);
  EXPECT_EQ(Ymd(t.cal->EndDate()), "2026-12-16");
  const TRect today = t.cal->TodayRect();
  const TPoint tp = t.cal->ClientToForm(TPoint{today.Left + 40, today.Top + 3});
  t.session.click(&t.form, tp.X, tp.Y);
  EXPECT_EQ(Ymd(t.cal->Date()) + ".." + Ymd(t.cal->EndDate()), "2026-12-31..2026-12-31");
  EXPECT_EQ(t.changes.back(), "2026-12-31..2026-12-31");
  t.session.pump();
  EXPECT_EQ(testing_support::DamageCheck(&t.form, "calendar-mouse"), "");
}

// A new form for each scale, with week numbers only in the second pass, so both layouts of the
// grid are looked at.
TEST(MonthCalendar, LooksClassicAtScaleOneAndTwo) {
  for (int s : {1, 2}) {
    CalendarForm t(s);
    // A day other than today, so that the selection and the red circle fall in different cells and
    // can be checked apart.
    t.cal->SetDate(EncodeDate(2026, 12, 15));
    t.cal->SetWeekNumbers(s == 2);
    // Asked for only after the week numbers are switched, as they are part of what has to fit.
    t.cal->SetBounds(10, 10, t.cal->MinimumSize().X, t.cal->MinimumSize().Y);
    t.form.SetClientSize(t.cal->Width() + 20, t.cal->Height() + 20);
    // Bit 0 stands for the 1st, so bit 24 is the 25th. Months other than December get an empty
    // mask, which covers the greyed days at either end.
    t.cal->OnGetMonthInfo = [](TObject*, unsigned month, unsigned& bold) { bold = month == 12 ? 1u << 24 : 0; };
    t.session.pump();
    testing_support::SavePng(&t.form, "monthcalendar-scale" + std::to_string(s));
    const TRect title = t.cal->TitleRect();
    // Rectangles come in the calendar's logical pixels and the picture is in device pixels, so the
    // checks below add this origin and multiply by s.
    const TPoint o = t.cal->ClientToForm(TPoint{0, 0});
    EXPECT_EQ(Hex(testing_support::Pixel(&t.form, s * (o.X + title.Left + 40), s * (o.Y + title.Top + 1))), "000080")
        << "the title's navy";
    const TRect b = t.cal->ButtonRect(false);
    EXPECT_EQ(Hex(testing_support::Pixel(&t.form, s * (o.X + b.Left), s * (o.Y + b.Top))), Hex(kWhite))
        << "the raised arrow button";
    // Dec 15 is cell 16 (focused: navy); today, Dec 31, is circled in red.
    const TRect sel = t.cal->DayRect(16), today = t.cal->DayRect(32);
    // The corner of the cell is read, clear of the digits in the middle.
    EXPECT_EQ(Hex(testing_support::Pixel(&t.form, s * (o.X + sel.Left), s * (o.Y + sel.Top))), "000080");
    // The thresholds grow with the scale, since a line drawn at 2 covers more pixels.
    EXPECT_GT(CountColor(&t.form, gfx::Rect{s * (o.X + today.Left), s * (o.Y + today.Top), s * (o.X + today.Right),
                                             s * (o.Y + today.Bottom)},
                         kRed),
              10 * s);
    // Trailing days are drawn light, the month's own dark.
    const TRect lead = t.cal->DayRect(0), own = t.cal->DayRect(10);
    auto cell = [&](const TRect& r) {
      return gfx::Rect{s * (o.X + r.Left), s * (o.Y + r.Top), s * (o.X + r.Right), s * (o.Y + r.Bottom)};
    };
    EXPECT_EQ(CountDark(&t.form, cell(lead)), 0);
    EXPECT_GT(CountDark(&t.form, cell(own)), 4 * s);
    // Compares the 25th with the 24th beside it: both have two digits starting with 2, so the
    // clear difference is the weight of the type.
    EXPECT_GT(CountDark(&t.form, cell(t.cal->DayRect(26))), CountDark(&t.form, cell(t.cal->DayRect(25))))
        << "Christmas is bold (OnGetMonthInfo)";
    EXPECT_EQ(testing_support::DamageCheck(&t.form, "calendar-look"), "");
  }
}

// Runs the actions of the description as a screen reader would, and then asks the calendar itself
// whether they worked.
TEST(MonthCalendar, DescribesItselfAsATableOfDays) {
  CalendarForm t;
  t.cal->SetName("Cal");
  t.cal->SetDate(EncodeDate(2026, 12, 15));
  access::Description d;
  t.cal->DescribeAccessible(d);
  EXPECT_EQ(d.role, access::Role::Table);
  EXPECT_EQ(d.name, "December 2026");
  ASSERT_TRUE(d.text);
  EXPECT_EQ(d.text->text, "Tuesday, December 15, 2026");
  ASSERT_EQ(d.parts.size(), 9u) << "the selected day's week and the two arrows";
  // The parts are the week of Sunday Dec 13 and then the arrows: 0 to 6 are days, 7 and 8 the
  // arrows. Part 2 is thus Tuesday the 15th and part 4 Thursday the 17th.
  EXPECT_EQ(d.parts[2].name, "Tuesday, December 15, 2026");
  EXPECT_TRUE(d.parts[2].states.Has(access::State::Selected));
  d.parts[4].actions[0].run();
  EXPECT_EQ(Ymd(t.cal->Date()), "2026-12-17");
  d.parts[8].actions[0].run();
  // The second arrow goes from December into January, so the month wraps to 1.
  EXPECT_EQ(t.cal->ViewMonth(), 1);
}

// ---- The picker -----------------------------------------------------------------------------

namespace {

// Built like CalendarForm, with the clock first for the same reason. The starting value has a time
// of 14:05, so tests that change only the date can see whether the time survives.
struct PickerForm {
  explicit PickerForm(int scale = 1) {
    form.SetScale(scale);
    form.SetClientSize(260, 240);
    picker = new TDateTimePicker(&form);
    picker->SetBounds(10, 10, 186, 21);
    picker->SetParent(&form);
    picker->SetDateTime(EncodeDate(2026, 3, 9) + EncodeTime(14, 5, 0, 0));
    // Set after the starting value, so that changes begins empty and holds only what a test
    // causes.
    picker->OnChange = [this](TObject*) { changes.push_back(picker->Text()); };
    form.Show();
    session.pump();
  }
  Clock clock;
  testing_support::HeadlessSession session;
  TForm form{nullptr};
  TDateTimePicker* picker = nullptr;
  std::vector<std::string> changes;
};

}  // namespace

// Goes through the keys in one chain, and at the end the list of changes is compared as a whole,
// so an event too many or too few anywhere is noticed.
TEST(DateTimePicker, ArrowsStepTheSelectedFieldAndDigitsTypeIt) {
  PickerForm t;
  ASSERT_TRUE(t.picker->Focused());
  EXPECT_EQ(t.picker->Text(), "3/9/2026");
  EXPECT_EQ(t.picker->SelectedField(), 0) << "the month, first";
  t.session.key(&t.form, VK_DOWN);
  t.session.key(&t.form, VK_DOWN);
  t.session.key(&t.form, VK_DOWN);
  EXPECT_EQ(t.picker->Text(), "12/9/2026") << "the month wraps within its field, the year stays";
  t.session.key(&t.form, VK_RIGHT);
  t.session.key(&t.form, VK_UP);
  EXPECT_EQ(t.picker->Text(), "12/10/2026");
  // Typing: "4" can begin no day of December, so it is taken at once and the year is next;
  // "3" could begin 30 or 31, so "35" starts again at "5".
  t.session.text(&t.form, U'4');
  EXPECT_EQ(t.picker->Text(), "12/4/2026");
  // Field numbers count the separators too: in 12/4/2026 the month is 0, the day 2 and the year 4.
  EXPECT_EQ(t.picker->SelectedField(), 4) << "moved on to the year";
  for (char32_t c : {U'2', U'0', U'3'}) t.session.text(&t.form, c);
  EXPECT_EQ(t.picker->Text(), "12/4/203") << "the year shows what is typed";
  EXPECT_EQ(Ymd(t.picker->Date()), "2026-12-04") << "and is taken only when complete";
  t.session.text(&t.form, U'0');
  // The fourth digit completes the year, and only now does the date change, from 2026 to 2030 in
  // one step.
  EXPECT_EQ(Ymd(t.picker->Date()), "2030-12-04");
  t.session.key(&t.form, VK_LEFT);
  t.session.text(&t.form, U'3');
  t.session.text(&t.form, U'5');
  // The 3 was taken as the 3rd while more could follow. As 35 is no day, the 5 replaces it, and
  // since no day has 5 as its first of two digits the picker moves on.
  EXPECT_EQ(t.picker->Text(), "12/5/2030");
  EXPECT_EQ(t.picker->SelectedField(), 4);
  // The month: "1" could begin 10 to 12, so it waits for more; a separator moves on.
  t.session.key(&t.form, VK_HOME);
  t.session.text(&t.form, U'1');
  EXPECT_EQ(t.picker->Text(), "1/5/2030");
  t.session.text(&t.form, U'/');
  EXPECT_EQ(t.picker->SelectedField(), 2);
  t.session.text(&t.form, U'3');
  t.session.text(&t.form, U'1');
  // Jan 31 and a month up: the day keeps within February.
  t.session.key(&t.form, VK_HOME);
  t.session.key(&t.form, VK_UP);
  // February 2030 has 28 days, so the 31st becomes the 28th and the month does not run over into
  // March.
  EXPECT_EQ(t.picker->Text(), "2/28/2030");
  EXPECT_EQ(FormatDateTime("HH:mm", t.picker->DateTime()), "14:05") << "the time stays";
  // One entry for each value taken. The first three digits of the year and the separator leave
  // none, while a first digit that is already a valid day or month does, such as 12/3/2030 and
  // 1/5/2030.
  EXPECT_EQ(t.changes, (std::vector<std::string>{"2/9/2026", "1/9/2026", "12/9/2026", "12/10/2026", "12/4/2026",
                                                 "12/4/2030", "12/3/2030", "12/5/2030", "1/5/2030", "1/3/2030",
                                                 "1/31/2030", "2/28/2030"}));
  t.session.pump();
  EXPECT_EQ(testing_support::DamageCheck(&t.form, "picker-keys"), "");
}

// The time kind shows a pair of small arrows and no drop-down. The clicks act on the selected
// field, which is the hour to begin with.
TEST(DateTimePicker, TimeKindUsesItsArrowsAndTheHalfOfTheDay) {
  PickerForm t;
  t.picker->SetKind(dtkTime);
  EXPECT_EQ(t.picker->Text(), "2:05:00 PM");
  EXPECT_TRUE(t.picker->ShowsUpDown());
  const TRect up = t.picker->UpRect(), down = t.picker->DownRect();
  const TPoint u = t.picker->ClientToForm(TPoint{(up.Left + up.Right) / 2, (up.Top + up.Bottom) / 2});
  const TPoint d = t.picker->ClientToForm(TPoint{(down.Left + down.Right) / 2, (down.Top + down.Bottom) / 2});
  t.session.click(&t.form, u.X, u.Y);
  EXPECT_EQ(t.picker->Text(), "3:05:00 PM");
  t.session.press(&t.form, u.X, u.Y);
  // From 3 the press gives 4, the pause 5 and the two intervals 6 and 7. The second of waiting
  // after the release must add nothing.
  t.session.advance(kSpinRepeat.first + 2 * kSpinRepeat.rate);
  t.session.release(&t.form, u.X, u.Y);
  t.session.advance(1000);
  EXPECT_EQ(t.picker->Text(), "7:05:00 PM") << "held: the press, the pause, then two at the rate";
  // Back to a known hour, so that the rest does not depend on how far the repeat went.
  t.picker->SetTime(EncodeTime(15, 5, 0, 0));
  const TRect minutes = t.picker->FieldRect(2);
  const TPoint m = t.picker->ClientToForm(TPoint{minutes.Left + 1, minutes.Top + 2});
  // A click on a field selects it, and the arrows then work on the minutes: two clicks down take 5
  // to 3.
  t.session.click(&t.form, m.X, m.Y);
  EXPECT_EQ(t.picker->SelectedField(), 2);
  t.session.click(&t.form, d.X, d.Y);
  t.session.click(&t.form, d.X, d.Y);
  EXPECT_EQ(t.picker->Text(), "3:03:00 PM");
  // End goes to the last field, the half of the day, where the letter a turns 15:03 into 3:03 and
  // leaves the date alone.
  t.session.key(&t.form, VK_END);
  t.session.text(&t.form, U'a');
  EXPECT_EQ(t.picker->Text(), "3:03:00 AM");
  EXPECT_EQ(Ymd(t.picker->Date()), "2026-03-09") << "the day stays";
  t.session.key(&t.form, VK_F4);
  EXPECT_FALSE(t.picker->DroppedDown()) << "a time drops nothing down";
  // A check box takes the value away: the fields grey and take no keys.
  t.picker->SetShowCheckbox(true);
  // The space clears the box without the mouse; the click further down sets it again.
  t.session.text(&t.form, U' ');
  EXPECT_FALSE(t.picker->Checked());
  t.session.key(&t.form, VK_UP);
  EXPECT_EQ(t.picker->Text(), "3:03:00 AM");
  const TRect box = t.picker->CheckboxRect();
  const TPoint b = t.picker->ClientToForm(TPoint{box.Left + 5, box.Top + 5});
  t.session.click(&t.form, b.X, b.Y);
  EXPECT_TRUE(t.picker->Checked());
  t.session.pump();
  EXPECT_EQ(testing_support::DamageCheck(&t.form, "picker-time"), "");
}

// Opens the month by Alt+Down, F4 and the button, and closes it by Escape, Enter and a click. Only
// the last two may change the picker's value.
TEST(DateTimePicker, DropsDownAMonthThatEnterOrAClickTakesAndEscapeLeaves) {
  PickerForm t;
  std::vector<std::string> events;
  t.picker->OnDropDown = [&](TObject*) { events.push_back("drop"); };
  t.picker->OnCloseUp = [&](TObject*) { events.push_back("close"); };
  t.session.key(&t.form, VK_DOWN, ssAlt);
  ASSERT_TRUE(t.picker->DroppedDown());
  // Fetched once and used again after the month has been closed and reopened, so the test relies
  // on the picker keeping the same calendar.
  TMonthCalendar* cal = t.picker->DropDownCalendar();
  EXPECT_EQ(Ymd(cal->Date()), "2026-03-09");
  EXPECT_TRUE(t.picker->Focused()) << "the picker keeps the focus";
  // The keys are sent to the picker's form, not to the drop-down, and the picker passes them on.
  // Right and Down together add 1 + 7 days to the 9th.
  t.session.key(&t.form, VK_RIGHT);
  t.session.key(&t.form, VK_DOWN);
  EXPECT_EQ(Ymd(cal->Date()), "2026-03-17") << "keys move in the calendar";
  t.session.pump();
  // The month lies in a form of its own, so it is checked there and not through the picker's form.
  EXPECT_EQ(testing_support::DamageCheck(static_cast<TCustomForm*>(cal->Parent()), "picker-popup"), "");
  EXPECT_EQ(Ymd(t.picker->Date()), "2026-03-09") << "the picker waits";
  t.session.key(&t.form, VK_ESCAPE);
  EXPECT_FALSE(t.picker->DroppedDown());
  EXPECT_EQ(Ymd(t.picker->Date()), "2026-03-09");
  t.session.key(&t.form, VK_F4);
  t.session.key(&t.form, VK_NEXT);
  t.session.key(&t.form, VK_RETURN);
  EXPECT_EQ(Ymd(t.picker->Date()), "2026-04-09");
  // The button opens it; a click on a day takes that day and closes it.
  const TRect br = t.picker->ButtonRect();
  const TPoint bp = t.picker->ClientToForm(TPoint{br.Left + 8, br.Top + 8});
  t.session.click(&t.form, bp.X, bp.Y);
  ASSERT_TRUE(t.picker->DroppedDown());
  auto* popup = static_cast<TCustomForm*>(cal->Parent());
  // With Sunday first, cells 0 to 2 are still March and cell 3 is April 1, so cell 19 is the 17th.
  const TRect day = cal->DayRect(19);  // April 2026 starts on a Wednesday: cell 19 is the 17th
  // Sent to the drop-down's own form, so the point is not converted to the picker's form.
  t.session.click(popup, (day.Left + day.Right) / 2, (day.Top + day.Bottom) / 2 + 1);
  EXPECT_FALSE(t.picker->DroppedDown());
  EXPECT_EQ(Ymd(t.picker->Date()), "2026-04-17");
  // Each opening has one closing, whichever way it ended; a second close event on Enter or on the
  // click would show here.
  EXPECT_EQ(events, (std::vector<std::string>{"drop", "close", "drop", "close", "drop", "close"}));
  // A day taken while the check box is clear gives the picker its value back.
  t.picker->SetShowCheckbox(true);
  t.picker->SetChecked(false);
  t.session.key(&t.form, VK_F4);
  t.session.key(&t.form, VK_RETURN);
  EXPECT_TRUE(t.picker->Checked());
  // The second 4/17 comes from the box being set again by Enter: the date is the same, but the
  // picker has a value once more, and that counts as a change. The visit ended by Escape is not in
  // the list.
  EXPECT_EQ(t.changes, (std::vector<std::string>{"4/9/2026", "4/17/2026", "4/17/2026"}));
  // With dtaRight the calendar's right edge lines up with the picker's.
  t.picker->SetCalAlignment(dtaRight);
  t.session.key(&t.form, VK_F4);
  auto* drop = static_cast<TCustomForm*>(cal->Parent());
  // The client corner lies 2 pixels inside the picker's outer left edge, so 2 is taken off before
  // the full width is added.
  EXPECT_EQ(drop->ClientOriginOnScreen().X + drop->Width(),
            t.form.ClientToScreen(t.picker->ClientToForm(TPoint{0, 0})).X - 2 + t.picker->Width());
  t.session.key(&t.form, VK_ESCAPE);
  t.session.pump();
  EXPECT_EQ(testing_support::DamageCheck(&t.form, "picker-drop"), "");
}

// Shows the fixture's picker, which drops down and has the focus, beside a second one with the
// long format, small arrows and a check box.
TEST(DateTimePicker, LooksClassicAtScaleOneAndTwo) {
  for (int s : {1, 2}) {
    PickerForm t(s);
    auto* updown = new TDateTimePicker(&t.form);
    updown->SetBounds(10, 40, 186, 21);
    updown->SetDateMode(dmUpDown);
    updown->SetShowCheckbox(true);
    updown->SetDateFormat(dfLong);
    updown->SetDate(EncodeDate(2026, 3, 9));
    updown->SetParent(&t.form);
    t.session.key(&t.form, VK_F4);
    t.session.pump();
    // Taken while the month is open: it is a form of its own, so only a picture put together from
    // the whole screen has it. After Escape the form is saved alone.
    const gfx::Framebuffer shot = script::ComposeScreen(&t.form);
    testing_support::SavePng(shot, "picker-scale" + std::to_string(s));
    t.session.key(&t.form, VK_ESCAPE);
    t.session.pump();
    testing_support::SavePng(&t.form, "picker-closed-scale" + std::to_string(s));
    // The picker's outer corner lies at 10, 10 in logical pixels, so its device pixel is that
    // times s.
    EXPECT_EQ(Hex(testing_support::Pixel(&t.form, s * 10, s * 10)), Hex(kShadow)) << "sunken edge";
    const TRect f = t.picker->FieldRect(0);
    const TPoint o = t.picker->ClientToForm(TPoint{0, 0});
    EXPECT_EQ(Hex(testing_support::Pixel(&t.form, s * (o.X + f.Left), s * (o.Y + f.Top))), "000080")
        << "the focused field is highlighted";
    const TRect br = t.picker->ButtonRect();
    EXPECT_EQ(Hex(testing_support::Pixel(&t.form, s * (o.X + br.Left + 3), s * (o.Y + br.Top + 3))), Hex(kFace))
        << "the drop-down button's face";
    EXPECT_EQ(updown->Text(), "Monday, March 9, 2026");
    const TPoint uo = updown->ClientToForm(TPoint{0, 0});
    const TRect box = updown->CheckboxRect();
    EXPECT_EQ(Hex(testing_support::Pixel(&t.form, s * (uo.X + box.Left + 5), s * (uo.Y + box.Top + 7))), Hex(kBlack))
        << "the tick";
    EXPECT_EQ(testing_support::DamageCheck(&t.form, "picker-look"), "");
  }
}

// Checks the description against the live picker in both directions: what it reports, and what its
// setter and its action do.
TEST(DateTimePicker, DescribesItselfAsATextWithItsValue) {
  PickerForm t;
  t.picker->SetShowCheckbox(true);
  t.session.key(&t.form, VK_RIGHT);
  access::Description d;
  t.picker->DescribeAccessible(d);
  EXPECT_EQ(d.role, access::Role::Text);
  ASSERT_TRUE(d.text);
  EXPECT_EQ(d.text->text, "3/9/2026");
  // In "3/9/2026" the day is the single character at position 2, so the selection runs from 2 to
  // 3. It comes from the Right key above, which moved on from the month.
  EXPECT_EQ(d.text->selStart, 2);
  EXPECT_EQ(d.text->selEnd, 3) << "the day field";
  EXPECT_TRUE(d.states.Has(access::State::Expandable));
  EXPECT_TRUE(d.states.Has(access::State::Checked));
  ASSERT_TRUE(d.value);
  EXPECT_DOUBLE_EQ(d.value->current, t.picker->DateTime());
  // The description was made before this call, and its setter still has to act on the picker
  // itself and not on a copied value.
  d.value->set(EncodeDate(2027, 1, 2));
  EXPECT_EQ(t.picker->Text(), "1/2/2027");
  ASSERT_NE(d.FindAction("press"), nullptr);
  d.FindAction("press")->run();
  EXPECT_TRUE(t.picker->DroppedDown());
}
