// The open dialog: its request to the system's chooser, and the checks every name from
// outside passes before Files and FileName take it.
#include <filesystem>
#include <memory>
#include <system_error>

#include "vcl/dialogs.h"
#include "vcl/dialogs/filedialogform.h"

namespace vcl {

// Builds a chooser request from the dialog's properties, gets names from one of three sources and
// checks them before storing them. Execute drives it: a queued answer comes first, then the
// system's chooser, then the dialog's own form, as the mode allows. Whichever source answers,
// TakeNames has the last word on the names, and FFiles and FFileName change only when every name
// passes. A refusal's reason is reported only for queued answers.
bool TakeQueuedFileAnswer(std::vector<std::string>& names);  // dialogs/commondialog.cpp
void SetFileDialogAnswerError(const std::string& why);

// Reads FFilter as label and pattern pairs split by bars: "Text|*.txt|All|*" gives {Text, *.txt}
// and {All, *}. A last label with no bar after it is dropped, and so is a pair whose patterns are
// empty.
std::vector<backend::FileChooserRequest::Filter> TOpenDialog::Filters() const {
  std::vector<backend::FileChooserRequest::Filter> out;
  std::size_t at = 0;
  while (at <= FFilter.size() && !FFilter.empty()) {
    const std::size_t bar = FFilter.find('|', at);
    const std::string label = FFilter.substr(at, bar == std::string::npos ? std::string::npos : bar - at);
    if (bar == std::string::npos) break;
    const std::size_t next = FFilter.find('|', bar + 1);
    std::string patterns = FFilter.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1);
    if (!patterns.empty()) out.push_back({label, std::move(patterns)});
    if (next == std::string::npos) break;
    at = next + 1;
  }
  return out;
}

bool TOpenDialog::TakeNames(std::vector<std::string> names, std::string& why) {
  namespace fs = std::filesystem;
  // No names means a cancel, so why is left empty; Execute uses that to tell a cancel from a
  // refusal.
  if (names.empty()) {
    why.clear();
    return false;  // cancelled
  }
  if (names.size() > kMaxFiles) {
    why = "more than " + std::to_string(kMaxFiles) + " names";
    return false;
  }
  if (names.size() > 1 && !(FOptions & OpenOption(ofAllowMultiSelect))) {
    why = std::to_string(names.size()) + " names for a dialog that takes one (ofAllowMultiSelect is off)";
    return false;
  }
  std::error_code ec;
  // The error_code overload does not throw; if the current folder can't be read, base is empty and
  // relative names stay relative.
  const fs::path base = !FInitialDir.empty() ? fs::path(FInitialDir) : fs::current_path(ec);
  for (std::string& n : names) {
    if (n.empty() || n.size() > kMaxFileName || n.find('\0') != std::string::npos) {
      why = n.empty() ? "an empty name" : "a name longer than " + std::to_string(kMaxFileName) + " bytes or with a NUL";
      return false;
    }
    fs::path p(n);
    if (p.is_relative()) p = base / p;
    // With base /home/u and FDefaultExt "txt", "notes" becomes /home/u/notes.txt, while "notes.md"
    // keeps its own extension.
    if (!FDefaultExt.empty() && !p.has_extension()) p += "." + FDefaultExt;
    n = p.lexically_normal().string();
    // Measured again, because the base folder and the extension may have made the name longer than
    // the one checked above.
    if (n.size() > kMaxFileName) {
      why = "a name longer than " + std::to_string(kMaxFileName) + " bytes";
      return false;
    }
    // A folder fails this test too, and a file system error counts as not existing instead of
    // throwing.
    if ((FOptions & OpenOption(ofFileMustExist)) && !fs::is_regular_file(p, ec)) {
      why = "\"" + n + "\" is no file that exists (ofFileMustExist)";
      return false;
    }
  }
  // Reached only after the whole list has passed, so a refusal leaves the previous files in place.
  FFiles.Clear();
  for (const std::string& n : names) FFiles.Add(n);
  FFileName = names.front();
  return true;
}

backend::FileChooserRequest TOpenDialog::Request() const {
  backend::FileChooserRequest rq;
  rq.save = IsSave();
  rq.multiple = (FOptions & OpenOption(ofAllowMultiSelect)) != 0;
  rq.title = FTitle;
  rq.initialDir = FInitialDir;
  rq.fileName = FFileName;
  rq.defaultExt = FDefaultExt;
  rq.filters = Filters();
  rq.filterIndex = FFilterIndex;
  if (TCustomForm* f = TCustomForm::ActiveForm()) rq.owner = f->Window();
  if (rq.owner) rq.parentWindow = rq.owner->portalHandle();
  return rq;
}

TFileDialogForm* TOpenDialog::CreateFileDialogForm(const backend::FileChooserRequest& rq) {
  return new TFileDialogForm(Application, rq, FOptions);
}

bool TOpenDialog::Execute() {
  OnShow(this);
  std::vector<std::string> names;
  bool answered = TakeQueuedFileAnswer(names);
  const bool queued = answered;
  bool asked = false;  // our own dialog asked the options' questions already
  if (!answered && Application && Application->HasBackend()) {
    const TFileDialogMode mode = FileDialogMode();
    const bool real = !Application->Backend()->headless();
    const backend::FileChooserRequest rq = Request();
    if (mode != fdmOwn && real) {
      backend::FileChooserAnswer an;
      answered = Application->Backend()->chooseFiles(rq, an) || PortalChooseFiles(rq, an);
      if (answered) {
        names = std::move(an.files);
        if (!names.empty()) FFilterIndex = an.filterIndex;
      }
    }
    // In fdmAuto the own form is the fallback when neither system chooser answered; with a
    // headless backend only fdmOwn shows it.
    if (!answered && (mode == fdmOwn || (mode == fdmAuto && real))) {
      std::unique_ptr<TFileDialogForm> f(CreateFileDialogForm(rq));
      f->OnFolderChange = [this](TObject*) { OnFolderChange(this); };
      f->OnTypeChange = [this](TObject*) { OnTypeChange(this); };
      f->OnSelectionChange = [this](TObject*) { OnSelectionChange(this); };
      if (f->ShowModal() == mrOk) {
        names = f->Chosen();
        FFilterIndex = f->ChosenFilterIndex();
      }
      // Closing the form without mrOk still counts as answered: names stays empty and TakeNames
      // treats it as a cancel.
      answered = asked = true;
    }
  }
  std::string why;
  bool ok = answered && TakeNames(std::move(names), why);
  if (!ok && queued && !why.empty()) SetFileDialogAnswerError((IsSave() ? "save dialog: " : "open dialog: ") + why);
  if (ok && !asked) ok = Confirm();
  OnClose(this);
  return ok;
}

}  // namespace vcl
