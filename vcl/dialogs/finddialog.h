#pragma once
// Finding and replacing text: the components (TFindDialog, TReplaceDialog) and the modeless
// dialog they show (TFindDialogForm). Included from vcl/dialogs.h.
#include <cstdint>
#include <string>

#include "vcl/dialogs.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"

namespace vcl {

enum TFindOption : std::uint8_t {
  frDown, frFindNext, frHideMatchCase, frHideWholeWord, frHideUpDown, frMatchCase, frDisableMatchCase,
  frDisableUpDown, frDisableWholeWord, frReplace, frReplaceAll, frWholeWord, frShowHelp,
};
using TFindOptions = std::uint16_t;  // bit k set: TFindOption k
constexpr TFindOptions FindOption(TFindOption o) { return static_cast<TFindOptions>(1u << o); }

class TFindDialog;

// The dialog: "Find what" (and for a replace dialog "Replace with"), Match whole word only,
// Match case, the direction Up or Down, and its buttons: Find Next (the default one), with a
// replace dialog Replace and Replace All, and Cancel (Escape), which closes it. It is
// modeless: the program's other forms go on taking input while it shows.
class TFindDialogForm : public TForm {
  VCL_CLASS(TFindDialogForm)
 public:
  TFindDialogForm(TFindDialog* dialog, bool replace);
  TEdit* FindEdit() const { return FFind; }
  TEdit* ReplaceEdit() const { return FReplace; }  // null in a find dialog
  TCheckBox* WholeWord() const { return FWhole; }
  TCheckBox* MatchCase() const { return FCase; }
  TRadioButton* Up() const { return FUp; }
  TRadioButton* Down() const { return FDown; }
  TGroupBox* Direction() const { return FDirection; }
  TButton* FindNextButton() const { return FFindNext; }
  TButton* ReplaceButton() const { return FReplaceBtn; }
  TButton* ReplaceAllButton() const { return FReplaceAll; }
  TButton* CancelButton() const { return FCancel; }
  // The fields and boxes from the dialog's FindText, ReplaceText and Options.
  void Fill();
  void DescribeAccessible(access::Description& d) const override;

 private:
  void Take(TFindOptions action);  // the fields and boxes into the dialog, with the action's flag
  void FindNextClick(TObject*);
  void ReplaceClick(TObject*);
  void ReplaceAllClick(TObject*);
  void CancelClick(TObject*);
  void FindChange(TObject*);
  void FormClose(TObject*, TCloseAction& action);
  TFindDialog* FDialog;
  TEdit* FFind = nullptr;
  TEdit* FReplace = nullptr;
  TCheckBox* FWhole = nullptr;
  TCheckBox* FCase = nullptr;
  TGroupBox* FDirection = nullptr;
  TRadioButton* FUp = nullptr;
  TRadioButton* FDown = nullptr;
  TButton* FFindNext = nullptr;
  TButton* FReplaceBtn = nullptr;
  TButton* FReplaceAll = nullptr;
  TButton* FCancel = nullptr;
};

// The find dialog component. Execute shows the dialog and returns at once (true); Find Next
// sets frFindNext in Options and runs OnFind; CloseDialog (or Cancel, or Escape) hides it.
class TFindDialog : public TCommonDialog {
  VCL_CLASS(TFindDialog)
 public:
  explicit TFindDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}
  ~TFindDialog() override;
  const std::string& FindText() const { return FFindText; }
  void SetFindText(const std::string& v);
  TFindOptions Options() const { return FOptions; }
  void SetOptions(TFindOptions v) { FOptions = v & 0x1FFF; }
  bool Execute() override;
  void CloseDialog();
  // The dialog while it exists (made by the first Execute), null before.
  TFindDialogForm* Form() const { return FForm; }
  bool Showing() const;
  TNotifyEvent OnFind;

 protected:
  virtual bool IsReplace() const { return false; }

 private:
  friend class TFindDialogForm;
  std::string FFindText;
  TFindOptions FOptions = FindOption(frDown);
  TFindDialogForm* FForm = nullptr;
};

// The replace dialog: Replace sets frReplace, Replace All frReplaceAll (each clearing the
// other and frFindNext), and runs OnReplace.
class TReplaceDialog : public TFindDialog {
  VCL_CLASS(TReplaceDialog)
 public:
  explicit TReplaceDialog(TComponent* AOwner) : TFindDialog(AOwner) {}
  const std::string& ReplaceText() const { return FReplaceText; }
  void SetReplaceText(const std::string& v);
  TNotifyEvent OnReplace;

 protected:
  bool IsReplace() const override { return true; }

 private:
  friend class TFindDialogForm;
  std::string FReplaceText;
};

}  // namespace vcl
