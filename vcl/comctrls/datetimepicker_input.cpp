// TDateTimePicker from the keyboard and the mouse: fields, typing, arrows and the drop-down.
#include <algorithm>

#include "vcl/comctrls.h"
#include "vcl/comctrls/pickerdropdown.h"

namespace vcl {

namespace {
bool Inside(const TRect& r, int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }
}  // namespace

// ---- The drop-down --------------------------------------------------------------------------

bool TDateTimePicker::DroppedDown() const { return FDropDown && FDropDown->IsOpen(); }

TMonthCalendar* TDateTimePicker::DropDownCalendar() const { return FDropDown ? FDropDown->Calendar() : nullptr; }

// The calendar opens below the box on the picker's day, its limits and colours, at the left
// edge (or the right one with dtaRight).
void TDateTimePicker::SetDroppedDown(bool v) {
  if (v == DroppedDown()) return;
  if (!v) {
    FDropDown->CloseUp();
    return;
  }
  if (FKind == dtkTime || !ParentForm() || !ParentForm()->Shown()) return;
  CommitTyping();
  OnDropDown(this);
  if (!FDropDown) FDropDown = new TPickerDropDown(this);
  TMonthCalendar* cal = FDropDown->Calendar();
  cal->SetFont(&EffectiveFont());
  cal->CalColors()->Assign(&FCalColors);
  cal->SetMinDate(0);
  cal->SetMaxDate(0);
  cal->SetDate(FDate);
  cal->SetMinDate(FMinDate);
  cal->SetMaxDate(FMaxDate);
  const TPoint size = cal->MinimumSize();
  const int w = size.X + 2, h = size.Y + 2;
  FDropDown->DropDown(this, w, h);
  if (FCalAlignment == dtaRight) {
    // Right edges aligned, just below the box (in the form's client coordinates).
    const TPoint origin = ClientToForm(TPoint{-ClientArea().left, -ClientArea().top});
    const int left = origin.X + Width() - w, top = origin.Y + Height();
    FDropDown->Popup(ParentForm(), TRect{left, top, left + w, top + h});
  }
  Invalidate();
}

// A day chosen in the calendar also gives the picker a value when its check box had none.
void TDateTimePicker::TakeFromCalendar() {
  const TDateTime day = FDropDown->Calendar()->Date();
  SetDroppedDown(false);
  const bool checking = FShowCheckbox && !FChecked;
  FChecked = true;
  const TDateTime before = DateTime();
  ChangeByUser(CombineDateTime(day, FTime));
  if (checking && DateTime() == before) {
    Invalidate();
    OnChange(this);
  }
}

void TDateTimePicker::DropClosed() {
  Invalidate();
  OnCloseUp(this);
}

// ---- Fields ---------------------------------------------------------------------------------

// The typed digits become the field's value (two digits of a year: 2000 and up).
void TDateTimePicker::CommitTyping() {
  if (FTyped.empty() || FField < 0) return;
  const std::string typed = FTyped;
  FTyped.clear();
  const TDateToken& t = FTokens[static_cast<std::size_t>(FField)];
  const int n = std::stoi(typed);
  Invalidate();
  if (t.kind == TDateFieldKind::Year && n == 0 && typed.size() > 2) return;  // no year 0
  ChangeByUser(SetDateField(t, DateTime(), n, static_cast<int>(typed.size())));
}

void TDateTimePicker::NextField(int direction) {
  CommitTyping();
  const int n = static_cast<int>(FTokens.size());
  int i = FField;
  for (int step = 0; step < n; ++step) {
    i = FField < 0 && step == 0 ? (direction > 0 ? 0 : n - 1) : i + direction;
    if (i < 0 || i >= n) return;  // no wrapping: the first and last fields stay
    if (IsEditableField(FTokens[static_cast<std::size_t>(i)])) {
      FField = i;
      Invalidate();
      return;
    }
  }
}

void TDateTimePicker::StepField(int delta) {
  CommitTyping();
  if (FField < 0) NextField(1);
  if (FField < 0 || (FShowCheckbox && !FChecked)) return;
  ChangeByUser(StepDateField(FTokens[static_cast<std::size_t>(FField)], DateTime(), delta));
}

// A digit into the selected field; when no further digit could make a value of the field, it
// is taken and the next field selected.
void TDateTimePicker::TypeDigit(int digit) {
  if (FField < 0) NextField(1);
  if (FField < 0) return;
  const TDateToken& t = FTokens[static_cast<std::size_t>(FField)];
  if (t.kind == TDateFieldKind::AmPm) return;
  FTyped += static_cast<char>('0' + digit);
  const int max = FieldMaximum(t, DateTime());
  if (std::stoi(FTyped) > max) FTyped = std::string(1, static_cast<char>('0' + digit));  // starts again
  const int n = std::stoi(FTyped);
  const bool complete = static_cast<int>(FTyped.size()) >= FieldDigits(t) || n * 10 > max;
  Invalidate();
  if (t.kind == TDateFieldKind::Year && !complete) return;  // a year is taken when complete
  if (!complete) {
    if (n > 0 || t.kind == TDateFieldKind::Hour || t.kind == TDateFieldKind::Minute || t.kind == TDateFieldKind::Second) {
      const std::string keep = FTyped;
      ChangeByUser(SetDateField(t, DateTime(), n, static_cast<int>(FTyped.size())));
      FTyped = keep;  // the field keeps showing what was typed until it is complete
    }
    return;
  }
  CommitTyping();
  NextField(1);
}

// ---- Keys -----------------------------------------------------------------------------------

void TDateTimePicker::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  if (Key == 0) return;
  if (FKind != dtkTime && ((Key == VK_F4 && !(Shift & ssAlt)) || ((Key == VK_DOWN || Key == VK_UP) && (Shift & ssAlt)))) {
    SetDroppedDown(true);
    Key = 0;
    return;
  }
  if (Shift & (ssAlt | ssCtrl)) return;
  switch (Key) {
    case VK_LEFT: NextField(-1); break;
    case VK_RIGHT: NextField(1); break;
    case VK_UP: StepField(1); break;
    case VK_DOWN: StepField(-1); break;
    case VK_HOME: CommitTyping(); FField = -1; NextField(1); break;
    case VK_END: CommitTyping(); FField = -1; NextField(-1); break;
    default: return;
  }
  Key = 0;
}

