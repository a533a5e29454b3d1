#include "view/ViewForm.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "vcl/streaming/loader.h"
#include "vcl/streaming/registry.h"
#include "vcl/base/keys.h"
#include "vcl/base/scoped.h"

using namespace vcl;
using view::Renderer;

// The description's resource object, referenced so that linking keeps it.
extern "C" void outbox_resource_TVIEWFORM();

TViewForm* ViewForm = nullptr;

namespace {

constexpr double kZoomSteps[] = {0.25, 1.0 / 3, 0.5, 2.0 / 3, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};
constexpr int kThumbWidth = 100;
constexpr int kMargin = 10;           // the component's margin around thumbnails
constexpr int kBar = TControlScrollBar::kSize;
constexpr int kArrowStep = 40;        // pixels an arrow key scrolls the page area

std::shared_ptr<gfx::Bitmap> Filled(view::Size size, gfx::Color c) {
  auto b = std::make_shared<gfx::Bitmap>();
  b->image.width = size.width;
  b->image.height = size.height;
  b->image.pixels.assign(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height), c);
  return b;
}

void SetPicture(TImage* image, std::shared_ptr<const gfx::Bitmap> bitmap) {
  TBitmap b;
  b.SetData(std::move(bitmap));
  image->Picture()->SetGraphic(&b);  // shares the pixels
}

void SetPicture(TImage* image, std::shared_ptr<const view::PackedImage> packed) {
  const TPackedThumbnail t(std::move(packed));
  image->Picture()->SetGraphic(&t);  // shares the packed bytes
}

}  // namespace

void RegisterTViewForm() {
  RegisterClass<TViewForm, TForm>()
      .Field("PageImage", &TViewForm::PageImage)
      .Field("OutBox1", &TViewForm::OutBox1)
      .Field("ToolBar", &TViewForm::ToolBar)
      .Field("PrevButton", &TViewForm::PrevButton)
      .Field("NextButton", &TViewForm::NextButton)
      .Field("ArrangeButton", &TViewForm::ArrangeButton)
      .Field("ZoomOutButton", &TViewForm::ZoomOutButton)
      .Field("ZoomInButton", &TViewForm::ZoomInButton)
      .Field("FitButton", &TViewForm::FitButton)
      .Field("ZoomLabel", &TViewForm::ZoomLabel)
      .Field("StatusBar", &TViewForm::StatusBar)
      .Field("StatusLabel", &TViewForm::StatusLabel)
      .Method("FormCreate", &TViewForm::FormCreate)
      .Method("FormResize", &TViewForm::FormResize)
      .Method("FormKeyDown", &TViewForm::FormKeyDown)
      .Method("OutBox1ChangePage", &TViewForm::OutBox1ChangePage)
      .Method("OutBox1Resize", &TViewForm::OutBox1Resize)
      .Method("PrevButtonClick", &TViewForm::PrevButtonClick)
      .Method("NextButtonClick", &TViewForm::NextButtonClick)
      .Method("ArrangeButtonClick", &TViewForm::ArrangeButtonClick)
      .Method("ZoomOutButtonClick", &TViewForm::ZoomOutButtonClick)
      .Method("ZoomInButtonClick", &TViewForm::ZoomInButtonClick)
      .Method("FitButtonClick", &TViewForm::FitButtonClick);
}

TViewForm::TViewForm(TComponent* AOwner) : TForm(AOwner) {
  static const bool registered = (RegisterOutBox(), RegisterPageImage(), RegisterTViewForm(), true);
  (void)registered;
  outbox_resource_TVIEWFORM();
  ReadComponentResource(this, "TVIEWFORM");
}

TViewForm::~TViewForm() {
  if (Application && Application->OnIdle.Data() == this) Application->OnIdle = nullptr;
}

void TViewForm::FormCreate(TObject*) {
  PageImage->SetParent(OutBox1->PageBox());
  UpdateStatus();
}

