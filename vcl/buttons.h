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

// A push button that may carry a picture. A Kind other than bkCustom makes it a standard
// button: its caption (unless a caption is being loaded), its ModalResult, Default for OK and
// Yes, Cancel for Cancel and No, and a glyph of its own drawn left of the caption; Close
// closes its form when clicked. Changing Default, Cancel or ModalResult away from the kind's
// makes Kind read bkCustom again, so descriptions store those only for custom buttons and the
// caption only where it differs from the kind's.
class TBitBtn : public TButton {
  VCL_CLASS(TBitBtn)
 public:
  explicit TBitBtn(TComponent* AOwner) : TButton(AOwner) {}
  TBitBtnKind Kind() const;
  void SetKind(TBitBtnKind v);
  // The caption and the modal result a kind gives.
  static std::string KindCaption(TBitBtnKind k);
  static int KindModalResult(TBitBtnKind k);
  bool IsCustomCaption() const { return Kind() == bkCustom || Caption() != KindCaption(Kind()); }
  void Click() override;
  void DescribeAccessible(access::Description& d) const override;

 protected:
  void Paint() override;

 private:
  TBitBtnKind FKind = bkCustom;
};

}  // namespace vcl