// Digits type into the field, a separator moves on, A and P set the half of the day, Space
// toggles the check box.
void TDateTimePicker::KeyPress(char32_t& Key) {
  TCustomControl::KeyPress(Key);
  if (Key == 0) return;
  if (Key == U' ' && FShowCheckbox) {
    FChecked = !FChecked;
    Invalidate();
    OnChange(this);
    Key = 0;
    return;
  }
  if (FShowCheckbox && !FChecked) return;
  if (Key >= U'0' && Key <= U'9') {
    TypeDigit(static_cast<int>(Key - U'0'));
  } else if (Key == U'/' || Key == U':' || Key == U'.' || Key == U'-' || Key == U',' || Key == U' ') {
    NextField(1);
  } else if ((Key == U'a' || Key == U'A' || Key == U'p' || Key == U'P') && FField >= 0 &&
             FTokens[static_cast<std::size_t>(FField)].kind == TDateFieldKind::AmPm) {
    ChangeByUser(SetDateField(FTokens[static_cast<std::size_t>(FField)], DateTime(), Key == U'p' || Key == U'P', 1));
  } else {
    return;
  }
  Key = 0;
}

void TDateTimePicker::FocusChanged() {
  if (Focused() && FField < 0) NextField(1);
  if (!Focused()) CommitTyping();
  Invalidate();
}

// ---- The mouse ------------------------------------------------------------------------------

void TDateTimePicker::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !Enabled()) return;
  if (FShowCheckbox && Inside(CheckboxRect(), X, Y)) {
    FChecked = !FChecked;
    Invalidate();
    OnChange(this);
    return;
  }
  if (ShowsUpDown() && (Inside(UpRect(), X, Y) || Inside(DownRect(), X, Y))) {
    FHeld = Inside(UpRect(), X, Y) ? 1 : -1;
    StepField(FHeld);
    FRepeat.Start(*this, [this] { StepField(FHeld); }, [this] {
      FHeld = 0;
      Invalidate();
    });
    Invalidate();
    return;
  }
  if (!ShowsUpDown() && Inside(ButtonRect(), X, Y)) {
    SetDroppedDown(!DroppedDown());
    return;
  }
  if (FShowCheckbox && !FChecked) return;
  SelectField(FieldAt(X));
}

void TDateTimePicker::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft && FHeld != 0) {
    FRepeat.Stop();
    FHeld = 0;
    Invalidate();
  }
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

}  // namespace vcl
