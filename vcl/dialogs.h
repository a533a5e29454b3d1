#pragma once
// Dialogs: message boxes of the classic look built from the toolkit's own forms and controls.
//   TMessageIcon   the 32 x 32 icon of a message kind, drawn by the toolkit (dialogs/messageicon.cpp)
//   TMessageForm   the form MessageDlg shows: icon, text sized to fit, a row of buttons
//                  (dialogs/messageform.cpp)
//   ShowMessage, MessageDlg, CreateMessageDialog   (dialogs/messagedlg.cpp)
//   TCommonDialog  a dialog component: no window of its own until Execute (dialogs/commondialog.cpp)
//   TOpenDialog    choosing files to open (dialogs/opendialog.cpp)
//   TSaveDialog    choosing a file to save to (dialogs/savedialog.cpp)
//   TInputQueryForm, InputBox, InputQuery   asking for a line of text (dialogs/inputquery.cpp)
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "vcl/forms.h"
#include "vcl/stdctrls.h"

namespace vcl {

class TFileDialogForm;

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
// without; Ctrl+C copies the dialog's text.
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
  // Ctrl+C (and Ctrl+Insert) copy the dialog as text: caption, message and buttons between
  // dashed lines.
  void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
  std::string AsText() const;

 private:
  void HelpClick(TObject*);
  std::string FMessage;
  TMsgDlgType FType;
  TMessageIcon* FIcon = nullptr;
  TLabel* FLabel = nullptr;
  TButton* FButtons[mbClose + 1] = {};
};

// ---- File dialogs ------------------------------------------------------------------------

// A component that shows a dialog when executed and keeps, for the designer, where it stands
// on its form (Left, Top, stored after the rest).
class TCommonDialog : public TComponent {
  VCL_CLASS(TCommonDialog)
 public:
  explicit TCommonDialog(TComponent* AOwner) : TComponent(AOwner) {}
  bool Ctl3D() const { return FCtl3D; }
  void SetCtl3D(bool v) { FCtl3D = v; }
  int HelpContext() const { return FHelpContext; }
  void SetHelpContext(int v) { FHelpContext = v; }
  int Left() const { return FLeft; }
  void SetLeft(int v) { FLeft = v; }
  int Top() const { return FTop; }
  void SetTop(int v) { FTop = v; }
  // Shows the dialog and waits; true when the user chose, false when cancelled.
  virtual bool Execute() = 0;
  TNotifyEvent OnShow, OnClose;

 private:
  int FHelpContext = 0;
  int FLeft = 0, FTop = 0;
  bool FCtl3D = true;
};

enum TOpenOption : std::uint8_t {
  ofReadOnly, ofOverwritePrompt, ofHideReadOnly, ofNoChangeDir, ofShowHelp, ofNoValidate, ofAllowMultiSelect,
  ofExtensionDifferent, ofPathMustExist, ofFileMustExist, ofCreatePrompt, ofShareAware, ofNoReadOnlyReturn,
  ofNoTestFileCreate, ofNoNetworkButton, ofNoLongNames, ofOldStyleDialog, ofNoDereferenceLinks,
  ofEnableIncludeNotify, ofEnableSizing, ofDontAddToRecent, ofForceShowHidden,
};
using TOpenOptions = std::uint32_t;  // bit k set: TOpenOption k
constexpr TOpenOptions OpenOption(TOpenOption o) { return 1u << o; }
constexpr TOpenOptions kDefaultOpenOptions = OpenOption(ofHideReadOnly) | OpenOption(ofEnableSizing);

