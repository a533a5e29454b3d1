#pragma once
// The clipboard, in the classic style: one object for the program, Clipboard(), whose text
// is the system's (the window backend's clipboard; CF_UNICODETEXT on Windows; on the headless
// backend a clipboard inside the process that scripts set with `clipboard "TEXT"`).
//
//   Clipboard()->SetAsText(edit->SelText());
//   if (Clipboard()->HasText()) edit->SetSelText(Clipboard()->AsText());
//
// Text is UTF-8. X also has the primary selection (what is selected now, pasted with the
// middle button): SelectionText and SetSelectionText reach it; elsewhere the program keeps it.
#include <string>

#include "vcl/classes.h"

namespace vcl {

class TClipboard : public TPersistent {
  VCL_CLASS(TClipboard)
 public:
  std::string AsText() const;
  void SetAsText(const std::string& text);
  bool HasText() const;  // the clipboard holds text (of any length but none)
  void Clear();          // the clipboard holds no text
  std::string SelectionText() const;
  void SetSelectionText(const std::string& text);
};

// The program's clipboard; it speaks to the application's backend, so it works once one is
// chosen (the first window, or SetBackend).
TClipboard* Clipboard();

}  // namespace vcl
