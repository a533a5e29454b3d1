// The save dialog: the overwrite question.
#include <filesystem>
#include <system_error>

#include "vcl/dialogs.h"

namespace vcl {

bool TSaveDialog::Confirm() {
  if (!(Options() & OpenOption(ofOverwritePrompt))) return true;
  std::error_code ec;
  if (!std::filesystem::exists(FileName(), ec)) return true;
  return MessageDlg(FileName() + " already exists.\nDo you want to replace it?", mtWarning, mbYesNo) == mrYes;
}

}  // namespace vcl
