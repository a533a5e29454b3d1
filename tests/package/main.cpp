// Builds a page browser in code on the installed toolkit, without a window, and checks that
// the first page added is current and that clicking the second thumbnail makes it current.
// Built with CMake it also reads a form description and a file embedded at build time.
#include <cstdio>
#include <string_view>

#include "outllook/outllook.h"
#include "vcl/backend/headless/headless.h"
#include "vcl/forms.h"
#include "vcl/version.h"
#ifdef PACKAGE_CHECK_RESOURCES
#include "vcl/resources.h"
#include "vcl/streaming/loader.h"

// The form from form.dfm (outbox_form_resource) and note.txt's bytes (outbox_embed).
static bool CheckResources() {
  auto note = vcl::FindResource("NOTE");
  if (!note || std::string_view(reinterpret_cast<const char*>(note->data()), note->size()) != "embedded bytes\n") {
    std::printf("the embedded file NOTE is missing or wrong\n");
    return false;
  }
  auto* form = new vcl::TForm(vcl::Application);
  vcl::ReadComponentResource(form, "CHECKFORM");
  if (form->Caption() != "Embedded" || form->ComponentCount() != 1 || form->ClientWidth() != 200) {
    std::printf("the embedded form reads as '%s' with %d components\n", form->Caption().c_str(), form->ComponentCount());
    return false;
  }
  delete form;
  return true;
}
#endif

int main() {
  static_assert(OUTBOX_VERSION_MAJOR >= 0 && OUTBOX_VERSION_MINOR >= 0 && OUTBOX_VERSION_PATCH >= 0);
#ifdef PACKAGE_CHECK_RESOURCES
  if (!CheckResources()) return 1;
#endif
  auto backend = std::make_unique<vcl::backend::HeadlessBackend>();
  vcl::backend::HeadlessBackend* events = backend.get();
  vcl::Application->SetBackend(std::move(backend));

  auto* form = new vcl::TForm(vcl::Application);
  form->SetClientSize(400, 300);
  auto* box = new TOutBox(form);
  box->SetParent(form);
  int reported = 0;
  box->OnChangePage = [&](vcl::TObject*, int page) { reported = page; };

  vcl::TPicture picture;
  picture.Bitmap()->SetSize(40, 60, 1);
  box->SetPaginaLarghezza(40);
  box->SetPaginaAltezza(60);
  box->AddPage(&picture);
  box->AddPage(&picture);
  form->Show();
  vcl::Application->ProcessMessages();
  if (box->CurrentPage() != 1 || reported != 1) {
    std::printf("after two pages: current %d, reported %d (expected 1)\n", box->CurrentPage(), reported);
    return 1;
  }

  // The second thumbnail stands below the first in the strip on the left.
  vcl::backend::Event e;
  e.window = form->Window()->id();
  e.x = 10 + 20;
  e.y = 10 + 60 + 10 + 30;
  for (auto t : {vcl::backend::EventType::MouseMove, vcl::backend::EventType::MouseDown,
                 vcl::backend::EventType::MouseUp}) {
    e.type = t;
    events->inject(e);
    vcl::Application->ProcessMessages();
  }
  if (box->CurrentPage() != 2) {
    std::printf("after clicking the second thumbnail: current %d (expected 2)\n", box->CurrentPage());
    return 1;
  }
  std::printf("package check %s: two pages, page %d current after a click\n", OUTBOX_VERSION_STRING,
              box->CurrentPage());
  return 0;
}
