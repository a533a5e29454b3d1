#pragma once
// The spin unit: one file a class under vcl/spin/.
//   TSpinEdit  a number field with two arrow buttons that step it between MinValue and MaxValue
#include <cstdint>
#include <string>

#include "vcl/controls.h"
#include "vcl/controls/autorepeat.h"

namespace vcl {

// A sunken field holding a whole number, with a pair of arrow buttons at its right. Up and
// Down (or the buttons) step Value by Increment; digits and '-' typed edit the text, which
// becomes Value when it leaves the field or Enter is pressed. With MinValue different from
// MaxValue the value stays between them. OnChange follows every change of the text. A
// button held repeats its step while the pointer stays over it.
class TSpinEdit : public TCustomControl {
  VCL_CLASS(TSpinEdit)
 public:
  explicit TSpinEdit(TComponent* AOwner);

  int MinValue() const { return FMinValue; }
  void SetMinValue(int v);
  int MaxValue() const { return FMaxValue; }
  void SetMaxValue(int v);
  int Increment() const { return FIncrement; }
  void SetIncrement(int v) { FIncrement = v; }
  // The number the text holds (MinValue when it holds none), within the limits.
  int Value() const;
  void SetValue(int v);
  bool EditorEnabled() const { return FEditorEnabled; }
  void SetEditorEnabled(bool v) { FEditorEnabled = v; }
  const std::string& Text() const { return FText; }
  void SetText(const std::string& v);
  TNotifyEvent OnChange;

  // A step up (or down) by Increment, as the buttons and the arrow keys give it.
  void StepBy(bool up);
  // The buttons' rectangles, in client coordinates.
  TRect UpButtonRect() const;
  TRect DownButtonRect() const;

  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
  void KeyPress(char32_t& Key) override;
  bool TakesFocusOnClick() const override { return true; }
  void FocusChanged() override;
  void DescribeAccessible(access::Description& d) const override;

 protected:
  void Paint() override;

 private:
  int Checked(long long v) const;
  int ButtonAt(int X, int Y) const;  // 0 the up button, 1 the down one, -1 neither
  int FMinValue = 0, FMaxValue = 0, FIncrement = 1;
  int FHeld = -1;  // 0 the up button, 1 the down one
  int FOver = -1;  // the button under the pointer while one is held
  TAutoRepeat FRepeat{kSpinRepeat};
  std::string FText = "0";
  bool FEditorEnabled = true;
};

}  // namespace vcl
