// A form with a popup window over it, for the Wine test: the popup opens once the form shows,
// reaching 40 pixels below the form, and once more after it first closes; why each closing
// came is written to popup-probe.txt ("click outside", "escape", ...), one a line, and the
// second ends the program.
#include <string>

#include "vcl/base/files.h"
#include "vcl/forms.h"

int main() {
  using namespace vcl;
  TForm* form = nullptr;
  Application->CreateForm(form);
  form->SetCaption("PopupProbe");
  form->SetBounds(50, 50, 100, 100);
  form->SetClientSize(200, 120);
  auto* popup = new TCustomPopup(form);
  popup->SetCaption("PopupProbeList");
  popup->SetColor(clYellow);
  auto open = [form, popup] { popup->Popup(form, TRect{20, 100, 120, 160}); };
  std::string closings;
  popup->OnCloseUp = [popup, open, &closings](TObject*) {
    const char* names[] = {"program", "click outside", "escape", "focus lost", "owner gone"};
    closings += std::string(names[popup->CloseReason()]) + "\n";
    base::writeFileAtomic("popup-probe.txt", closings);
    if (closings.find('\n') == closings.size() - 1)
      Application->Post(open);
    else
      Application->Terminate();
  };
  form->OnShow = [open](TObject*) { Application->Post(open); };
  Application->Run();
}
