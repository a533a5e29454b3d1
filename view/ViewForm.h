#pragma once
// The viewer's main form: a toolbar, the page browser with a thumbnail of every page in its
// strip and the current page at the chosen zoom in its page area, and a status line. The
// pages are rendered in idle time, a little at a time, so that the window answers at once.
// Everything the form shows is built from its description, the resource "TVIEWFORM".
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "outllook/outllook.h"
#include "vcl/buttons.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"
#include "view/document.h"
#include "view/page_image.h"
#include "view/renderer.h"

class TViewForm : public vcl::TForm {
  VCL_CLASS(TViewForm)
 public:
  // Filled by name as the description creates each control.
  TPageImage* PageImage = nullptr;
  TOutBox* OutBox1 = nullptr;
  vcl::TPanel* ToolBar = nullptr;
  vcl::TSpeedButton* PrevButton = nullptr;
  vcl::TSpeedButton* NextButton = nullptr;
  vcl::TSpeedButton* ArrangeButton = nullptr;
  vcl::TSpeedButton* ZoomOutButton = nullptr;
  vcl::TSpeedButton* ZoomInButton = nullptr;
  vcl::TSpeedButton* FitButton = nullptr;
  vcl::TLabel* ZoomLabel = nullptr;
  vcl::TPanel* StatusBar = nullptr;
  vcl::TLabel* StatusLabel = nullptr;

  // Handlers, bound by name from the description.
  void FormCreate(vcl::TObject* Sender);
  void FormResize(vcl::TObject* Sender);
  void FormKeyDown(vcl::TObject* Sender, std::uint16_t& Key, vcl::TShiftState Shift);
  void OutBox1ChangePage(vcl::TObject* Sender, int Pagina);
  void OutBox1Resize(vcl::TObject* Sender, int larg1, int largh2);
  void PrevButtonClick(vcl::TObject* Sender);
  void NextButtonClick(vcl::TObject* Sender);
  void ArrangeButtonClick(vcl::TObject* Sender);
  void ZoomOutButtonClick(vcl::TObject* Sender);
  void ZoomInButtonClick(vcl::TObject* Sender);
  void FitButtonClick(vcl::TObject* Sender);

  // Builds the form from the resource "TVIEWFORM".
  explicit TViewForm(vcl::TComponent* AOwner);
  ~TViewForm() override;

  // Worker threads that render (0: all in idle time on this thread, a page in bands); set
  // before SetDocument. DefaultRenderThreads() unless set.
  void SetRenderThreads(int threads) { FRenderThreads = threads; }
  int RenderThreads() const { return FRenderThreads; }

  // Shows doc, page 1 first; problems are the files left out while opening it, the last of
  // them named in the status line. Takes the application's idle time for rendering. Once
  // per form.
  void SetDocument(std::unique_ptr<view::Document> doc, std::vector<std::string> problems);

  // Navigation and zoom, as the toolbar and the keys reach them.
  void NextPage();
  void PrevPage();
  void FirstPage();
  void LastPage();
  void GoToPage(int page);
  void ZoomIn();
  void ZoomOut();
  void ZoomReset();
  void FitWidth();
  void SetZoom(double zoom);
  // Page Down/Up, Home/End and the arrows along the strip change the page; the other arrows
  // scroll the page area; Ctrl with Plus, Minus or 0 zooms. Returns whether the key was used.
  bool HandleKey(std::uint16_t key, vcl::TShiftState shift);

  int Page() const { return FPage; }
  double Zoom() const { return FZoom; }
  const std::string& StatusText() const { return FStatus; }
  const view::Document* Document() const { return FDoc.get(); }
  view::Renderer* Renderer() const { return FRenderer.get(); }
  // The thumbnail control of a page.
  vcl::TImage* Thumbnail(int page) const { return FThumbs.at(static_cast<std::size_t>(page - 1)); }
  bool ThumbnailVisible(int page) const;

  // The most rendering done between two messages. Pieces (a thumbnail, a band of a page) are
  // started while they are expected to fit; one piece alone may run past it.
  static constexpr std::chrono::milliseconds kSlice{15};
  static constexpr double kMinZoom = 0.25, kMaxZoom = 4.0;
  // Runs in the application's idle time: renders for up to kSlice and asks for more while
  // work remains.
  void AppIdle(vcl::TObject* Sender, bool& Done);
  // For tests: told of every piece of rendering done, in order.
  std::function<void(view::Renderer::Unit)> RenderObserver;

 private:
  std::shared_ptr<const gfx::Bitmap> MakePlaceholders(view::Size box);
  void ShowPage(int page);
  void ShowCurrentPicture();
  void PlacePage();
  vcl::TPoint PageInset() const;
  void ScrollPageArea(int dx, int dy);
  void ScrollThumbnailIntoView(int page);
  void ApplyStripSize();
  void Apply(const view::Renderer::Unit& u);
  void UpdateStatus();
  void UpdateZoomLabel();
  void ReportProblem(const std::string& line);
  void LeaveOut(int page);

  std::unique_ptr<view::Document> FDoc;
  std::unique_ptr<view::Renderer> FRenderer;
  std::vector<vcl::TImage*> FThumbs;
  std::shared_ptr<const gfx::Bitmap> FFailedThumb;
  std::shared_ptr<const gfx::Bitmap> FShownBitmap;  // the last page picture PageImage showed
  int FShownPage = 0;                               // and its page
  std::string FLastProblem;
  int FProblemCount = 0;
  std::string FStatus;
  double FShownZoom = 1.0;  // the zoom the current page is shown at, below FZoom past the page-picture limit
  int FPage = 0;
  double FZoom = 1.0;
  bool FLoading = false;
  int FRenderThreads = view::DefaultRenderThreads();
  std::chrono::steady_clock::duration FPieceEstimate{};
};

// The program's one main form; start-up stores it here.
extern TViewForm* ViewForm;

// Puts TViewForm, its fields and its handlers into the class registry (done by the constructor).
void RegisterTViewForm();