// ---- The document ---------------------------------------------------------------------------
void TViewForm::SetDocument(std::unique_ptr<view::Document> doc, std::vector<std::string> problems) {
  if (FDoc) throw std::logic_error("TViewForm::SetDocument: the form has a document already");
  FDoc = std::move(doc);
  for (const std::string& p : problems) {
    FLastProblem = p;
    ++FProblemCount;
  }
  const int n = FDoc ? FDoc->PageCount() : 0;
  if (n == 0) {
    UpdateStatus();
    return;
  }
  // The thumbnail box takes the first page's shape, 100 pixels wide.
  view::Size box{kThumbWidth, 141};
  try {
    const view::Size first = FDoc->PageSize(1);
    box.height = std::clamp(static_cast<int>(std::lround(static_cast<double>(kThumbWidth) * first.height / first.width)), 30, 300);
  } catch (const std::exception&) {
    // An unreadable first page keeps the default shape; rendering reports it.
  }
  FRenderer = std::make_unique<view::Renderer>(*FDoc, box, ColorToRGB(clAppWorkSpace), FRenderThreads);
  OutBox1->SetPaginaLarghezza(box.width);
  OutBox1->SetPaginaAltezza(box.height);
  ApplyStripSize();

  TPicture placeholder;
  {
    TBitmap b;
    b.SetData(MakePlaceholders(box));
    placeholder.SetGraphic(&b);
  }
  FLoading = true;
  const int before = OutBox1->ComponentCount();
  for (int p = 1; p <= n; ++p) OutBox1->AddPage(&placeholder);
  // The component owns the thumbnails; those it made for these pages follow its other parts.
  FThumbs.clear();
  for (int i = before; i < OutBox1->ComponentCount(); ++i)
    if (auto* img = dynamic_cast<TImage*>(OutBox1->Components(i))) FThumbs.push_back(img);
  FLoading = false;
  SetCaption("outbox-view - " + FDoc->PageName(1));
  Application->OnIdle = MakeEvent(this, &TViewForm::AppIdle);
  ShowPage(1);
}

// The pale page every thumbnail shows until it is made (returned; one set of pixels shared by
// all), and the same page crossed out in red for a page that failed.
std::shared_ptr<const gfx::Bitmap> TViewForm::MakePlaceholders(view::Size box) {
  view::Size fit = box;
  try {
    fit = view::FitSize(FDoc->PageSize(1), box);
  } catch (const std::exception&) {
  }
  auto pale = std::make_shared<gfx::Bitmap>();
  pale->image = view::FitInto(Filled(fit, gfx::rgb(0xE8, 0xE8, 0xE8))->image, box, ColorToRGB(clAppWorkSpace));
  auto failed = std::make_shared<gfx::Bitmap>(*pale);
  for (int i = 0; i < box.height; ++i) {
    const int x = i * (box.width - 1) / std::max(1, box.height - 1);
    failed->image.pixels[static_cast<std::size_t>(i) * box.width + x] = gfx::rgb(0xFF, 0, 0);
    failed->image.pixels[static_cast<std::size_t>(i) * box.width + (box.width - 1 - x)] = gfx::rgb(0xFF, 0, 0);
  }
  FFailedThumb = failed;
  return pale;
}

// ---- Navigation -----------------------------------------------------------------------------
void TViewForm::NextPage() { GoToPage(FPage + 1); }
void TViewForm::PrevPage() { GoToPage(FPage - 1); }
void TViewForm::FirstPage() { GoToPage(1); }
void TViewForm::LastPage() { GoToPage(FDoc ? FDoc->PageCount() : 0); }

void TViewForm::GoToPage(int page) {
  if (!FRenderer || page < 1 || page > FDoc->PageCount() || page == FPage) return;
  ShowPage(page);
}

void TViewForm::ShowPage(int page) {
  FPage = page;
  FRenderer->SetCurrent(page);
  // The component reports the page back through OnChangePage; that report finds it shown.
  if (OutBox1->CurrentPage() != page) OutBox1->SetCurrentPage(page);
  OutBox1->PageBox()->HorzScrollBar()->SetPosition(0);
  OutBox1->PageBox()->VertScrollBar()->SetPosition(0);
  ShowCurrentPicture();
  ScrollThumbnailIntoView(page);
  UpdateZoomLabel();
}

// The current page when it is rendered, else a blank page of its size until it is.
void TViewForm::ShowCurrentPicture() {
  if (!FRenderer || FPage < 1) return;
  std::shared_ptr<const gfx::Bitmap> bmp = FRenderer->FullPage(FPage);
  if (!bmp) {
    view::Size s{1, 1};
    try {
      s = FRenderer->ZoomedSize(FPage);
    } catch (const std::exception&) {
    }
    // The same page at another zoom shows scaled until the new size is rendered.
    if (FShownBitmap && FShownPage == FPage)
      PageImage->SetPreview(FShownBitmap, s.width, s.height, FRenderer->Density());
    else
      PageImage->SetBlank(s.width, s.height, FRenderer->Density());
    PlacePage();
    return;
  }
  if (bmp == FShownBitmap && PageImage->Page() == bmp && PageImage->Density() == FRenderer->Density()) return;
  FShownBitmap = bmp;
  FShownPage = FPage;
  PageImage->SetPage(bmp, FRenderer->Density());
  PlacePage();
}

