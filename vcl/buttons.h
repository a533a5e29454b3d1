#pragma once
// Speed buttons (drawn on their parent, no window) and bitmap buttons (windowed).
#include "vcl/controls.h"
#include "vcl/stdctrls.h"

namespace vcl {

// A button without a window: the classic raised face with its caption centred, drawn
// sunken (caption one pixel right and down) while the left button is held over it. It keeps
// the mouse while held; releasing over it clicks, releasing elsewhere does not.
class TSpeedButton : public TGraphicControl {
  VCL_CLASS(TSpeedButton)
 public:
  explicit TSpeedButton(TComponent* AOwner);
  bool Pressed() const { return FPress.Pressed(); }

  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  // Alt with the caption's accelerator clicks it; it never takes the focus.
  bool DialogChar(char32_t ch) override;
  void DescribeAccessible(access::Description& d) const override;

 protected:
  void Paint() override;
  void VisibleChanged() override;

 private:
  TButtonPress FPress;  // the left button went down on it and is still held
};

enum TBitBtnKind : std::uint8_t { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };

// A push button that may carry a picture; only the custom kind (caption, no picture) is drawn.
class TBitBtn : public TButton {
  VCL_CLASS(TBitBtn)
 public:
  explicit TBitBtn(TComponent* AOwner) : TButton(AOwner) {}
  TBitBtnKind Kind() const { return FKind; }
  void SetKind(TBitBtnKind v) { FKind = v; }
  void DescribeAccessible(access::Description& d) const override;

 private:
  TBitBtnKind FKind = bkCustom;
};

}  // namespace vcl
