// A date picker's drop-down month calendar.
#include "vcl/comctrls/pickerdropdown.h"

namespace vcl {

TPickerDropDown::TPickerDropDown(TDateTimePicker* picker) : TCustomPopup(picker), FPicker(picker) {
  SetFrame(pfSingle);
  SetColor(clWindow);
  FCalendar = new TMonthCalendar(this);
  FCalendar->SetInPopup(true);
  // Keys reach the calendar through PopupKeyDown rather than by focus.
  FCalendar->SetTabStop(false);
  FCalendar->SetAlign(alClient);
  FCalendar->SetParent(this);
  FCalendar->OnDayClicked = MakeEvent(this, &TPickerDropDown::DayClicked);
  OnCloseUp = MakeEvent(this, &TPickerDropDown::Closed);
}

bool TPickerDropDown::PopupKeyDown(std::uint16_t Key, TShiftState Shift) {
  // These keys take the day before the popup's own handling sees them. Plain Up and Down, without
  // Alt, fall through to the calendar.
  if (Key == VK_RETURN || Key == VK_F4 || ((Key == VK_UP || Key == VK_DOWN) && (Shift & ssAlt))) {
    FPicker->TakeFromCalendar();
    return true;
  }
  if (TCustomPopup::PopupKeyDown(Key, Shift)) return true;
  // KeyDown may zero the key it is given, which marks it as used, so it works on a copy.
  std::uint16_t k = Key;
  FCalendar->KeyDown(k, Shift);
  return k == 0;
}

void TPickerDropDown::Closed(TObject*) { FPicker->DropClosed(); }

void TPickerDropDown::DayClicked(TObject*) { FPicker->TakeFromCalendar(); }

}  // namespace vcl