// The page area's left columns and top rows that the component's other parts cover: the
// divider stands over the edge of the page area beside the strip.
TPoint TViewForm::PageInset() const {
  const TScrollBox* box = OutBox1->PageBox();
  TPoint inset{0, 0};
  for (int i = 0; i < OutBox1->ControlCount(); ++i) {
    const TControl* c = OutBox1->Controls(i);
    if (c == box || !c->Visible()) continue;
    const int l = std::max(c->Left(), box->Left()), r = std::min(c->Left() + c->Width(), box->Left() + box->Width());
    const int t = std::max(c->Top(), box->Top()), b = std::min(c->Top() + c->Height(), box->Top() + box->Height());
    if (l >= r || t >= b) continue;
    if (l == box->Left() && b - t == box->Height()) inset.X = std::max(inset.X, r - box->Left());  // a left edge
    if (t == box->Top() && r - l == box->Width()) inset.Y = std::max(inset.Y, b - box->Top());    // a top edge
  }
  return inset;
}

// Centres the page in the part of the page area left clear on each axis where it fits; at the
// scrolled origin of that part where it does not.
void TViewForm::PlacePage() {
  TScrollBox* box = OutBox1->PageBox();
  const TPoint in = PageInset();
  const int cw = box->ClientWidth() - in.X, ch = box->ClientHeight() - in.Y;
  PageImage->SetLeft(in.X + (cw > PageImage->Width() ? (cw - PageImage->Width()) / 2 : -box->HorzScrollBar()->Position()));
  PageImage->SetTop(in.Y + (ch > PageImage->Height() ? (ch - PageImage->Height()) / 2 : -box->VertScrollBar()->Position()));
}

void TViewForm::ScrollThumbnailIntoView(int page) {
  if (OutBox1->Disposizione() == Nessuna || FThumbs.empty()) return;
  TImage* t = Thumbnail(page);
  auto* strip = dynamic_cast<TScrollBox*>(t->Parent());
  if (!strip) return;
  if (OutBox1->Disposizione() == Verticale) {
    TControlScrollBar* bar = strip->VertScrollBar();
    if (t->Top() < kMargin)
      bar->SetPosition(bar->Position() + t->Top() - kMargin);
    else if (t->Top() + t->Height() + kMargin > strip->ClientHeight())
      bar->SetPosition(bar->Position() + t->Top() + t->Height() + kMargin - strip->ClientHeight());
  } else {
    TControlScrollBar* bar = strip->HorzScrollBar();
    if (t->Left() < kMargin)
      bar->SetPosition(bar->Position() + t->Left() - kMargin);
    else if (t->Left() + t->Width() + kMargin > strip->ClientWidth())
      bar->SetPosition(bar->Position() + t->Left() + t->Width() + kMargin - strip->ClientWidth());
  }
}

bool TViewForm::ThumbnailVisible(int page) const {
  if (OutBox1->Disposizione() == Nessuna) return false;
  const TImage* t = Thumbnail(page);
  const TControl* strip = t->Parent();
  if (!strip || !strip->Visible()) return false;
  return t->Left() < strip->ClientWidth() && t->Left() + t->Width() > 0 && t->Top() < strip->ClientHeight() &&
         t->Top() + t->Height() > 0;
}

// A strip one thumbnail wide (tall), with room for the margins and a scroll bar.
void TViewForm::ApplyStripSize() {
  const int across = OutBox1->Disposizione() == Orizzontale ? OutBox1->PaginaAltezza() : OutBox1->PaginaLarghezza();
  OutBox1->SetDimensione_Sx(across + 2 * kMargin + kBar + 2);
}

// ---- Zoom -----------------------------------------------------------------------------------
void TViewForm::SetZoom(double zoom) {
  zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
  if (std::abs(zoom - FZoom) < 1e-9) return;
  FZoom = zoom;
  if (FRenderer) FRenderer->SetZoom(zoom);
  UpdateZoomLabel();
  if (!FRenderer) return;
  ShowCurrentPicture();
}

// The zoom the page is shown at: a page whose picture would pass the page-picture limit is
// shown smaller, and the label says how large, not the zoom asked for.
void TViewForm::UpdateZoomLabel() {
  FShownZoom = FZoom;
  if (FRenderer && FPage >= 1) {
    try {
      FShownZoom = FRenderer->ReachedZoom(FPage);
    } catch (const std::exception&) {
    }
  }
  char text[32];
  std::snprintf(text, sizeof text, "%d %%", static_cast<int>(std::lround(FShownZoom * 100)));
  ZoomLabel->SetCaption(text);
  UpdateStatus();
}

