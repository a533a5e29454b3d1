// The program's window.
#include "form/viewer.h"

#include <algorithm>

#include "form/loadform.h"
#include "form/render.h"
#include "form/thumbnail.h"
#include "vcl/base/keys.h"

using namespace vcl;

namespace {

// Shows form files as pages of a TOutBox, with a full picture of the current one and a strip of
// thumbnails. Open fills the per-page vectors, adds the pages and hooks the idle event; after that
// GoToPage renders the page asked for and AppIdle works through the missing thumbnails. Both go
// through RenderPage and MakeThumbnail, which record their outcome in FStates for the status line.
// Pages count from 1 and the vectors from 0, hence the page - 1 throughout.
constexpr auto kSlice = std::chrono::milliseconds(15);  // idle work between two looks at the queue
constexpr int kMargin = 8;                               // around the page's picture

std::shared_ptr<gfx::Bitmap> ToBitmap(gfx::Image image) {
  auto b = std::make_shared<gfx::Bitmap>();
  b->image = std::move(image);
  return b;
}

void SetPicture(TImage* image, std::shared_ptr<const gfx::Bitmap> bitmap) {
  TBitmap b;
  b.SetData(std::move(bitmap));
  image->Picture()->SetGraphic(&b);
}

gfx::Image FromFramebuffer(const gfx::Framebuffer& fb) {
  gfx::Image img;
  img.width = fb.width();
  img.height = fb.height();
  img.pixels = fb.pixels();
  return img;
}

}  // namespace

TFormViewer::TFormViewer(TComponent* AOwner) : TForm(AOwner) {
  SetCaption("outbox-form");
  SetBounds(80, 60, 900, 640);
  // Lets the form's key handler see keys before the focused control does, so paging works wherever
  // the focus is.
  SetKeyPreview(true);
  OnKeyDown = MakeEvent(this, &TFormViewer::KeyDownHandler);
  StatusBar = new TPanel(this);
  StatusBar->SetParent(this);
  StatusBar->SetHeight(21);
  StatusBar->SetAlign(alBottom);
  StatusBar->SetBevelOuter(bvLowered);
  StatusBar->SetCaption("");
  StatusLabel = new TLabel(StatusBar);
  StatusLabel->SetParent(StatusBar);
  StatusLabel->SetBounds(6, 4, 10, 13);
  OutBox = new TOutBox(this);
  OutBox->SetParent(this);
  OutBox->SetAlign(alClient);
  OutBox->SetPaginaLarghezza(kThumbWidth);
  OutBox->SetPaginaAltezza(kThumbHeight);
  OutBox->SetDimensione_Sx(kThumbWidth + 40);
  OutBox->OnChangePage = MakeEvent(this, &TFormViewer::ChangePage);
  // Owned by the form and only parented to the page box, so the scan of OutBox's components in
  // Open does not take it for a thumbnail.
  PageImage = new TImage(this);
  PageImage->SetParent(OutBox->PageBox());
  PageImage->SetAutoSize(true);
  PageImage->SetBounds(kMargin, kMargin, 1, 1);
}

TFormViewer::~TFormViewer() {
  // An idle call after destruction would reach a dead object. The event is cleared only while it
  // still points here, so a handler set by someone else stays.
  if (Application && Application->OnIdle.Data() == this) Application->OnIdle = nullptr;
}

