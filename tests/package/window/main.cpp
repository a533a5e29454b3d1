// Opens a real window on the installed package: the window backend module has to be found
// from where the package stands now, whatever prefix it was installed under. Says why when no
// window opens (a display that is named and cannot be used stops Show), and exits 1.
#include <cstdio>

#include "vcl/forms.h"

int main() try {
  auto* form = new vcl::TForm(vcl::Application);
  form->SetCaption("package window");
  form->SetClientSize(200, 100);
  vcl::Application->SetMainForm(form);
  form->Show();   // throws when a display is named and cannot be used
  vcl::Application->ProcessMessages();
  if (vcl::Application->Backend()->headless()) {
    std::fprintf(stderr, "window: no window: %s\n", vcl::Application->BackendNote().c_str());
    return 1;
  }
  std::printf("window: opened\n");
  return 0;
} catch (const vcl::Exception& e) {
  std::fprintf(stderr, "window: %s\n", e.what());
  return 1;
}
