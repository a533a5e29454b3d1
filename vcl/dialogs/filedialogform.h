#pragma once
// The toolkit's own file dialog, shown where the system has no chooser to offer.
//   TFileListBox     a folder's entries: a glyph, the name, the size or "Folder"; double-clicks
//   TFileDialogForm  the folder row, the list, the name and type rows, Open/Save and Cancel
#include <string>
#include <vector>

#include "vcl/dialogs.h"
#include "vcl/dialogs/filelisting.h"

namespace vcl {

class TFileListBox : public TListBox {
  VCL_CLASS(TFileListBox)
 public:
  explicit TFileListBox(TComponent* AOwner);
  // The entries, one for each item, in the items' order.
  const std::vector<filelist::Entry>& Entries() const { return FEntries; }
  // The entries of folder dir; sizes are read as rows are drawn.
  void SetEntries(const std::string& dir, std::vector<filelist::Entry> entries);
  // A second press of the left button on the same item soon after the first (within the
  // double-click time, 500 ms, and 4 pixels) runs OnDblClick after the press.
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

 protected:
  void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) override;

 private:
  std::string FDir;
  std::vector<filelist::Entry> FEntries;
  std::int64_t FLastPressAt = 0;
  TPoint FLastPress{-100, -100};
  int FLastIndex = -1;
};

// The dialog: "Look in" with the folder and its parents and an Up button, the folder's list
// (extended selection with ofAllowMultiSelect), the name edit, the type combo of the filters,
// Open (or Save) as the default button and Cancel. The name edit has the focus first.
//
// Open (Enter) takes, in this order: a folder selected in the focused list (entered); a text
// with '*' or '?' (the list's patterns until the type changes); a folder's name or path
// (entered); else the names, "quoted" when several, made absolute from the folder shown and
// given DefaultExt when they have no extension, then asked about as the options say
// (ofPathMustExist, ofFileMustExist, ofCreatePrompt, and for saving ofOverwritePrompt) through
// message dialogs. Backspace in the list and the Up button go to the parent folder; a double
// click enters a folder or takes a file. Names starting with '.' show only with
// ofForceShowHidden. A folder that cannot be read is said so and the one shown stays.
class TFileDialogForm : public TForm {
  VCL_CLASS(TFileDialogForm)
 public:
  TFileDialogForm(TComponent* AOwner, const backend::FileChooserRequest& request, TOpenOptions options);
  // Shows dir (false when it cannot be read; with report the user is told why).
  bool ChangeFolder(const std::string& dir, bool report);
  const std::string& Folder() const { return FFolder; }
  const filelist::Listing& Listing() const { return FListing; }
  // After mrOk: the names taken, absolute, and the filter in use (1-based).
  const std::vector<std::string>& Chosen() const { return FChosen; }
  int ChosenFilterIndex() const { return FTypeCombo->ItemIndex() + 1; }
  // The controls, for tests and accessibility.
  TComboBox* FolderCombo() const { return FFolderCombo; }
  TButton* UpButton() const { return FUp; }
  TFileListBox* FileList() const { return FList; }
  TEdit* NameEdit() const { return FNameEdit; }
  TComboBox* TypeCombo() const { return FTypeCombo; }
  TButton* OkButton() const { return FOk; }
  TButton* CancelButton() const { return FCancel; }
  // What Open does (also Enter, a double click on a file).
  void Accept();
  // The one file selected in the list, with its folder; empty when none or several are.
  std::string SelectedFile() const;
  void DescribeAccessible(access::Description& d) const override;
  // Another folder shown, another filter chosen, another selection in the list.
  TNotifyEvent OnFolderChange, OnTypeChange, OnSelectionChange;

 protected:
  // After the selection changed (OnSelectionChange runs after it).
  virtual void SelectionChanged() {}

 private:
  void NotifySelection();
  bool Has(TOpenOption o) const { return (FOptions & OpenOption(o)) != 0; }
  void Refill();  // the list again from the folder, the patterns, the hidden rule
  std::vector<std::string> Patterns() const;
  void ListClicked(TObject*);
  void ListDoubleClicked(TObject*);
  void ListKeyDown(TObject*, std::uint16_t& Key, TShiftState Shift);
  void GoUp();
  bool Check(std::vector<std::string>& paths);  // the options' questions; false to stay
  std::string Absolute(const std::string& name) const;
  backend::FileChooserRequest FRequest;
  TOpenOptions FOptions;
  std::string FFolder;
  std::vector<std::string> FMask;  // patterns typed in the name edit, until the type changes
  filelist::Listing FListing;
  std::vector<std::string> FChosen;
  TComboBox* FFolderCombo = nullptr;
  TButton* FUp = nullptr;
  TFileListBox* FList = nullptr;
  TLabel* FStatus = nullptr;
  TEdit* FNameEdit = nullptr;
  TComboBox* FTypeCombo = nullptr;
  TButton* FOk = nullptr;
  TButton* FCancel = nullptr;
};

}  // namespace vcl