void TFormViewer::Open(std::vector<formview::Input> inputs, formview::Ancestry* ancestry,
                       std::vector<std::string> problems) {
  FInputs = std::move(inputs);
  FAncestry = ancestry;
  FProblems = std::move(problems);
  FStates.assign(FInputs.size(), {});
  // One pale bitmap serves as the picture of every new page until its thumbnail is made.
  auto pale = ToBitmap([] {
    gfx::Image img;
    img.width = kThumbWidth;
    img.height = kThumbHeight;
    img.pixels.assign(static_cast<std::size_t>(kThumbWidth) * kThumbHeight, gfx::rgb(0xE8, 0xE8, 0xE8));
    return img;
  }());
  TPicture placeholder;
  {
    TBitmap b;
    b.SetData(pale);
    placeholder.SetGraphic(&b);
  }
  // Components added from here on belong to the new pages. Their images are collected in order, so
  // FThumbs[i] must be the image of page i + 1; this holds as long as AddPage creates one TImage a
  // page, owned by OutBox.
  const int before = OutBox->ComponentCount();
  FShowing = true;  // adding the first page makes it current: it is shown below, once
  for (std::size_t i = 0; i < FInputs.size(); ++i) OutBox->AddPage(&placeholder);
  FShowing = false;
  for (int i = before; i < OutBox->ComponentCount(); ++i)
    if (auto* img = dynamic_cast<TImage*>(OutBox->Components(i))) FThumbs.push_back(img);
  Application->OnIdle = MakeEvent(this, &TFormViewer::AppIdle);
  if (!FInputs.empty()) GoToPage(1);
  // Needed for an empty list, where GoToPage is not called and the status would stay blank.
  UpdateStatus();
}

void TFormViewer::GoToPage(int page) {
  if (page < 1 || page > PageCount()) return;
  if (OutBox->CurrentPage() != page) {
    // Changing the page in OutBox can raise OnChangePage; the flag keeps ChangePage from entering
    // GoToPage a second time.
    FShowing = true;
    OutBox->SetCurrentPage(page);
    FShowing = false;
  }
  // Tested after OutBox has been brought in line, so a page already shown is not loaded and
  // rendered again.
  if (page == FPage) return;
  FPage = page;
  std::shared_ptr<gfx::Bitmap> picture = RenderPage(page);
  if (picture) {
    SetPicture(PageImage, picture);
    PageImage->SetVisible(true);
  } else {
    // Hidden for a refused file, or the previous form's picture would stay under the new caption.
    PageImage->SetVisible(false);
  }
  // Uses the picture just rendered, which spares AppIdle from loading this form again. A null
  // picture gives the crossed-out thumbnail.
  if (!FStates[static_cast<std::size_t>(page - 1)].thumbnail) MakeThumbnail(page, picture.get());
  SetCaption("outbox-form - " + FInputs[static_cast<std::size_t>(page - 1)].label);
  UpdateStatus();
}

std::shared_ptr<gfx::Bitmap> TFormViewer::RenderPage(int page) {
  PageState& s = FStates[static_cast<std::size_t>(page - 1)];
  // A failure in loading or painting becomes a refusal of this page alone, and the other pages go
  // on. The loaded form is freed on leaving the block; only its pixels and counts remain.
  try {
    std::unique_ptr<formview::LoadedForm> f = formview::LoadForm(FInputs[static_cast<std::size_t>(page - 1)].path, *FAncestry);
    s.real = f->realComponents;
    s.placeholders = f->placeholders;
    s.unknown = f->lenient.UnknownPropertyCount();
    return ToBitmap(FromFramebuffer(formview::RenderForm(*f, 1)));
  } catch (const std::exception& e) {
    s.refused = true;
    s.why = e.what();
    return nullptr;
  }
}

