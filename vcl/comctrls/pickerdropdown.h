#pragma once
// A date picker's drop-down: a popup holding a month calendar. Internal to the picker
// (comctrls/datetimepicker*.cpp); tests reach it through TDateTimePicker.
#include "vcl/comctrls.h"
#include "vcl/forms/popup.h"

namespace vcl {

class TPickerDropDown : public TCustomPopup {
  VCL_CLASS(TPickerDropDown)
 public:
  explicit TPickerDropDown(TDateTimePicker* picker);
  TMonthCalendar* Calendar() const { return FCalendar; }
  // Enter, F4 and Alt+Up/Down take the calendar's day; the calendar's own keys move it;
  // Escape (the popup's own) closes it choosing nothing.
  bool PopupKeyDown(std::uint16_t Key, TShiftState Shift) override;

 private:
  void Closed(TObject*);
  void DayClicked(TObject*);
  TDateTimePicker* FPicker;
  TMonthCalendar* FCalendar;
};

}  // namespace vcl
