/*
 * Fills a TOutBox with one page per picture, taken from files or drawn in code, and gives each
 * page a content panel of its own. The constructor registers the class and reads the form's
 * description, and FormCreate then builds the pages and panels in step. FContent ties the two
 * together: BoxChangePage uses the page number to find the panel to raise, so pages and panels
 * must keep the same order and count.
 */
#include "PagesForm.h"

#include <cstdio>

#include "vcl/streaming/loader.h"
#include "vcl/streaming/registry.h"

std::vector<std::string> TPagesForm::PictureFiles;

namespace {

constexpr int kDrawnPages = 60;

// A page picture drawn in code: a coloured sheet with a band whose height grows with the number.
void DrawPage(vcl::TBitmap* bmp, int number) {
  bmp->SetSize(60, 80);
  // The subtraction keeps the sheet grey, from 0xE0 down to 0x80 a channel (number % 7 is at most
  // 6), so no channel borrows from its neighbour.
  const vcl::TColor sheet = static_cast<vcl::TColor>(0xE0E0E0 - (number % 7) * 0x101010);
  // The band is 8 to 71 high and wraps: page 1 gets 15, page 9 gets 71, page 10 gets 14.
  const int band = 8 + (number * 7) % 64;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 60; ++x) {
      const bool edge = x == 0 || y == 0 || x == 59 || y == 79;
      bmp->SetPixel(x, y, edge ? vcl::clBlack : (y > 80 - band ? vcl::clNavy : sheet));
    }
}

}  // namespace

TPagesForm::TPagesForm(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {
  // Runs once, at the first construction; it must come before the description is read, which binds
  // fields and handlers by these names.
  static const bool registered = [] {
    RegisterOutBox();
    vcl::RegisterClass<TPagesForm, vcl::TForm>()
        .Field(VCL_MEMBER(TPagesForm, Toolbar))
        .Field(VCL_MEMBER(TPagesForm, ArrangeButton))
        .Field(VCL_MEMBER(TPagesForm, StatusLabel))
        .Field(VCL_MEMBER(TPagesForm, Box))
        .Method(VCL_MEMBER(TPagesForm, FormCreate))
        .Method(VCL_MEMBER(TPagesForm, ArrangeButtonClick))
        .Method(VCL_MEMBER(TPagesForm, BoxChangePage));
    return true;
  }();
  (void)registered;
  vcl::ReadComponentResource(this, "PAGESFORM");
}

// One page per picture, each with a content panel of its own in the page area.
void TPagesForm::FormCreate(vcl::TObject*) {
  const int count = PictureFiles.empty() ? kDrawnPages : static_cast<int>(PictureFiles.size());
  for (int i = 0; i < count; ++i) {
    vcl::TPicture picture;
    if (PictureFiles.empty()) {
      DrawPage(picture.Bitmap(), i + 1);
    } else {
      try {
        picture.LoadFromFile(PictureFiles[i]);
      } catch (const std::exception& e) {
        // A file that fails to load still gets a page, so later pages keep their numbers.
        std::fprintf(stderr, "pages: %s\n", e.what());
        DrawPage(picture.Bitmap(), i + 1);
      }
    }
    auto* content = new vcl::TPanel(this);
    content->SetParent(Box->PageBox());
    content->SetBounds(10, 10, 300, 200);
    content->SetCaption("Content of page " + std::to_string(i + 1));
    // Stored before AddPage, so a page change raised while adding finds its panel.
    FContent.push_back(content);
    Box->AddPage(&picture);  // the first page becomes current
  }
}

// Left, top, hidden, and back to the left.
void TPagesForm::ArrangeButtonClick(vcl::TObject*) {
  switch (Box->Disposizione()) {
    case Verticale: Box->SetDisposizione(Orizzontale); break;
    case Orizzontale: Box->SetDisposizione(Nessuna); break;
    default: Box->SetDisposizione(Verticale); break;
  }
}

void TPagesForm::BoxChangePage(vcl::TObject*, int Page) {
  // Pages count from 1 and FContent from 0; a number without a panel, such as 0, changes nothing.
  if (Page < 1 || Page > static_cast<int>(FContent.size())) return;
  FContent[Page - 1]->BringToFront();
  StatusLabel->SetCaption("Page " + std::to_string(Page) + " of " + std::to_string(FContent.size()));
}
