// The toolkit's own file dialog: its controls, its keys and clicks, and the questions the
// options ask before names are taken.
#include "vcl/dialogs/filedialogform.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "vcl/access.h"

namespace vcl {

namespace fs = std::filesystem;

namespace {

// Runs a complete open or save dialog: browsing folders, filtering the list, and turning typed or
// selected names into absolute paths. Every way of moving to a folder ends in ChangeFolder, which
// reads the folder and brings the combo, list and status line into step. Open, Enter and a double
// click on a file all end in Accept, which either moves on in the dialog or passes the names to
// Check and, once they are agreed to, stores them in FChosen and closes with mrOk. FFolder, FMask
// and the chosen type together decide what the list shows. List rows and entries share one index,
// which the click and drawing code depends on.
constexpr int kDoubleClickMs = 500, kDoubleClickSlop = 4;
constexpr int kSizeColumn = 84;  // the right column: a file's size, "Folder"

// Strips spaces but not tabs. Text of nothing but spaces gives an empty string; without that test
// substr would be handed npos and throw.
std::string Trimmed(const std::string& s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// A folder's name in the normal form: absolute, no "." or "..", no slash at the end but the root's.
std::string NormalFolder(const fs::path& p) {
  // The path is worked out from its text alone, without looking at the disk: "/a/../b/" becomes
  // "/b/", then "/b". The size test below keeps "/" from becoming empty.
  std::string s = p.lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

// The '&' letter in the caption moves the focus to the given control, so that control must exist
// before its label is made.
TLabel* RowLabel(TForm* f, const char* text, int x, int y, TWinControl* focus) {
  auto* l = new TLabel(f);
  l->SetCaption(text);
  l->SetParent(f);
  l->SetLeft(x);
  l->SetTop(y);
  l->SetFocusControl(focus);
  return l;
}

}  // namespace

// ---- The list -----------------------------------------------------------------------------

TFileListBox::TFileListBox(TComponent* AOwner) : TListBox(AOwner) {}

// The folder is kept because entries hold bare names and Size needs both parts. The entries are in
// place before the items are added, so a row drawn meanwhile finds its entry. Clearing FLastIndex
// keeps a press in the old folder from pairing with one on the same row of the new.
void TFileListBox::SetEntries(const std::string& dir, std::vector<filelist::Entry> entries) {
  FDir = dir;
  FEntries = std::move(entries);
  Items()->BeginUpdate();
  Items()->Clear();
  for (const filelist::Entry& e : FEntries) Items()->Add(e.name);
  Items()->EndUpdate();
  FLastIndex = -1;
}

void TFileListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Without a backend the time stays 0, and the row and distance alone decide what a double click
  // is.
  const std::int64_t now = Application && Application->HasBackend() ? Application->Backend()->nowMs() : 0;
  const int at = ItemAtPos(TPoint{X, Y});
  // Judged against the previous press before this one is recorded. The distance is checked
  // separately across and down, so 4 pixels both ways still counts.
  const bool twice = Button == mbLeft && at >= 0 && at == FLastIndex && now - FLastPressAt <= kDoubleClickMs &&
                     std::abs(X - FLastPress.X) <= kDoubleClickSlop && std::abs(Y - FLastPress.Y) <= kDoubleClickSlop;
  TListBox::MouseDown(Button, Shift, X, Y);
  if (twice) {
    // Forgetting the row first makes a third quick press start a new pair. The return matters as
    // well: the handler may have filled the list with another folder, and recording this row
    // afterwards would undo the reset in SetEntries.
    FLastIndex = -1;
    OnDblClick(this);
    return;
  }
  FLastIndex = Button == mbLeft ? at : -1;
  FLastPressAt = now;
  FLastPress = TPoint{X, Y};
}

void TFileListBox::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) {
  TCanvas& c = *Canvas();
  c.FillRect(Rect);
  if (Index < 0 || static_cast<std::size_t>(Index) >= FEntries.size()) return;
  filelist::Entry& e = FEntries[static_cast<std::size_t>(Index)];
  // Reads the size from disk the first time the row is drawn. The entry is a reference into
  // FEntries, so the result is kept for later draws.
  filelist::Size(FDir, e);
  const TColor text = c.Font()->Color();
  // The glyph, 14 x 11 at the left: a folder with its tab, or a page with a folded corner.
  const int gx = Rect.Left + 3, gy = Rect.Top + (Rect.Bottom - Rect.Top - 11) / 2;
  c.Pen()->SetColor(clBlack);
  if (e.folder) {
    c.Brush()->SetColor(static_cast<TColor>(0x0060D0F0));
    c.Rectangle(gx, gy + 2, gx + 14, gy + 11);
    c.Rectangle(gx, gy, gx + 6, gy + 3);
  } else {
    c.Brush()->SetColor(clWhite);
    c.Rectangle(gx + 2, gy, gx + 12, gy + 11);
    c.MoveTo(gx + 4, gy + 4);
    c.LineTo(gx + 10, gy + 4);
    c.MoveTo(gx + 4, gy + 7);
    c.LineTo(gx + 10, gy + 7);
  }
  // The glyph left a solid brush behind; clearing it lets the row's own background show behind the
  // text.
  c.Brush()->SetStyle(bsClear);
  c.Font()->SetColor(text);
  // In a row from 0 to 480 the size column starts at 396 and the name is cut at 392. In a very
  // narrow row the column start is held at 20, clear of the glyph.
  const int right = std::max(Rect.Left + 20, static_cast<int>(Rect.Right) - kSizeColumn);
  c.TextRect(TRect{Rect.Left + 20, Rect.Top, right - 4, Rect.Bottom}, Rect.Left + 20, Rect.Top, e.name);
  const std::string size = e.folder ? "Folder" : filelist::FormatSize(e.size);
  const int w = c.TextWidth(size);
  c.TextRect(TRect{right, Rect.Top, Rect.Right, Rect.Bottom}, Rect.Right - 4 - w, Rect.Top, size);
  (void)State;
}

// ---- The form -----------------------------------------------------------------------------

TFileDialogForm::TFileDialogForm(TComponent* AOwner, const backend::FileChooserRequest& request, TOpenOptions options)
    : TForm(AOwner), FRequest(request), FOptions(options) {
  SetBorderStyle(bsDialog);
  SetBorderIcons(1u << biSystemMenu);
  SetPosition(poScreenCenter);
  SetCaption(!request.title.empty() ? request.title : request.save ? "Save As" : "Open");

  FFolderCombo = new TComboBox(this);
  FFolderCombo->SetName("FolderCombo");
  FFolderCombo->SetStyle(csDropDownList);
  FFolderCombo->SetParent(this);
  FFolderCombo->SetBounds(84, 9, 322, 21);
  FFolderCombo->SetDropDownCount(16);
  // A folder that cannot be read leaves the old one shown, so the combo goes back to its last
  // item, which is the current folder.
  FFolderCombo->OnSelect = [this](TObject*) {
    const int i = FFolderCombo->ItemIndex();
    if (i >= 0 && !ChangeFolder(FFolderCombo->Items()->Get(i), true)) FFolderCombo->SetItemIndex(FFolderCombo->Items()->Count() - 1);
  };
  RowLabel(this, "Look &in:", 8, 13, FFolderCombo);
  FUp = new TButton(this);
  FUp->SetName("UpButton");
  FUp->SetCaption("&Up");
  FUp->SetParent(this);
  FUp->SetBounds(414, 8, 78, 23);
  FUp->OnClick = [this](TObject*) { GoUp(); };

  FList = new TFileListBox(this);
  FList->SetName("FileList");
  FList->SetParent(this);
  FList->SetBounds(8, 38, 484, 196);
  FList->SetMultiSelect(Has(ofAllowMultiSelect));
  FList->SetExtendedSelect(true);
  FList->OnClick = MakeEvent(this, &TFileDialogForm::ListClicked);
  FList->OnDblClick = MakeEvent(this, &TFileDialogForm::ListDoubleClicked);
  FList->OnKeyDown = MakeEvent(this, &TFileDialogForm::ListKeyDown);
  FStatus = new TLabel(this);
  FStatus->SetName("Status");
  FStatus->SetParent(this);
  FStatus->SetLeft(8);
  FStatus->SetTop(237);
  // The status may hold a system error text, where '&' has to appear as itself.
  FStatus->SetShowAccelChar(false);

  FNameEdit = new TEdit(this);
  FNameEdit->SetName("NameEdit");
  FNameEdit->SetParent(this);
  FNameEdit->SetBounds(96, 256, 310, 21);
  RowLabel(this, "File &name:", 8, 260, FNameEdit);
  FTypeCombo = new TComboBox(this);
  FTypeCombo->SetName("TypeCombo");
  FTypeCombo->SetStyle(csDropDownList);
  FTypeCombo->SetParent(this);
  FTypeCombo->SetBounds(96, 284, 310, 21);
  RowLabel(this, request.save ? "Save as &type:" : "Files of &type:", 8, 288, FTypeCombo);
  // Patterns indexes this list without checking for an empty one, so there must be at least one
  // filter.
  if (FRequest.filters.empty()) FRequest.filters.push_back({"All files", "*"});
  for (const auto& f : FRequest.filters) FTypeCombo->Items()->Add(f.label);
  // The request counts filters from 1. With three filters, 2 selects item 1, 0 selects item 0 and
  // 9 selects item 2.
  FTypeCombo->SetItemIndex(std::clamp(request.filterIndex - 1, 0, static_cast<int>(FRequest.filters.size()) - 1));
  // Typed patterns take precedence over the type, so they must be dropped before the list is read
  // again or the new type would have no effect.
  FTypeCombo->OnSelect = [this](TObject*) {
    FMask.clear();
    Refill();
    OnTypeChange(this);
  };

  FOk = new TButton(this);
  FOk->SetName("OkButton");
  FOk->SetCaption(request.save ? "&Save" : "&Open");
  FOk->SetDefault(true);
  FOk->SetParent(this);
  FOk->SetBounds(414, 255, 78, 23);
  FOk->OnClick = [this](TObject*) { Accept(); };
  FCancel = new TButton(this);
  FCancel->SetName("CancelButton");
  FCancel->SetCaption("Cancel");
  FCancel->SetCancel(true);
  FCancel->SetModalResult(mrCancel);
  FCancel->SetParent(this);
  FCancel->SetBounds(414, 283, 78, 23);
  SetClientSize(500, 316);

  // The folder first shown: the one asked for, else the suggested name's, else the current
  // one, else the root.
  fs::path name(request.fileName);
  // The filesystem calls that take ec report failure through it instead of throwing. If the
  // current folder cannot be found, its entry in the list is an empty string, which the loop
  // skips.
  std::error_code ec;
  std::vector<std::string> tries;
  if (!request.initialDir.empty()) tries.push_back(request.initialDir);
  if (name.is_absolute() && name.has_parent_path()) tries.push_back(name.parent_path().string());
  tries.push_back(fs::current_path(ec).string());
  tries.push_back("/");
  // ChangeFolder uses the combos, the list and the status label, so this has to follow their
  // creation. Failures stay quiet, as another folder is still to be tried. During construction an
  // override of SelectionChanged in a derived class is not reached, and the form's own events have
  // no handlers yet.
  for (const std::string& t : tries)
    if (!t.empty() && ChangeFolder(fs::absolute(t, ec).string(), false)) break;
  FNameEdit->SetText(name.filename().string());
  SetActiveControl(FNameEdit);
}

// Patterns typed in the name edit win over the chosen type. A combo without a selection counts as
// the first filter.
std::vector<std::string> TFileDialogForm::Patterns() const {
  if (!FMask.empty()) return FMask;
  const int i = std::max(0, FTypeCombo->ItemIndex());
  return filelist::SplitPatterns(FRequest.filters[static_cast<std::size_t>(i)].patterns);
}

// The folder is read into a local listing before any member changes, so on failure the dialog
// stays as it was. An error along with some entries still counts as success, and the status line
// tells of it.
bool TFileDialogForm::ChangeFolder(const std::string& dir, bool report) {
  const std::string folder = NormalFolder(fs::path(dir));
  filelist::Options opt;
  opt.showHidden = Has(ofForceShowHidden);
  opt.patterns = Patterns();
  filelist::Listing l = filelist::ListFolder(folder, opt);
  if (!l.error.empty() && l.entries.empty()) {
    if (report) MessageDlg(folder + "\nThe folder cannot be read: " + l.error + ".", mtError, mbOKOnly);
    return false;
  }
  FFolder = folder;
  FListing = std::move(l);
  FFolderCombo->Items()->BeginUpdate();
  FFolderCombo->Items()->Clear();
  for (const std::string& f : filelist::FolderChain(FFolder)) FFolderCombo->Items()->Add(f);
  FFolderCombo->Items()->EndUpdate();
  // FolderChain puts the folder itself last, after its parents, so the last item is the one to
  // select.
  FFolderCombo->SetItemIndex(FFolderCombo->Items()->Count() - 1);
  // The list gets its own copy of the entries, so the sizes read while drawing do not appear in
  // FListing.
  FList->SetEntries(FFolder, FListing.entries);
  FList->SetItemIndex(-1);
  FList->SetTopIndex(0);
  if (FListing.truncated)
    FStatus->SetCaption("Only the first " + std::to_string(FListing.entries.size()) + " entries are shown.");
  else if (!FListing.error.empty())
    FStatus->SetCaption("Reading stopped: " + FListing.error + ".");
  else
    FStatus->SetCaption("");
  // Handlers run once the folder, combo, list and status agree. The selection is reported too,
  // because the refill has cleared it.
  OnFolderChange(this);
  NotifySelection();
  return true;
}

void TFileDialogForm::NotifySelection() {
  SelectionChanged();
  OnSelectionChange(this);
}

// Goes through the rows until a folder or a second file turns up, and either gives an empty
// result. A folder selected along with one file therefore gives nothing.
std::string TFileDialogForm::SelectedFile() const {
  std::string found;
  for (int i = 0; i < FList->Count(); ++i) {
    if (!FList->Selected(i)) continue;
    const filelist::Entry& e = FList->Entries()[static_cast<std::size_t>(i)];
    if (e.folder || !found.empty()) return {};
    found = (fs::path(FFolder) / e.name).string();
  }
  return found;
}

// Goes the whole way through ChangeFolder, so the selection is lost and OnFolderChange runs
// although the folder is the same.
void TFileDialogForm::Refill() {
  const std::string keep = FFolder;
  ChangeFolder(keep, true);
}

void TFileDialogForm::GoUp() {
  const fs::path p(FFolder);
  // The root counts as its own parent, so the second test is what stops there.
  if (p.has_parent_path() && p.parent_path() != p) ChangeFolder(p.parent_path().string(), true);
}

void TFileDialogForm::ListClicked(TObject*) {
  NotifySelection();
  // The files selected go to the name edit, quoted when there are several.
  std::vector<std::string> names;
  for (int i = 0; i < FList->Count(); ++i)
    if (FList->Selected(i) && !FList->Entries()[static_cast<std::size_t>(i)].folder) names.push_back(FList->Entries()[static_cast<std::size_t>(i)].name);
  // With just folders selected, the name already in the edit is left alone.
  if (names.empty()) return;
  if (names.size() == 1) {
    FNameEdit->SetText(names.front());
    return;
  }
  std::string text;
  // Two files become "a.txt" "b.txt", the form SplitNames takes apart again in Accept.
  for (const std::string& n : names) text += (text.empty() ? "\"" : " \"") + n + "\"";
  FNameEdit->SetText(text);
}

void TFileDialogForm::ListDoubleClicked(TObject*) {
  const int i = FList->ItemIndex();
  if (i < 0) return;
  const filelist::Entry& e = FList->Entries()[static_cast<std::size_t>(i)];
  if (e.folder) {
    ChangeFolder((fs::path(FFolder) / e.name).string(), true);
    return;
  }
  // The name goes through the edit so that a double click meets the same checks as a typed name.
  FNameEdit->SetText(e.name);
  Accept();
}

void TFileDialogForm::ListKeyDown(TObject*, std::uint16_t& Key, TShiftState Shift) {
  if (Key == VK_BACK && !(Shift & (ssCtrl | ssAlt | ssShift))) {
    GoUp();
    Key = 0;
  }
}

std::string TFileDialogForm::Absolute(const std::string& name) const {
  fs::path p(name);
  if (p.is_relative()) p = fs::path(FFolder) / p;
  // In /home/docs, "../a.txt" becomes "/home/a.txt"; like NormalFolder, this works on the text and
  // follows no links.
  return p.lexically_normal().string();
}

void TFileDialogForm::Accept() {
  const std::string text = Trimmed(FNameEdit->Text());
  const int at = FList->ItemIndex();
  const bool listFocused = ActiveControl() == FList;
  // A selected folder is entered if the list has the focus or nothing is typed. Otherwise the
  // typed name wins, even with a folder still selected.
  if (at >= 0 && (listFocused || text.empty()) && FList->Entries()[static_cast<std::size_t>(at)].folder) {
    ChangeFolder((fs::path(FFolder) / FList->Entries()[static_cast<std::size_t>(at)].name).string(), true);
    return;
  }
  if (text.empty()) return;
  std::vector<std::string> names = Has(ofAllowMultiSelect) ? filelist::SplitNames(text) : std::vector<std::string>{text};
  // Text such as a bare pair of quotes splits into no names at all.
  if (names.empty()) return;
  if (names.size() == 1 && filelist::HasWildcard(names.front())) {
    // Patterns for the list, in the folder they name ("../docs/*.txt") or in this one.
    const fs::path typed(names.front());
    const std::string patterns = typed.filename().string();
    // The folder part is entered first, so if it cannot be read the patterns in use stay. Setting
    // FMask afterwards calls for a second reading, done by Refill.
    if (typed.has_parent_path() && !ChangeFolder(Absolute(typed.parent_path().string()), true)) return;
    FMask = filelist::SplitPatterns(patterns);
    Refill();
    FNameEdit->SetText(patterns);
    FNameEdit->SelectAll();
    return;
  }
  std::error_code ec;
  if (names.size() == 1 && fs::is_directory(Absolute(names.front()), ec)) {
    // The text is cleared after a successful move; on failure it stays so it can be corrected.
    if (ChangeFolder(Absolute(names.front()), true)) FNameEdit->SetText("");
    return;
  }
  std::vector<std::string> paths;
  for (const std::string& n : names) {
    fs::path p = Absolute(n);
    // With "txt" as the default, "report" becomes "report.txt" and "report.md" stays. A name like
    // ".profile" counts as having no extension and gets one too.
    if (!FRequest.defaultExt.empty() && !p.has_extension()) p += "." + FRequest.defaultExt;
    paths.push_back(p.string());
  }
  // FChosen is set after every question is answered, so a refusal keeps the dialog open and the
  // earlier value untouched.
  if (!Check(paths)) return;
  FChosen = std::move(paths);
  SetModalResult(mrOk);
}

// Takes the paths in order and stops at the first refusal; the next try asks about all of them
// again. A path that cannot be examined counts as missing, since the calls with ec return false on
// failure.
bool TFileDialogForm::Check(std::vector<std::string>& paths) {
  std::error_code ec;
  for (const std::string& p : paths) {
    const fs::path path(p);
    if ((Has(ofPathMustExist) || Has(ofFileMustExist) || FRequest.save) && !fs::is_directory(path.parent_path(), ec)) {
      MessageDlg(p + "\nThe path does not exist.\nCheck the path and try again.", mtWarning, mbOKOnly);
      return false;
    }
    // Accept enters a folder typed alone, so this catches one among several names or one whose
    // name arose from adding the default extension.
    if (fs::is_directory(path, ec)) {
      MessageDlg(p + "\nis a folder.", mtWarning, mbOKOnly);
      return false;
    }
    const bool exists = fs::exists(path, ec);
    if (!exists && !FRequest.save && Has(ofFileMustExist)) {
      MessageDlg(p + "\nFile not found.\nCheck the file name and try again.", mtWarning, mbOKOnly);
      return false;
    }
    // When opening with ofFileMustExist, a missing file has already been turned down above and
    // this question is not reached.
    if (!exists && Has(ofCreatePrompt) &&
        MessageDlg(p + "\nThis file does not exist.\nDo you want to create it?", mtConfirmation, mbYesNo) != mrYes)
      return false;
    if (exists && FRequest.save && Has(ofOverwritePrompt) &&
        MessageDlg(p + " already exists.\nDo you want to replace it?", mtWarning, mbYesNo) != mrYes)
      return false;
  }
  return true;
}

void TFileDialogForm::DescribeAccessible(access::Description& d) const {
  TForm::DescribeAccessible(d);
  d.role = access::Role::Dialog;
}

}  // namespace vcl
