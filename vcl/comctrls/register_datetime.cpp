// The date and time controls in the registry, their published lists in the classic order.
#include "vcl/comctrls.h"
#include "vcl/menus.h"
#include "vcl/streaming/register_internal.h"

namespace vcl {

using namespace reg;

namespace {

// Puts a date picker, a month calendar and the colour set they nest into the streaming registry.
// RegisterDateTimeClasses is the way in and runs three helpers, one per class, each a single chain
// of property entries. An entry names a property and gives its accessors; a default in it or a
// StoredIf after it decides whether the value needs writing. The order within a chain matters,
// because descriptions list the properties in it. The name tables are built during static
// initialisation, which has to be over before the helpers run.
const std::vector<std::string> kDateTimeKind = {"dtkDate", "dtkTime", "dtkDateTime"};
// Used by the picker's DateFormat entry with dfShort as default; Format is a separate string entry
// and does not draw on this table.
const std::vector<std::string> kDateFormat = {"dfShort", "dfLong"};
// These names share the dm prefix with drag modes such as dmManual, but they belong to DateMode;
// the DragMode entries take kDragMode.
const std::vector<std::string> kDateMode = {"dmComboBox", "dmUpDown"};
// For the picker's CalAlignment entry, where dtaLeft is the default and so goes unwritten.
const std::vector<std::string> kCalAlignment = {"dtaLeft", "dtaRight"};
// Monday comes first, and dowLocaleDefault is the eighth name, after the seven days.
// FirstDayOfWeek defaults to it, so a calendar that follows the locale writes nothing, while one
// set to dowMonday writes that name.
const std::vector<std::string> kCalDayOfWeek = {"dowMonday", "dowTuesday", "dowWednesday", "dowThursday",
                                                "dowFriday", "dowSaturday", "dowSunday", "dowLocaleDefault"};

// Colours are written only where they differ from the calendar's own.
void RegisterCalColors() {
  // The six defaults have to agree with the colours a new TMonthCalColors starts with, because a
  // colour left out of a description keeps its starting value. A TitleBackColor of clActiveCaption
  // is left out, one of clWhite is written; for TitleTextColor and MonthBackColor it is clWhite
  // that is left out.
  RegisterClass<TMonthCalColors>()
      .Color("BackColor", &TMonthCalColors::BackColor, &TMonthCalColors::SetBackColor, clWindow)
      .Color("TextColor", &TMonthCalColors::TextColor, &TMonthCalColors::SetTextColor, clWindowText)
      .Color("TitleBackColor", &TMonthCalColors::TitleBackColor, &TMonthCalColors::SetTitleBackColor, clActiveCaption)
      .Color("TitleTextColor", &TMonthCalColors::TitleTextColor, &TMonthCalColors::SetTitleTextColor, clWhite)
      .Color("MonthBackColor", &TMonthCalColors::MonthBackColor, &TMonthCalColors::SetMonthBackColor, clWhite)
      .Color("TrailingTextColor", &TMonthCalColors::TrailingTextColor, &TMonthCalColors::SetTrailingTextColor,
             clInactiveCaptionText);
}

// Date, Format, Time, ShowCheckbox and Checked in this order: a description sets the date
// before the time, and the check box after both. Date and Time have no default and are
// always written.
void RegisterPicker() {
  // Checked defaults to true although ShowCheckbox defaults to false: a picker with a visible,
  // cleared box writes both, ShowCheckbox first, while an untouched one writes neither. MinDate
  // and MaxDate are left out at 0.0. StoredIf binds to the entry directly above it, so nothing may
  // be put between Color and StoredIf(OwnColor), or the test would move to the newcomer and Color
  // would lose it. The same holds for BiDiMode, Font and ShowHint.
  RegisterClass<TDateTimePicker, TControl>()
      .With(ControlEntries)
      .Reserved("Alignment")
      .With(AnchorsEntry)
      .Reserved("BevelEdges")
      .Reserved("BevelInner")
      .Reserved("BevelOuter")
      .Reserved("BevelKind")
      .Reserved("BevelWidth")
      .Enum("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode, kBiDiMode)
      .StoredIf(OwnBiDiMode)
      .Enum("CalAlignment", &TDateTimePicker::CalAlignment, &TDateTimePicker::SetCalAlignment, kCalAlignment, dtaLeft)
      .Nested("CalColors", &TDateTimePicker::CalColors)
      .With(ConstraintsEntry)
      .Float("Date", &TDateTimePicker::StoredDate, &TDateTimePicker::SetStoredDate)
      .String("Format", &TDateTimePicker::Format, &TDateTimePicker::SetFormat)
      .Float("Time", &TDateTimePicker::StoredTime, &TDateTimePicker::SetStoredTime)
      .Boolean("ShowCheckbox", &TDateTimePicker::ShowCheckbox, &TDateTimePicker::SetShowCheckbox, false)
      .Boolean("Checked", &TDateTimePicker::Checked, &TDateTimePicker::SetChecked, true)
      .Color("Color", &TControl::Color, &TControl::SetColor, clWindow)
      .StoredIf(OwnColor)
      .Enum("DateFormat", &TDateTimePicker::DateFormat, &TDateTimePicker::SetDateFormat, kDateFormat, dfShort)
      .Enum("DateMode", &TDateTimePicker::DateMode, &TDateTimePicker::SetDateMode, kDateMode, dmComboBox)
      .Reserved("DoubleBuffered")
      .Cursor("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, crDrag)
      .Reserved("DragKind")
      .Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode, kDragMode, dmManual)
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Nested("Font", &TControl::Font)
      .StoredIf(OwnFont)
      .Reserved("ImeMode")
      .Reserved("ImeName")
      .Enum("Kind", &TDateTimePicker::Kind, &TDateTimePicker::SetKind, kDateTimeKind, dtkDate)
      .Float("MaxDate", &TDateTimePicker::MaxDate, &TDateTimePicker::SetMaxDate, 0.0)
      .Float("MinDate", &TDateTimePicker::MinDate, &TDateTimePicker::SetMinDate, 0.0)
      .Boolean("ParseInput", &TDateTimePicker::ParseInput, &TDateTimePicker::SetParseInput, false)
      .Boolean("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode, true)
      .Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, false)
      .Reserved("ParentDoubleBuffered")
      .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
      .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .Component("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
      .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .StoredIf(OwnShowHint)
      .Reserved("StyleElements")
      .Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder, -1)
      .Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true)
      .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
      .Reserved("StyleName")
      .Event("OnClick", &TControl::OnClick)
      .Event("OnCloseUp", &TDateTimePicker::OnCloseUp)
      .Event("OnChange", &TDateTimePicker::OnChange)
      .Reserved("OnContextPopup")
      .Event("OnDropDown", &TDateTimePicker::OnDropDown)
      .Event("OnDblClick", &TControl::OnDblClick)
      .Event("OnDragDrop", &TControl::OnDragDrop)
      .Event("OnDragOver", &TControl::OnDragOver)
      .Reserved("OnEndDock")
      .Event("OnEndDrag", &TControl::OnEndDrag)
      .Event("OnEnter", &TWinControl::OnEnter)
      .Event("OnExit", &TWinControl::OnExit)
      .Event("OnKeyDown", &TWinControl::OnKeyDown)
      .Event("OnKeyPress", &TWinControl::OnKeyPress)
      .Event("OnKeyUp", &TWinControl::OnKeyUp)
      .Reserved("OnMouseActivate")
      .Event("OnMouseDown", &TControl::OnMouseDown)
      .Reserved("OnMouseEnter")
      .Reserved("OnMouseLeave")
      .Event("OnMouseMove", &TControl::OnMouseMove)
      .Event("OnMouseUp", &TControl::OnMouseUp)
      .Reserved("OnStartDock")
      .Event("OnStartDrag", &TControl::OnStartDrag)
      .Reserved("OnUserInput");
}

// The test for the EndDate entry, which has no default to be compared with. With MultiSelect off
// the end date is left out, whatever its value.
bool EndDateStored(const TMonthCalendar& c) { return c.MultiSelect(); }

// MultiSelect before Date and EndDate, so that a range read back stays a range.
void RegisterCalendar() {
  // This chain resembles the picker's but is not a copy: it has an Align entry, and it lists
  // neither Color nor ParentColor, with the calendar's colours going through CalColors. A range
  // from the 10th to the 14th is written as MultiSelect, Date and EndDate in that order; with
  // MultiSelect off, Date alone remains of the three. MaxSelectRange is written when it is not 31,
  // ShowToday and ShowTodayCircle when they are false.
  RegisterClass<TMonthCalendar, TControl>()
      .With(ControlEntries)
      .Enum("Align", &TControl::Align, &TControl::SetAlign, kAlign, alNone)
      .With(AnchorsEntry)
      .Reserved("AutoSize")
      .Enum("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode, kBiDiMode)
      .StoredIf(OwnBiDiMode)
      .Reserved("BorderWidth")
      .Nested("CalColors", &TMonthCalendar::CalColors)
      .With(ConstraintsEntry)
      .Boolean("MultiSelect", &TMonthCalendar::MultiSelect, &TMonthCalendar::SetMultiSelect, false)
      .Float("Date", &TMonthCalendar::Date, &TMonthCalendar::SetDate)
      .Reserved("DoubleBuffered")
      .Cursor("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, crDrag)
      .Reserved("DragKind")
      .Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode, kDragMode, dmManual)
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Float("EndDate", &TMonthCalendar::EndDate, &TMonthCalendar::SetEndDate)
      .StoredIf(EndDateStored)
      .Enum("FirstDayOfWeek", &TMonthCalendar::FirstDayOfWeek, &TMonthCalendar::SetFirstDayOfWeek, kCalDayOfWeek,
            dowLocaleDefault)
      .Nested("Font", &TControl::Font)
      .StoredIf(OwnFont)
      .Reserved("ImeMode")
      .Reserved("ImeName")
      .Float("MaxDate", &TMonthCalendar::MaxDate, &TMonthCalendar::SetMaxDate, 0.0)
      .Integer("MaxSelectRange", &TMonthCalendar::MaxSelectRange, &TMonthCalendar::SetMaxSelectRange, 31)
      .Float("MinDate", &TMonthCalendar::MinDate, &TMonthCalendar::SetMinDate, 0.0)
      .Boolean("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode, true)
      .Reserved("ParentDoubleBuffered")
      .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
      .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .Component("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
      .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .StoredIf(OwnShowHint)
      .Boolean("ShowToday", &TMonthCalendar::ShowToday, &TMonthCalendar::SetShowToday, true)
      .Boolean("ShowTodayCircle", &TMonthCalendar::ShowTodayCircle, &TMonthCalendar::SetShowTodayCircle, true)
      .Reserved("StyleElements")
      .Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder, -1)
      .Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true)
      .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
      .Boolean("WeekNumbers", &TMonthCalendar::WeekNumbers, &TMonthCalendar::SetWeekNumbers, false)
      .Event("OnChange", &TMonthCalendar::OnChange)
      .Event("OnClick", &TControl::OnClick)
      .Reserved("OnContextPopup")
      .Event("OnDblClick", &TControl::OnDblClick)
      .Event("OnDragDrop", &TControl::OnDragDrop)
      .Event("OnDragOver", &TControl::OnDragOver)
      .Reserved("OnEndDock")
      .Event("OnEndDrag", &TControl::OnEndDrag)
      .Event("OnEnter", &TWinControl::OnEnter)
      .Event("OnExit", &TWinControl::OnExit)
      .Event("OnGetMonthInfo", &TMonthCalendar::OnGetMonthInfo)
      .Reserved("OnGetMonthBoldInfo")
      .Event("OnKeyDown", &TWinControl::OnKeyDown)
      .Event("OnKeyPress", &TWinControl::OnKeyPress)
      .Event("OnKeyUp", &TWinControl::OnKeyUp)
      .Event("OnMouseDown", &TControl::OnMouseDown)
      .Event("OnMouseMove", &TControl::OnMouseMove)
      .Event("OnMouseUp", &TControl::OnMouseUp)
      .Reserved("OnStartDock")
      .Event("OnStartDrag", &TControl::OnStartDrag);
}

}  // namespace

// The one function here that other files can call; run it before reading or writing a description
// that contains one of the three classes.
void RegisterDateTimeClasses() {
  // The colour class goes first, as both controls below nest it under CalColors.
  RegisterCalColors();
  RegisterPicker();
  RegisterCalendar();
}

}  // namespace vcl