void TViewForm::ZoomIn() {
  for (double s : kZoomSteps)
    if (s > FZoom * 1.001) return SetZoom(s);
}

void TViewForm::ZoomOut() {
  for (auto it = std::rbegin(kZoomSteps); it != std::rend(kZoomSteps); ++it)
    if (*it < FZoom / 1.001) return SetZoom(*it);
}

void TViewForm::ZoomReset() { SetZoom(1.0); }

// The page's width fills the page area clear of the divider, leaving room for a vertical
// scroll bar.
void TViewForm::FitWidth() {
  if (!FRenderer || FPage < 1) return;
  try {
    const int w = FDoc->PageSize(FPage).width;
    SetZoom(static_cast<double>(OutBox1->PageBox()->Width() - kBar - PageInset().X) / w);
  } catch (const std::exception&) {
  }
}

// ---- Keys -----------------------------------------------------------------------------------
// The form sees every key first (KeyPreview): a key used here stops, so that the arrows never
// move the focus between the toolbar's controls, while Tab and the others go on as usual.
void TViewForm::FormKeyDown(TObject*, std::uint16_t& Key, TShiftState Shift) {
  if (HandleKey(Key, Shift)) Key = 0;
}

bool TViewForm::HandleKey(std::uint16_t key, TShiftState shift) {
  if (shift & ssAlt) return false;
  if (shift & ssCtrl) {
    switch (key) {
      case VK_OEM_PLUS:
      case VK_ADD:
        ZoomIn();
        return true;
      case VK_OEM_MINUS:
      case VK_SUBTRACT:
        ZoomOut();
        return true;
      case '0':
      case VK_NUMPAD0:
        ZoomReset();
        return true;
      default:
        return false;
    }
  }
  if (shift & ssShift) return false;
  const PDisposizione d = OutBox1->Disposizione();
  switch (key) {
    case VK_NEXT:
      NextPage();
      return true;
    case VK_PRIOR:
      PrevPage();
      return true;
    case VK_HOME:
      FirstPage();
      return true;
    case VK_END:
      LastPage();
      return true;
    case VK_DOWN:
    case VK_UP:
      if (d == Verticale) key == VK_DOWN ? NextPage() : PrevPage();
      else ScrollPageArea(0, key == VK_DOWN ? kArrowStep : -kArrowStep);
      return true;
    case VK_RIGHT:
    case VK_LEFT:
      if (d == Orizzontale) key == VK_RIGHT ? NextPage() : PrevPage();
      else ScrollPageArea(key == VK_RIGHT ? kArrowStep : -kArrowStep, 0);
      return true;
    default:
      return false;
  }
}

// The arrows across the strip (all four without one) scroll the page area.
void TViewForm::ScrollPageArea(int dx, int dy) {
  TScrollBox* box = OutBox1->PageBox();
  if (dx) box->HorzScrollBar()->SetPosition(box->HorzScrollBar()->Position() + dx);
  if (dy) box->VertScrollBar()->SetPosition(box->VertScrollBar()->Position() + dy);
}

// ---- Handlers -------------------------------------------------------------------------------
// Reported again on every repaint of the component: only a page not shown yet changes anything.
void TViewForm::OutBox1ChangePage(TObject*, int Pagina) {
  if (FLoading || !FRenderer || Pagina == FPage) return;
  GoToPage(Pagina);
}

void TViewForm::FormResize(TObject*) {
  if (!PageImage || !OutBox1) return;
  // Pending repaints lay the component out; only then are the page area's sizes current.
  Application->ProcessMessages();
  PlacePage();
}

void TViewForm::OutBox1Resize(TObject* Sender, int, int) { FormResize(Sender); }
void TViewForm::PrevButtonClick(TObject*) { PrevPage(); }
void TViewForm::NextButtonClick(TObject*) { NextPage(); }
void TViewForm::ZoomOutButtonClick(TObject*) { ZoomOut(); }
void TViewForm::ZoomInButtonClick(TObject*) { ZoomIn(); }
void TViewForm::FitButtonClick(TObject*) { FitWidth(); }

// Strip on the left, then on top, then none, then on the left again.
void TViewForm::ArrangeButtonClick(TObject*) {
  switch (OutBox1->Disposizione()) {
    case Verticale:
      OutBox1->SetDisposizione(Orizzontale);
      break;
    case Orizzontale:
      OutBox1->SetDisposizione(Nessuna);
      break;
    default:
      OutBox1->SetDisposizione(Verticale);
      break;
  }
  if (OutBox1->Disposizione() != Nessuna) ApplyStripSize();
}