// Choosing files to open. Filter is the classic "label|patterns|label|patterns" list;
// FilterIndex is 1-based. Execute asks, in this order: an answer queued for headless runs
// (QueueFileDialogAnswer, the script's file step); on a real display the system's chooser
// (the common dialog on Windows, the desktop portal's elsewhere), then the toolkit's own
// dialog (TFileDialogForm, vcl/dialogs/filedialogform.h); FileDialogMode changes that order.
// A headless run with no answer queued answers false. The names it takes are checked: each at most
// kMaxFileName bytes with no NUL, at most kMaxFiles of them, made absolute from InitialDir
// (else the current folder); DefaultExt is added to a name without an extension; with
// ofFileMustExist each must be an existing file; more than one only with ofAllowMultiSelect.
class TOpenDialog : public TCommonDialog {
  VCL_CLASS(TOpenDialog)
 public:
  static constexpr std::size_t kMaxFileName = 4096;
  static constexpr std::size_t kMaxFiles = 10000;
  explicit TOpenDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}
  const std::string& DefaultExt() const { return FDefaultExt; }
  void SetDefaultExt(const std::string& v) { FDefaultExt = v; }
  const std::string& FileName() const { return FFileName; }
  void SetFileName(const std::string& v) { FFileName = v; }
  const std::string& Filter() const { return FFilter; }
  void SetFilter(const std::string& v) { FFilter = v; }
  int FilterIndex() const { return FFilterIndex; }
  void SetFilterIndex(int v) { FFilterIndex = v; }
  const std::string& InitialDir() const { return FInitialDir; }
  void SetInitialDir(const std::string& v) { FInitialDir = v; }
  TOpenOptions Options() const { return FOptions; }
  void SetOptions(TOpenOptions v) { FOptions = v & ((1u << (ofForceShowHidden + 1)) - 1); }
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& v) { FTitle = v; }
  // The names chosen by the last Execute (one without ofAllowMultiSelect).
  TStrings* Files() { return &FFiles; }
  bool Execute() override;
  TNotifyEvent OnCanClose, OnChange, OnFolderChange, OnSelectionChange, OnTypeChange, OnIncludeItem;

  // The filter list as (label, patterns) pairs; a label without patterns is left out.
  std::vector<backend::FileChooserRequest::Filter> Filters() const;
  // Checks names from outside and completes them as Execute does; false with why set when
  // they cannot be taken.
  bool TakeNames(std::vector<std::string> names, std::string& why);
  // What Execute asks a chooser for.
  backend::FileChooserRequest Request() const;

 protected:
  virtual bool IsSave() const { return false; }
  // After the names are taken: false to refuse them (the save dialog's overwrite question).
  virtual bool Confirm() { return true; }
  // The toolkit's own dialog for a request (the picture dialogs add their preview).
  virtual TFileDialogForm* CreateFileDialogForm(const backend::FileChooserRequest& rq);

 private:
  std::string FDefaultExt, FFileName, FFilter, FInitialDir, FTitle;
  TStringList FFiles;
  TOpenOptions FOptions = kDefaultOpenOptions;
  int FFilterIndex = 1;
};

// Choosing a file to save to. With ofOverwritePrompt a name that exists is asked about
// ("... already exists. Do you want to replace it?"); No cancels.
class TSaveDialog : public TOpenDialog {
  VCL_CLASS(TSaveDialog)
 public:
  explicit TSaveDialog(TComponent* AOwner) : TOpenDialog(AOwner) {}

 protected:
  bool IsSave() const override { return true; }
  bool Confirm() override;
};

// Which file dialog Execute shows. Auto: on a real display the system's chooser, else ours;
// headless none. Own: ours, headless too (driven by injected events). System: the system's
// only. The first value comes from the environment: OUTBOX_FILE_DIALOG=own, =portal or
// =system; anything else is auto.
enum TFileDialogMode : std::uint8_t { fdmAuto, fdmOwn, fdmSystem };
TFileDialogMode FileDialogMode();
void SetFileDialogMode(TFileDialogMode m);
// Asks the desktop portal's file chooser (Linux, through a module opened on first use);
// false when no portal answers (no session bus, no such service, an error, a time-out).
bool PortalChooseFiles(const backend::FileChooserRequest& request, backend::FileChooserAnswer& answer);

// Answers for the next file dialogs on runs where nobody else can: the names, none to cancel.
// A dialog that refuses them reports why through FileDialogAnswerError and answers false.
void QueueFileDialogAnswer(std::vector<std::string> names);
std::size_t PendingFileDialogAnswers();
void ClearFileDialogAnswers();  // the answers and the error
const std::string& FileDialogAnswerError();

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

// ---- Input dialogs -----------------------------------------------------------------------

// A form asking for values: for each prompt a label and an edit below it holding the value
// given, OK (the default) and Cancel (Escape) centred below; as wide as the widest prompt,
// 270 pixels at least. A prompt whose first character is below a space asks for a secret: its
// edit shows stars and that character is left out. The first edit has the focus, its text
// selected.
class TInputQueryForm : public TForm {
  VCL_CLASS(TInputQueryForm)
 public:
  static constexpr std::size_t kMaxPrompts = 64;
  TInputQueryForm(TComponent* AOwner, const std::string& ACaption, const std::vector<std::string>& APrompts,
                  const std::vector<std::string>& AValues);
  TEdit* Edit(std::size_t i) const { return FEdits.at(i); }
  TLabel* Prompt(std::size_t i) const { return FPrompts.at(i); }
  TButton* OkButton() const { return FOk; }
  TButton* CancelButton() const { return FCancel; }
  std::vector<std::string> Values() const;
  void DescribeAccessible(access::Description& d) const override;

 private:
  std::vector<TLabel*> FPrompts;
  std::vector<TEdit*> FEdits;
  TButton* FOk = nullptr;
  TButton* FCancel = nullptr;
};

// Shows the input dialog modally; on OK the values take what was typed and the answer is true.
bool InputQuery(const std::string& ACaption, const std::string& APrompt, std::string& Value);
bool InputQuery(const std::string& ACaption, const std::vector<std::string>& APrompts, std::vector<std::string>& Values);
// The text typed, or ADefault when cancelled.
std::string InputBox(const std::string& ACaption, const std::string& APrompt, const std::string& ADefault);

}  // namespace vcl

// The colour, font, find and replace dialogs.
#include "vcl/dialogs/colordialog.h"
#include "vcl/dialogs/fontdialog.h"
#include "vcl/dialogs/finddialog.h"
