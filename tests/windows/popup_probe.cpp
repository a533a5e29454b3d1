// A form with a popup window over it, for the Wine test: the popup opens once the form shows,
// reaching 40 pixels below the form; when it closes, why is written to popup-probe.txt
// ("click outside", "escape", ...) and the program ends.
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
  popup->OnCloseUp = [popup](TObject*) {
    const char* names[] = {"program", "click outside", "escape", "focus lost", "owner gone"};
    base::writeFileAtomic("popup-probe.txt", std::string(names[popup->CloseReason()]) + "\n");
    Application->Terminate();
  };
  form->OnShow = [form, popup](TObject*) {
    Application->Post([form, popup] { popup->Popup(form, TRect{20, 100, 120, 160}); });
  };
  Application->Run();
}
