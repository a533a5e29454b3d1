/*
 * Runs OnShow, the message and OnClose in that order, and always returns false.
 */
#include "vcl/dialogs.h"

namespace vcl {

bool TPrinterSetupDialog::Execute() {
  if (OnShow.Assigned()) OnShow(this);
  MessageDlg("There is no printer to set up.", mtInformation, mbOKOnly, HelpContext());
  if (OnClose.Assigned()) OnClose(this);
  return false;
}

}  // namespace vcl
