// The message functions: a message dialog made, shown modally, answered and freed.
#include <memory>

#include "vcl/dialogs.h"

namespace vcl {

TMessageForm* CreateMessageDialog(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons) {
  return new TMessageForm(Application, Msg, DlgType, Buttons);
}

TModalResult MessageDlgPos(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx, int X,
                           int Y) {
  std::unique_ptr<TMessageForm> f(CreateMessageDialog(Msg, DlgType, Buttons));
  f->SetHelpContext(HelpCtx);
  if (X >= 0 || Y >= 0) {
    // One axis given: the other is still centred, from the work area.
    f->SetPosition(poDesigned);
    const gfx::Rect work = Application->Backend()->workArea(nullptr);
    f->SetBounds(X >= 0 ? X : (work.left + work.right - f->Width()) / 2, Y >= 0 ? Y : (work.top + work.bottom - f->Height()) / 2,
                 f->Width(), f->Height());
  }
  return f->ShowModal();
}

TModalResult MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx) {
  return MessageDlgPos(Msg, DlgType, Buttons, HelpCtx, -1, -1);
}

void ShowMessage(const std::string& Msg) { MessageDlg(Msg, mtCustom, mbOKOnly, 0); }

}  // namespace vcl
