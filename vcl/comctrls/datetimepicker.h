#pragma once
// The date and time controls of the common controls unit, included by vcl/comctrls.h.
//   dateutils.h       TDateTime and its arithmetic, FormatSettings
//   monthcalendar.h   TMonthCalendar
//   TDateTimePicker   a date or a time as fields in a box, with a drop-down month or arrows
#include <cstdint>
#include <string>
#include <vector>

#include "vcl/comctrls/datefields.h"
#include "vcl/comctrls/dateutils.h"
#include "vcl/controls/autorepeat.h"
#include "vcl/comctrls/monthcalendar.h"
#include "vcl/controls.h"

namespace vcl {

enum TDateTimeKind : std::uint8_t { dtkDate, dtkTime, dtkDateTime };
enum TDTDateMode : std::uint8_t { dmComboBox, dmUpDown };
enum TDTDateFormat : std::uint8_t { dfShort, dfLong };
enum TDTCalAlignment : std::uint8_t { dtaLeft, dtaRight };

class TPickerDropDown;

// A date (or a time) shown as fields in a sunken box: the field under the caret is
// highlighted; Left and Right move between fields, Up and Down step the field (wrapping
// within it), digits type a new value into it (moving on when it is complete), and a
// separator moves on (a held arrow repeats). Dates drop down a month calendar (the button, Alt+Down or F4; Enter or
// a click on a day takes its date, Escape closes without); with DateMode dmUpDown, and for
// times, two arrow buttons step the field instead. With ShowCheckbox a box before the text
// says whether there is a value at all (Checked); Space toggles it.
//
// The value is kept as the two numbers descriptions store, the day (Date) and the time of
// day (Time), each exactly as it was given, so that they are written back unchanged.
class TDateTimePicker : public TCustomControl {
  VCL_CLASS(TDateTimePicker)
 public:
  explicit TDateTimePicker(TComponent* AOwner);
  ~TDateTimePicker() override;

  // Date keeps the time of day, Time the day; both throw EConvertError for a value that is no
  // date or time (NaN, infinite, before 0001 or after 9999) and, outside a description, for
  // a date outside MinDate..MaxDate.
  TDateTime Date() const { return FDate; }
  void SetDate(TDateTime v);
  TDateTime Time() const { return FTime; }
  void SetTime(TDateTime v);
  TDateTime DateTime() const { return CombineDateTime(FDate, FTime); }
  // Date and Time as descriptions store them: a value read with more precision than a double
  // holds (an 80-bit Extended) is written back with all of it while Date or Time is unchanged.
  long double StoredDate() const { return static_cast<double>(FDateRead) == FDate ? FDateRead : FDate; }
  void SetStoredDate(long double v);
  long double StoredTime() const { return static_cast<double>(FTimeRead) == FTime ? FTimeRead : FTime; }
  void SetStoredTime(long double v);
  void SetDateTime(TDateTime v);
  TDateTimeKind Kind() const { return FKind; }
  void SetKind(TDateTimeKind v);
  TDTDateFormat DateFormat() const { return FDateFormat; }
  void SetDateFormat(TDTDateFormat v);
  TDTDateMode DateMode() const { return FDateMode; }
  void SetDateMode(TDTDateMode v);
  const std::string& Format() const { return FFormat; }
  void SetFormat(const std::string& v);
  bool ShowCheckbox() const { return FShowCheckbox; }
  void SetShowCheckbox(bool v);
  bool Checked() const { return FChecked; }
  void SetChecked(bool v);
  TDateTime MinDate() const { return FMinDate; }
  void SetMinDate(TDateTime v);
  TDateTime MaxDate() const { return FMaxDate; }
  void SetMaxDate(TDateTime v);
  TDTCalAlignment CalAlignment() const { return FCalAlignment; }
  void SetCalAlignment(TDTCalAlignment v) { FCalAlignment = v; }
  TMonthCalColors* CalColors() { return &FCalColors; }
  bool ParseInput() const { return FParseInput; }
  void SetParseInput(bool v) { FParseInput = v; }
  TNotifyEvent OnChange, OnCloseUp, OnDropDown;

  // What the box shows, the format it follows, and its fields (the tokens of the format).
  std::string Text() const;
  std::string EffectiveFormat() const;
  const std::vector<TDateToken>& Tokens() const { return FTokens; }
  // The token whose field is selected (-1: none); selecting one that cannot be edited does nothing.
  int SelectedField() const { return FField; }
  void SelectField(int token);
  // Parts in client coordinates: the check box, the text, the drop-down button, the arrows.
  TRect CheckboxRect() const;
  TRect TextRect() const;
  TRect ButtonRect() const;
  TRect UpRect() const;
  TRect DownRect() const;
  bool ShowsUpDown() const { return FDateMode == dmUpDown || FKind == dtkTime; }
  // A field's place in the text, in client coordinates (all of them: FieldRects).
  TRect FieldRect(int token) const;
  std::vector<TRect> FieldRects() const;
  // The token at an x in the text (the nearest field).
  int FieldAt(int X) const;

  bool DroppedDown() const;
  void SetDroppedDown(bool v);
  // The calendar of the drop-down (null until it first opened).
  TMonthCalendar* DropDownCalendar() const;

  gfx::Rect ClientArea() const override;
  void PaintNonClient(gfx::Painter& p) override;
  void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
  void KeyPress(char32_t& Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void FocusChanged() override;
  bool TakesFocusOnClick() const override { return true; }
  void Loaded() override;
  void DescribeAccessible(access::Description& d) const override;

 protected:
  void Paint() override;
  void FontChanged() override { Invalidate(); }

 private:
  friend class TPickerDropDown;
  void FormatChanged();
  void CheckDate(TDateTime v) const;
  TDateTime Clamped(TDateTime v) const;
  // A change by the user: limits applied, OnChange when the value moved.
  void ChangeByUser(TDateTime v);
  void StepField(int delta);
  void NextField(int direction);
  void CommitTyping();
  void TypeDigit(int digit);
  void TakeFromCalendar();  // the drop-down's day as the date; closes it
  void DropClosed();
  std::string TokenText(int token) const;
  void PaintCheckbox(gfx::Painter& p);
  void PaintButtons(gfx::Painter& p);
  TMonthCalColors FCalColors;
  TAutoRepeat FRepeat{kSpinRepeat};  // an arrow held
  std::vector<TDateToken> FTokens;
  TPickerDropDown* FDropDown = nullptr;
  std::string FFormat;
  std::string FTyped;          // digits typed into the selected field so far
  TDateTime FDate = 0, FTime = 0, FMinDate = 0, FMaxDate = 0;
  long double FDateRead = -1, FTimeRead = -1;  // as last given to SetStored...
  int FField = -1;
  int FHeld = 0;               // the arrow held: 1 up, -1 down
  TDateTimeKind FKind = dtkDate;
  TDTDateFormat FDateFormat = dfShort;
  TDTDateMode FDateMode = dmComboBox;
  TDTCalAlignment FCalAlignment = dtaLeft;
  bool FShowCheckbox = false, FChecked = true, FParseInput = false;
};

}  // namespace vcl
