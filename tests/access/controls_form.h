#pragma once
// A form of the standard controls for the accessibility checks: a group box holding a check
// box, a scroll bar and the static text that names it, a radio group, a push button, and a
// status label that says what the controls' events saw ("clicks 1 size 2 zoom 30 scrolls 1
// presses 0"), so that a client outside the program can read the effect of what it did.
#include <string>

#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"

namespace testing_support {

class ControlsForm : public vcl::TForm {
 public:
  ControlsForm();
  vcl::TGroupBox* Options;
  vcl::TCheckBox* Grid;
  vcl::TStaticText* ZoomLabel;
  vcl::TScrollBar* Zoom;
  vcl::TRadioGroup* Size;
  vcl::TButton* Apply;
  vcl::TLabel* Status;
  int clicks = 0;   // the check box's OnClick
  int scrolls = 0;  // the scroll bar's OnScroll with scPosition
  int changes = 0;  // the scroll bar's OnChange
  int presses = 0;  // the button's OnClick

 private:
  void Report();
};

}  // namespace testing_support
