// The find and replace dialog components: modeless, shown by Execute, hidden by CloseDialog.
#include <utility>

#include "vcl/dialogs.h"

namespace vcl {

// The form goes first, while the dialog its handlers name is whole.
TFindDialog::~TFindDialog() { delete std::exchange(FForm, nullptr); }

void TFindDialog::SetFindText(const std::string& v) {
  FFindText = v;
  if (FForm) FForm->FindEdit()->SetText(v);
}

void TReplaceDialog::SetReplaceText(const std::string& v) {
  FReplaceText = v;
  if (Form()) Form()->ReplaceEdit()->SetText(v);
}

bool TFindDialog::Showing() const { return FForm && FForm->Shown(); }

bool TFindDialog::Execute() {
  if (!FForm) FForm = new TFindDialogForm(this, IsReplace());
  if (!FForm->Shown()) {
    FForm->Fill();
    OnShow(this);
  }
  FForm->Show();
  if (FForm->FindEdit()->CanFocus()) FForm->FocusControl(FForm->FindEdit());
  return true;
}

void TFindDialog::CloseDialog() {
  if (FForm && FForm->Shown()) FForm->Close();
}

}  // namespace vcl