// ---- Idle-time rendering --------------------------------------------------------------------
void TViewForm::AppIdle(TObject*, bool& Done) {
  if (!FRenderer) return;
  // Full pages are made for the window's device scale, known once it shows.
  if (FRenderer->Density() != Scale()) {
    FRenderer->SetDensity(Scale());
    ShowCurrentPicture();
    UpdateZoomLabel();
  }
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now(), end = start + kSlice;
  const auto visible = [this](int p) { return ThumbnailVisible(p); };
  // A piece is started only when it is expected to end within the slice (the first always
  // is): the estimate is the longest recent piece, fading slowly.
  for (auto now = start; now == start || now + FPieceEstimate <= end;) {
    const Renderer::Unit u = FRenderer->Step(visible, end);
    if (u.kind == Renderer::Kind::None || u.kind == Renderer::Kind::Pending) break;
    Apply(u);
    const auto after = Clock::now();
    FPieceEstimate = std::max<Clock::duration>(after - now, FPieceEstimate * 7 / 8);
    now = after;
  }
  UpdateStatus();
  Done = !FRenderer->Busy();
}

void TViewForm::Apply(const Renderer::Unit& u) {
  switch (u.kind) {
    case Renderer::Kind::Thumbnail:
      SetPicture(Thumbnail(u.page), FRenderer->Thumbnail(u.page));
      break;
    case Renderer::Kind::Page:
      // The page may have given its thumbnail as well.
      if (const auto& t = FRenderer->Thumbnail(u.page)) {
        const auto* shown = dynamic_cast<const TPackedThumbnail*>(Thumbnail(u.page)->Picture()->Graphic());
        if (!shown || shown->Packed() != t) SetPicture(Thumbnail(u.page), t);
      }
      if (u.page == FPage) ShowCurrentPicture();
      break;
    case Renderer::Kind::Failure:
      for (const std::string& p : FRenderer->TakeProblems()) ReportProblem(p);
      // A picture file whose data is bad is left out, as the files that cannot be opened are;
      // a page of a PDF keeps its place, crossed out.
      if (FDoc->Picture(u.page))
        LeaveOut(u.page);
      else
        SetPicture(Thumbnail(u.page), FFailedThumb);
      break;
    default:
      break;
  }
  if (RenderObserver) RenderObserver(u);
}

void TViewForm::LeaveOut(int page) {
  const int shown = page < FPage ? FPage - 1 : FPage;
  {
    // The component makes its last page current as it removes one: the viewer says which.
    vcl::base::ScopedChange loading(FLoading, true);
    OutBox1->RemovePage(page);
  }
  FThumbs.erase(FThumbs.begin() + (page - 1));
  FDoc->Remove(page);
  FRenderer->RemovePage(page);
  FShownBitmap.reset();
  FPage = 0;
  if (FDoc->PageCount() == 0) {
    FRenderer->SetCurrent(0);
    PageImage->SetPage(nullptr, FRenderer->Density());
    PageImage->SetBounds(0, 0, 1, 1);
    SetCaption("outbox-view");
    UpdateStatus();
    return;
  }
  ShowPage(std::clamp(shown, 1, FDoc->PageCount()));
}

void TViewForm::ReportProblem(const std::string& line) {
  std::fprintf(stderr, "outbox-view: %s\n", line.c_str());
  FLastProblem = line;
  ++FProblemCount;
}

void TViewForm::UpdateStatus() {
  std::string s;
  if (FPage > 0)
    s = "Page " + std::to_string(FPage) + " of " + std::to_string(FDoc->PageCount()) + " \xE2\x80\x94 " + FDoc->PageName(FPage);
  else
    s = "No pages";
  if (FPage > 0 && FShownZoom < FZoom)
    s += "   Shown at " + std::to_string(static_cast<int>(std::lround(FShownZoom * 100))) + " %, the largest picture of this page";
  if (FRenderer && FRenderer->ThumbnailsDone() < FDoc->PageCount())
    s += "   Rendering thumbnails " + std::to_string(FRenderer->ThumbnailsDone()) + " / " + std::to_string(FDoc->PageCount());
  if (FProblemCount > 0) {
    s += "   Skipped " + FLastProblem;
    if (FProblemCount > 1) s += " (and " + std::to_string(FProblemCount - 1) + " more)";
  }
  if (s == FStatus) return;
  FStatus = s;
  if (StatusLabel) StatusLabel->SetCaption(s);
}
