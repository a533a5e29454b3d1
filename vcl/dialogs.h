#pragma once
// Dialogs: message boxes of the classic look built from the toolkit's own forms and controls.
//   TMessageIcon   the 32 x 32 icon of a message kind, drawn by the toolkit (dialogs/messageicon.cpp)
//   TMessageForm   the form MessageDlg shows: icon, text sized to fit, a row of buttons
//                  (dialogs/messageform.cpp)
//   ShowMessage, MessageDlg, CreateMessageDialog   (dialogs/messagedlg.cpp)
#include <cstdint>
#include <string>

#include "vcl/forms.h"
#include "vcl/stdctrls.h"

namespace vcl {

enum TMsgDlgType : std::uint8_t { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn : std::uint8_t {
  mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose,
};
using TMsgDlgButtons = std::uint16_t;  // bit k set: TMsgDlgBtn k
constexpr TMsgDlgButtons MsgDlgButton(TMsgDlgBtn b) { return static_cast<TMsgDlgButtons>(1u << b); }
constexpr TMsgDlgButtons mbYesNo = MsgDlgButton(mbYes) | MsgDlgButton(mbNo);
constexpr TMsgDlgButtons mbYesNoCancel = mbYesNo | MsgDlgButton(mbCancel);
constexpr TMsgDlgButtons mbYesAllNoAllCancel =
    mbYesNo | MsgDlgButton(mbYesToAll) | MsgDlgButton(mbNoToAll) | MsgDlgButton(mbCancel);
constexpr TMsgDlgButtons mbOKCancel = MsgDlgButton(mbOK) | MsgDlgButton(mbCancel);
constexpr TMsgDlgButtons mbAbortRetryIgnore = MsgDlgButton(mbAbort) | MsgDlgButton(mbRetry) | MsgDlgButton(mbIgnore);
constexpr TMsgDlgButtons mbAbortIgnore = MsgDlgButton(mbAbort) | MsgDlgButton(mbIgnore);
constexpr TMsgDlgButtons mbOKOnly = MsgDlgButton(mbOK);

// The icon of a message kind (nothing for mtCustom), 32 x 32 pixels.
class TMessageIcon : public TGraphicControl {
  VCL_CLASS(TMessageIcon)
 public:
  explicit TMessageIcon(TComponent* AOwner);
  TMsgDlgType Kind() const { return FKind; }
  void SetKind(TMsgDlgType v);
  void DescribeAccessible(access::Description& d) const override;

 protected:
  void Paint() override;

 private:
  TMsgDlgType FKind = mtInformation;
};

// A message dialog: a fixed dialog frame, the kind's icon on the left, the text beside it
// wrapped at half the work area's width, the buttons centred below in the classic order.
// The OK (else Yes) button is the default one and has the focus; Cancel (else No, else OK)
// is the one Escape presses. A letter that is a button's accelerator presses it, with Alt or
// without.
class TMessageForm : public TForm {
  VCL_CLASS(TMessageForm)
 public:
  TMessageForm(TComponent* AOwner, const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons);
  const std::string& Message() const { return FMessage; }
  TMsgDlgType DlgType() const { return FType; }
  TMessageIcon* Icon() const { return FIcon; }
  TLabel* MessageLabel() const { return FLabel; }
  // The button of a kind, null when the dialog has none.
  TButton* ButtonOf(TMsgDlgBtn b) const { return FButtons[b]; }
  void DescribeAccessible(access::Description& d) const override;

  // The caption and the modal result of a button kind.
  static std::string ButtonCaption(TMsgDlgBtn b);
  static TModalResult ButtonResult(TMsgDlgBtn b);
  // The caption of a dialog kind (mtCustom: the application's title).
  static std::string TypeCaption(TMsgDlgType t);

  void KeyPress(char32_t& Key) override;

 private:
  void HelpClick(TObject*);
  std::string FMessage;
  TMsgDlgType FType;
  TMessageIcon* FIcon = nullptr;
  TLabel* FLabel = nullptr;
  TButton* FButtons[mbClose + 1] = {};
};

// The dialog, made and laid out but not shown; the caller shows it and frees it.
TMessageForm* CreateMessageDialog(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons);
// Shows the dialog modally, centred on the screen, and returns the result of the button
// pressed (mrCancel when it is closed otherwise). HelpCtx goes to the Help button's help event.
TModalResult MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx = 0);
// As MessageDlg, at X, Y on the screen (-1: centred on that axis).
TModalResult MessageDlgPos(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx, int X,
                           int Y);
// The text with an OK button, no icon, captioned with the application's title.
void ShowMessage(const std::string& Msg);

}  // namespace vcl
