// Builds a page browser in code on the installed toolkit, without a window, and checks that
// the first page added is current and that clicking the second thumbnail makes it current.
#include <cstdio>

#include "outllook/outllook.h"
#include "vcl/backend/headless/headless.h"
#include "vcl/forms.h"

int main() {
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
  std::printf("package check: two pages, page %d current after a click\n", box->CurrentPage());
  return 0;
}
