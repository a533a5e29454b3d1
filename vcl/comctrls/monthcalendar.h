#pragma once
// The month calendar of the common controls unit, included by vcl/comctrls/datetimepicker.h.
//   TMonthCalColors  the colours of a calendar's parts
//   TMonthCalendar   one month as a table of days under a title with two arrow buttons
#include <cstdint>

#include "vcl/comctrls/dateutils.h"
#include "vcl/controls/autorepeat.h"
#include "vcl/controls.h"
#include "vcl/graphics.h"

namespace vcl {

class TMonthCalendar;

enum TCalDayOfWeek : std::uint8_t {
  dowMonday, dowTuesday, dowWednesday, dowThursday, dowFriday, dowSaturday, dowSunday, dowLocaleDefault
};
// Month: 1..12 of the month shown; MonthBoldInfo: bit d-1 set draws day d in bold.
using TOnGetMonthInfoEvent = TEvent<TObject*, unsigned, unsigned&>;

class TMonthCalColors : public TPersistent {
  VCL_CLASS(TMonthCalColors)
 public:
  explicit TMonthCalColors(TControl* owner = nullptr) : FOwner(owner) {}
  TColor BackColor() const { return FBack; }
  void SetBackColor(TColor v) { FBack = v; Changed(); }
  TColor TextColor() const { return FText; }
  void SetTextColor(TColor v) { FText = v; Changed(); }
  TColor TitleBackColor() const { return FTitleBack; }
  void SetTitleBackColor(TColor v) { FTitleBack = v; Changed(); }
  TColor TitleTextColor() const { return FTitleText; }
  void SetTitleTextColor(TColor v) { FTitleText = v; Changed(); }
  TColor MonthBackColor() const { return FMonthBack; }
  void SetMonthBackColor(TColor v) { FMonthBack = v; Changed(); }
  TColor TrailingTextColor() const { return FTrailing; }
  void SetTrailingTextColor(TColor v) { FTrailing = v; Changed(); }
  void Assign(const TPersistent* Source) override;

 private:
  void Changed();
  TControl* FOwner;
  TColor FBack = clWindow, FText = clWindowText, FTitleBack = clActiveCaption, FTitleText = clWhite;
  TColor FMonthBack = clWhite, FTrailing = clInactiveCaptionText;
};

// The month shown runs in six weeks of seven days from FirstDayOfWeek, the days of the months
// before and after greyed; the selected day (a range of them with MultiSelect) is filled,
// today is circled and named on the line below. Arrows move by a day or a week, Page Up/Down
// by a month (with Ctrl by a year), Home and End to the month's first and last day, Shift
// extends a range; a press on a day selects it and a drag extends the range; a held arrow
// button goes on turning the months. Date and EndDate
// are whole days; MinDate and MaxDate of 0 set no limit. OnChange follows every change the
// user makes (not changes made by code).
class TMonthCalendar : public TCustomControl {
  VCL_CLASS(TMonthCalendar)
 public:
  enum class Hit : std::uint8_t { None, Prev, Next, Title, Day, Today };

  explicit TMonthCalendar(TComponent* AOwner);
  ~TMonthCalendar() override;

  TDateTime Date() const { return FDate; }
  // Throws EConvertError for a value that is no date or lies outside MinDate..MaxDate.
  void SetDate(TDateTime v);
  TDateTime EndDate() const { return FMultiSelect ? FEndDate : FDate; }
  void SetEndDate(TDateTime v);
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool v);
  int MaxSelectRange() const { return FMaxSelectRange; }
  void SetMaxSelectRange(int v);
  TDateTime MinDate() const { return FMinDate; }
  void SetMinDate(TDateTime v);
  TDateTime MaxDate() const { return FMaxDate; }
  void SetMaxDate(TDateTime v);
  TCalDayOfWeek FirstDayOfWeek() const { return FFirstDayOfWeek; }
  void SetFirstDayOfWeek(TCalDayOfWeek v);
  bool WeekNumbers() const { return FWeekNumbers; }
  void SetWeekNumbers(bool v);
  bool ShowToday() const { return FShowToday; }
  void SetShowToday(bool v);
  bool ShowTodayCircle() const { return FShowTodayCircle; }
  void SetShowTodayCircle(bool v);
  TMonthCalColors* CalColors() { return &FCalColors; }
  const TMonthCalColors* CalColors() const { return &FCalColors; }
  TNotifyEvent OnChange;
  TOnGetMonthInfoEvent OnGetMonthInfo;

  // The month shown (1..12) and its year; Date's month unless the arrows moved away.
  int ViewMonth() const { return FViewMonth; }
  int ViewYear() const { return FViewYear; }
  void SetView(int year, int month);
  // The first day of the six weeks shown.
  TDateTime FirstShownDay() const;
  // Layout in client coordinates: the title, its two buttons, a day's cell (by its place in
  // the six weeks, 0..41), the today line; and what lies at a point (day: the date there).
  TRect TitleRect() const;
  TRect ButtonRect(bool next) const;
  TRect DayRect(int index) const;
  TRect TodayRect() const;
  Hit HitTest(int X, int Y, TDateTime* day = nullptr) const;
  // The size that shows the whole month, for the current font.
  TPoint MinimumSize() const;  // X the width, Y the height

  // Moves the selection as the user does: limits applied, the view follows, OnChange.
  void SelectByUser(TDateTime day, bool extend);
  // Whether the calendar sits in a picker's drop-down: it then never takes the focus.
  void SetInPopup(bool v) { FInPopup = v; }

  void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void FocusChanged() override { Invalidate(); }
  bool TakesFocusOnClick() const override { return !FInPopup && TabStop(); }
  void Loaded() override;
  void DescribeAccessible(access::Description& d) const override;
  TNotifyEvent OnDayClicked;  // a release on a day (the picker closes its drop-down)

 protected:
  void Paint() override;
  void FontChanged() override { Invalidate(); }

 private:
  struct Metrics {
    int cellW, cellH, titleH, left, top, columns;
  };
  Metrics Measure() const;
  TDateTime Clamped(TDateTime v) const;
  void CheckLimits(TDateTime v) const;
  int FirstColumnDay() const;  // 1 Sunday .. 7 Saturday
  void PaintTitle(TCanvas& c, const Metrics& m);
  void PaintDays(TCanvas& c, const Metrics& m);
  void PaintToday(TCanvas& c, const Metrics& m);
  void StepView(int months);
  TMonthCalColors FCalColors;
  TAutoRepeat FRepeat{kSpinRepeat};  // an arrow button held
  TDateTime FDate = 0, FEndDate = 0, FAnchor = 0, FMinDate = 0, FMaxDate = 0;
  int FViewYear = 1899, FViewMonth = 12, FMaxSelectRange = 31;
  TCalDayOfWeek FFirstDayOfWeek = dowLocaleDefault;
  Hit FHeld = Hit::None;
  bool FMultiSelect = false, FWeekNumbers = false, FShowToday = true, FShowTodayCircle = true;
  bool FDragging = false, FInPopup = false;
};

}  // namespace vcl