// The thumbnail of a page from its picture, or the pale page crossed out for a refused file.
void TFormViewer::MakeThumbnail(int page, const gfx::Bitmap* picture) {
  PageState& s = FStates[static_cast<std::size_t>(page - 1)];
  gfx::Image thumb;
  const gfx::Color ground = ColorToRGB(clAppWorkSpace);
  if (picture) {
    // FitThumbnail reads a framebuffer, so the bitmap's pixels are copied into one of the same
    // size.
    gfx::Framebuffer fb(picture->image.width, picture->image.height);
    fb.pixels() = picture->image.pixels;
    thumb = formview::FitThumbnail(fb, kThumbWidth, kThumbHeight, ground);
  } else {
    thumb.width = kThumbWidth;
    thumb.height = kThumbHeight;
    thumb.pixels.assign(static_cast<std::size_t>(kThumbWidth) * kThumbHeight, gfx::rgb(0xE8, 0xE8, 0xE8));
    for (int x = 0; x < kThumbWidth; ++x) {
      // Maps columns 0 to 119 onto rows 0 to 89: column 60 gives 60 * 89 / 119 = 44, and the
      // mirrored stroke gets row 45.
      const int y = x * (kThumbHeight - 1) / (kThumbWidth - 1);
      thumb.pixels[static_cast<std::size_t>(y) * kThumbWidth + x] = gfx::rgb(0xFF, 0, 0);
      thumb.pixels[static_cast<std::size_t>(kThumbHeight - 1 - y) * kThumbWidth + x] = gfx::rgb(0xFF, 0, 0);
    }
  }
  SetPicture(FThumbs[static_cast<std::size_t>(page - 1)], ToBitmap(std::move(thumb)));
  // Set for crossed-out thumbnails too. Both callers test the flag first, so FThumbsDone rises
  // once a page and ends at PageCount.
  s.thumbnail = true;
  ++FThumbsDone;
}

void TFormViewer::ChangePage(TObject*, int page) {
  if (!FShowing) GoToPage(page);
}

void TFormViewer::KeyDownHandler(TObject*, std::uint16_t& Key, TShiftState) {
  int to = 0;
  switch (Key) {
    case VK_NEXT: case VK_DOWN: case VK_RIGHT: to = FPage + 1; break;
    case VK_PRIOR: case VK_UP: case VK_LEFT: to = FPage - 1; break;
    case VK_HOME: to = 1; break;
    case VK_END: to = PageCount(); break;
    // Other keys leave here with Key unchanged, so the focused control still gets them.
    default: return;
  }
  // Zero marks the key as used, so it goes no further.
  Key = 0;
  // At either end the page stays where it is. With no pages the upper bound is still 1, which
  // keeps the clamp's range valid, and GoToPage turns page 1 down.
  GoToPage(std::clamp(to, 1, std::max(1, PageCount())));
}

// Thumbnails in page order, for about one slice at a time.
void TFormViewer::AppIdle(TObject*, bool& Done) {
  const auto end = std::chrono::steady_clock::now() + kSlice;
  // The clock is read only between pages, so one slow form can run past the slice.
  while (FNextThumb <= PageCount() && std::chrono::steady_clock::now() < end) {
    const int page = FNextThumb++;
    // Already made by GoToPage when the user got to this page first.
    if (FStates[static_cast<std::size_t>(page - 1)].thumbnail) continue;
    std::shared_ptr<gfx::Bitmap> picture = RenderPage(page);
    MakeThumbnail(page, picture.get());
  }
  UpdateStatus();
  // False asks for another idle call while pages remain; true lets the application wait for
  // messages.
  Done = FNextThumb > PageCount();
}

void TFormViewer::UpdateStatus() {
  std::string s;
  if (FPage >= 1) {
    const PageState& p = FStates[static_cast<std::size_t>(FPage - 1)];
    s = "Form " + std::to_string(FPage) + " of " + std::to_string(PageCount()) + " \xE2\x80\x94 " +
        FInputs[static_cast<std::size_t>(FPage - 1)].label;
    if (p.refused)
      s += ": " + p.why;
    else
      s += "   " + std::to_string(p.real) + " real, " + std::to_string(p.placeholders) + " placeholders, " +
           std::to_string(p.unknown) + " unknown properties";
  } else {
    s = "No form file";
  }
  if (FThumbsDone < PageCount())
    s += "   Thumbnails " + std::to_string(FThumbsDone) + " / " + std::to_string(PageCount());
  if (!FProblems.empty()) s += "   Left out: " + FProblems.back();
  // AppIdle calls this after each slice; an unchanged text leaves the label alone.
  if (s == FStatus) return;
  FStatus = s;
  StatusLabel->SetCaption(s);
}
