// pages: browses many pages in a TOutBox.
//   pages [PICTURE...]   one page per picture file; without any, 60 pages drawn in code
// OUTBOX_HEADLESS=1 runs it without a window.
#include <cstdio>
#include <exception>

#include "PagesForm.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) TPagesForm::PictureFiles.push_back(argv[i]);
  try {
    TPagesForm* form = nullptr;
    vcl::Application->Initialize();
    vcl::Application->CreateForm(form);
    vcl::Application->Run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pages: %s\n", e.what());
    return 1;
  }
  return 0;
}
