// outbox-access-controls: the standard controls' form (controls_form.h) in a real window, for
// a screen reader's library to read and drive (atspi_controls.py).
//   outbox-access-controls [--scale N]
#include <cstdio>
#include <exception>

#include "controls_form.h"
#include "vcl/automation/program.h"

int main(int argc, char** argv) {
  vcl::program::Options opt;
  if (!vcl::program::ParseOptions("outbox-access-controls", argc, argv, {}, opt)) return 2;
  try {
    vcl::Application->SetRequestedScale(opt.scale);
    vcl::Application->Initialize();
    vcl::Application->SetTitle("Controls");
    auto* form = new testing_support::ControlsForm;
    vcl::Application->SetMainForm(form);
    form->Show();
    vcl::Application->Run();
    delete form;
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "outbox-access-controls: %s\n", e.what());
    return 1;
  }
}
