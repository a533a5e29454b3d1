#pragma once
// Labels and push buttons.
//   TCustomLabel, TLabel  text drawn on the parent, with alignment, word wrap and AutoSize
//   TButtonControl        the pressed state and keys of a push button
//   TButton               a windowed push button
#include <string>
#include <string_view>
#include <vector>

#include "vcl/controls.h"
// The accelerators and the caption drawing the controls share: TAccelText, ParseAccel,
// IsAccel, DrawAccelText, DrawButtonCaption, DrawDisabledText.
#include "vcl/controls/caption.h"
#include "vcl/extctrls.h"

namespace vcl {

enum TTextLayout : std::uint8_t { tlTop, tlCenter, tlBottom };

// Text on its parent's surface. With AutoSize (the default) it takes the size of its text
// whenever the caption or the font changes: the width of the widest line and the height of
// its lines, or, with WordWrap, its own width and the height of the wrapped lines.
class TCustomLabel : public TGraphicControl {
  VCL_CLASS(TCustomLabel)
 public:
  explicit TCustomLabel(TComponent* AOwner);

  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool v);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment v);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool v);
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout v);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool v);

  // The caption broken into the lines it is drawn in (at the given width when wrapping).
  std::vector<std::string> TextLines(int width) const;
  void Loaded() override;

  // With ShowAccelChar (the default) '&' marks the accelerator: Alt with it focuses
  // FocusControl.
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool v);
  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* c);
  bool DialogChar(char32_t ch) override;
  ~TCustomLabel() override;
  void DescribeAccessible(access::Description& d) const override;

 protected:
  void Paint() override;
  void TextChanged() override;
  void FontChanged() override;
  void ParentChanged() override;
  // Applies AutoSize; nothing while the control is being loaded.
  void AdjustBounds();

 private:
  TAlignment FAlignment = taLeftJustify;
  TTextLayout FLayout = tlTop;
  TWinControl* FFocusControl = nullptr;  // watched: null once that control is gone
  bool FAutoSize = true;
  bool FTransparent = false;
  bool FWordWrap = false;
  bool FShowAccelChar = true;
};

class TLabel : public TCustomLabel {
  VCL_CLASS(TLabel)
 public:
  explicit TLabel(TComponent* AOwner) : TCustomLabel(AOwner) {}
};

// A windowed control that is pressed and released like a button.
class TButtonControl : public TCustomControl {
  VCL_CLASS(TButtonControl)
 public:
  explicit TButtonControl(TComponent* AOwner);
  // Drawn down: held with the left button while the pointer is over it, or with Space while
  // it has the focus.
  bool Pressed() const { return FPress.Pressed() || FSpaceDown; }

  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  // Space pressed pushes it down, Space released clicks it.
  void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
  void KeyUp(std::uint16_t& Key, TShiftState Shift) override;
  bool TakesFocusOnClick() const override { return true; }
  void FocusChanged() override;
  // Alt with the caption's accelerator clicks it.
  bool DialogChar(char32_t ch) override;
  void DescribeAccessible(access::Description& d) const override;

 protected:
  void VisibleChanged() override;

 private:
  TButtonPress FPress;  // the left button went down on it and is still held
  bool FSpaceDown = false;
};

// A push button: the classic raised face with its caption centred, sunken while held.
class TButton : public TButtonControl {
  VCL_CLASS(TButton)
 public:
  explicit TButton(TComponent* AOwner);
  bool Default() const { return FDefault; }
  void SetDefault(bool v) { FDefault = v; }
  bool Cancel() const { return FCancel; }
  void SetCancel(bool v) { FCancel = v; }
  int ModalResult() const { return FModalResult; }
  void SetModalResult(int v) { FModalResult = v; }
  void DescribeAccessible(access::Description& d) const override;

 protected:
  void Paint() override;

 private:
  int FModalResult = 0;
  bool FDefault = false;
  bool FCancel = false;
};

}  // namespace vcl
