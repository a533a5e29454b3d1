// The viewer's form on the headless backend, driven through the real message loop: page
// count and order, thumbnails against the pages scaled down, navigation, zoom, the order of
// idle-time rendering and its progress text, bad files among good ones, and a 1 000-page PDF.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "docgen.h"
#include "headless.h"
#include "view/ViewForm.h"
#include "vcl/base/files.h"
#include "vcl/base/keys.h"
#include "vcl/automation/script.h"

#ifndef OUTBOX_TEST_OUT
#define OUTBOX_TEST_OUT "."
#endif

using namespace vcl;
using testing_support::HeadlessSession;
using view::Renderer;
namespace fs = std::filesystem;

namespace {

class Viewer : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(OUTBOX_TEST_OUT) / "view" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    delete form;
    form = nullptr;
    ViewForm = nullptr;
  }
  std::string File(const std::string& name) const { return (dir / name).string(); }

  // Opens args into a new form, shown and painted once (no idle time yet).
  void Open(const std::vector<std::string>& args, int scale = 0) {
    auto doc = std::make_unique<view::Document>();
    problems.clear();
    doc->Open(args, problems);
    Application->CreateForm(form);
    form->RenderObserver = [this](Renderer::Unit u) { units.push_back(u); };
    form->SetRenderThreads(threads);
    form->SetDocument(std::move(doc), problems);
    if (scale) form->SetScale(scale);
    form->Show();
    s.pump();
  }
  // The message loop until the program has nothing left to do, idle work included.
  void Settle() {
    while (Application->HandleMessage(false)) {
    }
  }
  // A script's key step: pressed and released through the form's key dispatch, then settled.
  void Press(const std::string& key) { script::Run(form, script::Parse("key " + key)); }
  // One turn of the loop that runs idle time: messages first, then one slice.
  void Turn() { Application->HandleMessage(false); }

  // The framebuffer's pixels under a control, as an image.
  gfx::Image Shown(const TControl* c) const {
    const TPoint o = c->Parent()->ClientToForm(TPoint{c->Left(), c->Top()});
    gfx::Image img;
    img.width = c->Width();
    img.height = c->Height();
    for (int y = 0; y < c->Height(); ++y)
      for (int x = 0; x < c->Width(); ++x) img.pixels.push_back(form->Framebuffer().pixel(o.X + x, o.Y + y) | 0xFF000000u);
    return img;
  }
  // The colour in the middle of a page's square, in a picture of the whole page.
  static gfx::Color SquareColour(const gfx::Image& page) {
    return page.pixel(static_cast<int>((docgen::kSquareX + docgen::kSquareSize / 2) * page.width),
                      static_cast<int>((docgen::kSquareY + docgen::kSquareSize / 2) * page.height)) |
           0xFF000000u;
  }
  // Colours within a few steps of each other on every channel.
  static bool Near(gfx::Color a, gfx::Color b, int tolerance = 6) {
    return std::abs(gfx::redOf(a) - gfx::redOf(b)) <= tolerance && std::abs(gfx::greenOf(a) - gfx::greenOf(b)) <= tolerance &&
           std::abs(gfx::blueOf(a) - gfx::blueOf(b)) <= tolerance;
  }
  int Pages() const { return form->Document()->PageCount(); }
  // The thumbnails the component holds.
  int ThumbnailControls() const {
    int n = 0;
    for (int i = 0; i < form->OutBox1->ComponentCount(); ++i) n += dynamic_cast<TImage*>(form->OutBox1->Components(i)) != nullptr;
    return n;
  }
  TPoint Middle(const TControl* c) const {
    return c->Parent()->ClientToForm(TPoint{c->Left() + c->Width() / 2, c->Top() + c->Height() / 2});
  }

  HeadlessSession s;
  fs::path dir;
  TViewForm* form = nullptr;
  std::vector<std::string> problems;
  std::vector<Renderer::Unit> units;
  int threads = 2;  // worker threads that render; 0: all in idle time, in a fixed order
};

// Several arguments make one document in order; a folder's pictures come in natural name
// order; each page's own square colour shows which page it is.
TEST_F(Viewer, PagesComeInArgumentAndNaturalOrder) {
  docgen::WritePdf(File("first.pdf"), 3, 1);
  fs::create_directories(dir / "scans");
  // Written out of order, named so that plain byte order would be wrong.
  docgen::WritePng(File("scans/page10.png"), 6);
  docgen::WritePng(File("scans/page2.png"), 5);
  docgen::WritePng(File("scans/page1.png"), 4);
  docgen::WritePdf(File("last.pdf"), 2, 7);
  Open({File("first.pdf"), File("scans"), File("last.pdf")});
  EXPECT_TRUE(problems.empty());
  ASSERT_EQ(Pages(), 8);
  const char* names[] = {"first.pdf", "first.pdf", "first.pdf", "page1.png", "page2.png", "page10.png", "last.pdf", "last.pdf"};
  for (int p = 1; p <= 8; ++p) {
    EXPECT_EQ(form->Document()->PageName(p), names[p - 1]);
    form->GoToPage(p);
    Settle();
    EXPECT_TRUE(Near(SquareColour(Shown(form->PageImage)), docgen::PageColor(p))) << "page " << p;
  }
  EXPECT_EQ(form->StatusText(), "Page 8 of 8 \xE2\x80\x94 last.pdf");
}

// A folder of PNG and JPEG pages in their stored forms opens in natural name order, whatever
// the extension's case; each page shows its own colour, a translucent one over white paper.
TEST_F(Viewer, PictureFolderOfPngAndJpegPages) {
  fs::create_directories(dir / "photos");
  docgen::WriteJpeg(File("photos/page10.jpg"), 5, false, 120, 170, 150000);  // its size lies past 64 KiB
  docgen::WritePng(File("photos/page2.png"), 2, docgen::PngKind::Palette);
  docgen::WriteJpeg(File("photos/Page3.JPEG"), 3, true);
  docgen::WritePng(File("photos/page1.png"), 1);
  docgen::WritePng(File("photos/page9.png"), 4, docgen::PngKind::Translucent);
  docgen::WriteBytes(File("photos/readme.txt"), "not a page\n");
  Open({File("photos")});
  EXPECT_TRUE(problems.empty());
  ASSERT_EQ(Pages(), 5);
  const char* names[] = {"page1.png", "page2.png", "Page3.JPEG", "page9.png", "page10.jpg"};
  for (int p = 1; p <= 5; ++p) {
    EXPECT_EQ(form->Document()->PageName(p), names[p - 1]);
    EXPECT_EQ(form->Document()->PageSize(p), (view::Size{120, 170})) << names[p - 1];
    form->GoToPage(p);
    Settle();
    const gfx::Image shown = Shown(form->PageImage);
    EXPECT_TRUE(Near(SquareColour(shown), docgen::PageColor(p))) << names[p - 1];
    EXPECT_TRUE(Near(shown.pixel(5, 5), gfx::rgb(255, 255, 255))) << names[p - 1] << " is not on white paper";
    EXPECT_FALSE(form->Renderer()->Failed(p)) << names[p - 1];
  }
  EXPECT_EQ(form->Renderer()->ThumbnailsDone(), 5);
}

// A photo taken with the camera turned shows upright, in the viewer (page, size, thumbnail)
// and in the toolkit's TPicture: every EXIF orientation, the picture's sides following.
TEST_F(Viewer, JpegOrientationHonoured) {
  fs::create_directories(dir / "turned");
  for (int o = 1; o <= 8; ++o) docgen::WriteJpeg(File("turned/o" + std::to_string(o) + ".jpg"), o, o % 2 == 0, 120, 170, 0, o);
  Open({File("turned")});
  ASSERT_EQ(Pages(), 8);
  for (int p = 1; p <= 8; ++p) {
    SCOPED_TRACE("orientation " + std::to_string(p));
    EXPECT_EQ(form->Document()->PageSize(p), (view::Size{120, 170}));
    form->GoToPage(p);
    Settle();
    const gfx::Image shown = Shown(form->PageImage);
    ASSERT_EQ(shown.width, 120);
    EXPECT_TRUE(Near(SquareColour(shown), docgen::PageColor(p)));
    // The page's black bottom row, at the bottom; white paper at the top.
    EXPECT_TRUE(Near(shown.pixel(60, 169), gfx::rgb(0, 0, 0), 40));
    EXPECT_TRUE(Near(shown.pixel(60, 1), gfx::rgb(255, 255, 255), 12));
    // The square is left of the middle and above it: a mirrored or turned square is not.
    EXPECT_TRUE(Near(shown.pixel(40, 55), docgen::PageColor(p), 12));
    EXPECT_TRUE(Near(shown.pixel(80, 115), gfx::rgb(255, 255, 255), 12));
    TPicture picture;
    picture.LoadFromFile(File("turned/o" + std::to_string(p) + ".jpg"));
    EXPECT_EQ(picture.Width(), 120);
    EXPECT_EQ(picture.Height(), 170);
    const gfx::Image& own = static_cast<TBitmap*>(picture.Graphic())->Data()->image;
    EXPECT_TRUE(Near(own.pixel(40, 55), docgen::PageColor(p), 12));
    EXPECT_TRUE(Near(own.pixel(80, 115), gfx::rgb(255, 255, 255), 12));
  }
}

// Every thumbnail, as it shows in the strip, is its page rendered whole at 100 % and averaged
// down into the thumbnail box; the page area shows the page at 96 pixels per inch.
TEST_F(Viewer, ThumbnailsArePagesScaledDown) {
  docgen::WritePdf(File("doc.pdf"), 4);
  Open({File("doc.pdf")});
  Settle();
  const view::Size box = form->Renderer()->ThumbnailBox();
  EXPECT_EQ(box, (view::Size{100, 142}));  // from the A4 page's shape
  EXPECT_EQ(form->PageImage->Width(), 793);   // 595 points at 96 / 72
  EXPECT_EQ(form->PageImage->Height(), 1123);
  for (int p = 1; p <= 4; ++p) {
    const view::Size full = form->Document()->PageSize(p);
    const gfx::Image oracle =
        view::FitInto(form->Document()->Render(p, full, 0, full.height), box, ColorToRGB(clAppWorkSpace));
    // The strip shows three whole thumbnails; the fourth is compared as its control holds it.
    TImage* thumb = form->Thumbnail(p);
    const auto* packed = dynamic_cast<const TPackedThumbnail*>(thumb->Picture()->Graphic());
    ASSERT_NE(packed, nullptr) << "page " << p;
    const gfx::Image shown = p <= 3 ? Shown(thumb) : view::Unpack(*packed->Packed());
    ASSERT_EQ(shown.width, box.width);
    ASSERT_EQ(shown.height, box.height);
    long long sum = 0;
    int worst = 0;
    for (std::size_t i = 0; i < shown.pixels.size(); ++i) {
      const gfx::Color a = shown.pixels[i], b = oracle.pixels[i];
      const int d = std::max({std::abs(gfx::redOf(a) - gfx::redOf(b)), std::abs(gfx::greenOf(a) - gfx::greenOf(b)),
                              std::abs(gfx::blueOf(a) - gfx::blueOf(b))});
      sum += d;
      worst = std::max(worst, d);
    }
    // The thumbnail comes from a smaller rendering: edges may differ a little, areas not.
    EXPECT_LT(static_cast<double>(sum) / static_cast<double>(shown.pixels.size()), 2.0) << "page " << p;
    EXPECT_LT(worst, 96) << "page " << p;
    EXPECT_TRUE(Near(SquareColour(shown), docgen::PageColor(p), 2)) << "page " << p;
  }
}

// A tiny page (4 points, 5 pixels at 100 %) gets a thumbnail rendered at the thumbnail's
// resolution, not its 5 x 5 pixels enlarged.
TEST_F(Viewer, TinyPageThumbnailAtItsOwnResolution) {
  docgen::WritePdf(File("tiny.pdf"), 1, 1, 4, 4);
  Open({File("tiny.pdf")});
  Settle();
  ASSERT_EQ(form->Document()->PageSize(1), (view::Size{5, 5}));
  const view::Size box = form->Renderer()->ThumbnailBox();
  const gfx::Image oracle = view::FitInto(form->Document()->Render(1, box, 0, box.height), box, ColorToRGB(clAppWorkSpace));
  const gfx::Image shown = Shown(form->Thumbnail(1));
  ASSERT_EQ(shown.pixels.size(), oracle.pixels.size());
  long long sum = 0;
  for (std::size_t i = 0; i < shown.pixels.size(); ++i)
    sum += std::abs(gfx::greenOf(shown.pixels[i]) - gfx::greenOf(oracle.pixels[i]));
  EXPECT_LT(static_cast<double>(sum) / static_cast<double>(shown.pixels.size()), 3.0);
  // The square's left edge lies at 30 % of the thumbnail, within a pixel or two.
  const int y = box.height * 2 / 5;
  EXPECT_TRUE(Near(shown.pixel(box.width * 3 / 10 + 2, y), docgen::PageColor(1), 40));
  EXPECT_TRUE(Near(shown.pixel(box.width * 3 / 10 - 3, y), gfx::rgb(255, 255, 255), 40));
}

// The keys, the toolbar and a click on a thumbnail change the page; the component's repeated
// reports of the same page render nothing again.
TEST_F(Viewer, NavigationByKeysButtonsAndClicks) {
  docgen::WritePdf(File("doc.pdf"), 12);
  Open({File("doc.pdf")});
  Settle();
  // Keys as a keyboard sends them, through the form's key dispatch. The focus sits on the
  // component, beside the toolbar: the arrows must reach the viewer, not move the focus.
  form->OutBox1->SetTabStop(true);
  form->ToolBar->SetTabStop(true);
  form->FocusControl(form->OutBox1);
  struct Step {
    const char* key;
    int page;
  } steps[] = {
      {"PageDown", 2}, {"PageDown", 3}, {"PageUp", 2},   {"End", 12},      {"PageDown", 12},    {"Home", 1},
      {"PageUp", 1},   {"Down", 2},     {"Down", 3},     {"Up", 2},        {"Right", 2},        {"Left", 2},
      {"Alt+PageDown", 2}, {"Shift+Down", 2}, {"X", 2},
  };
  for (const Step& st : steps) {
    Press(st.key);
    EXPECT_EQ(form->Page(), st.page) << st.key;
    EXPECT_EQ(form->OutBox1->CurrentPage(), st.page) << st.key;
    EXPECT_EQ(form->ActiveControl(), form->OutBox1) << st.key;
    EXPECT_TRUE(form->ThumbnailVisible(st.page)) << st.key;
  }
  // Tab is not the viewer's: it still moves the focus.
  Press("Tab");
  EXPECT_EQ(form->ActiveControl(), form->ToolBar);
  // With the strip on top, left and right move along it; up and down scroll the page area.
  form->ArrangeButtonClick(nullptr);
  Settle();
  ASSERT_EQ(form->OutBox1->Disposizione(), Orizzontale);
  Press("Right");
  Press("Down");
  EXPECT_EQ(form->Page(), 3);
  Press("Left");
  EXPECT_EQ(form->Page(), 2);
  form->ArrangeButtonClick(nullptr);
  form->ArrangeButtonClick(nullptr);
  Settle();
  ASSERT_EQ(form->OutBox1->Disposizione(), Verticale);

  // The toolbar's buttons, clicked.
  const TPoint next = Middle(form->NextButton), prev = Middle(form->PrevButton);
  s.click(form, next.X, next.Y);
  s.click(form, next.X, next.Y);
  s.click(form, prev.X, prev.Y);
  Settle();
  EXPECT_EQ(form->Page(), 3);

  // The last page: the strip scrolls so that its thumbnail is in view.
  form->LastPage();
  Settle();
  EXPECT_TRUE(form->ThumbnailVisible(12));
  EXPECT_FALSE(form->ThumbnailVisible(1));
  // A click on a visible thumbnail shows its page.
  const TPoint t11 = Middle(form->Thumbnail(11));
  s.click(form, t11.X, t11.Y);
  Settle();
  EXPECT_EQ(form->Page(), 11);
  EXPECT_TRUE(Near(SquareColour(Shown(form->PageImage)), docgen::PageColor(11)));

  // Repaints repeat OnChangePage for page 11: nothing is rendered again.
  units.clear();
  for (int i = 0; i < 3; ++i) {
    form->OutBox1->Invalidate();
    Settle();
  }
  EXPECT_TRUE(units.empty());
  EXPECT_EQ(form->Page(), 11);
}

// Zoom steps, Ctrl with Plus, Minus and 0, fit width; the page is rendered anew at each zoom
// and centred while it is smaller than the page area; the wheel scrolls a larger page.
TEST_F(Viewer, ZoomAndScrolling) {
  docgen::WritePdf(File("doc.pdf"), 2);
  Open({File("doc.pdf")});
  form->SetZoom(0.25);
  Settle();
  EXPECT_EQ(form->PageImage->Width(), 198);  // 793.3 / 4, from the page's own size
  EXPECT_EQ(form->ZoomLabel->Caption(), "25 %");
  TScrollBox* area = form->OutBox1->PageBox();
  // The divider covers the area's first 4 columns: the page is centred in the rest.
  constexpr int kDivider = 4;
  EXPECT_EQ(form->PageImage->Left(), kDivider + (area->ClientWidth() - kDivider - 198) / 2);
  EXPECT_EQ(form->PageImage->Top(), (area->ClientHeight() - form->PageImage->Height()) / 2);

  struct Step {
    const char* key;
    int percent;
  } steps[] = {{"Ctrl+Equals", 33}, {"Ctrl+Shift+Equals", 50}, {"Ctrl+Equals", 67}, {"Ctrl+Equals", 75},
               {"Ctrl+Minus", 67},  {"Ctrl+Minus", 50},        {"Ctrl+0", 100},      {"Ctrl+Equals", 125}};
  for (const Step& st : steps) {
    Press(st.key);
    EXPECT_EQ(static_cast<int>(form->Zoom() * 100 + 0.5), st.percent) << st.key;
    EXPECT_NE(form->Renderer()->FullPage(1), nullptr) << st.key << ": the step did not let the page render";
    const view::Size want = form->Renderer()->ZoomedSize(1);
    EXPECT_EQ(form->PageImage->Width(), want.width);
    EXPECT_EQ(form->PageImage->Height(), want.height);
  }
  // The keypad's Plus and Minus zoom as well.
  EXPECT_TRUE(form->HandleKey(VK_ADD, ssCtrl));
  EXPECT_TRUE(form->HandleKey(VK_SUBTRACT, ssCtrl));
  Settle();
  EXPECT_EQ(static_cast<int>(form->Zoom() * 100 + 0.5), 125);
  // The page made band by band equals the page rendered in one piece.
  const auto banded = form->Renderer()->FullPage(1);
  ASSERT_NE(banded, nullptr);
  const view::Size size = form->Renderer()->ZoomedSize(1);
  ASSERT_GT(size.height, Renderer::kBandPixels / size.width);
  const gfx::Image whole = form->Document()->Render(1, size, 0, size.height);
  EXPECT_TRUE(banded->image.pixels == whole.pixels);

  for (int i = 0; i < 10; ++i) form->ZoomIn();
  EXPECT_EQ(form->Zoom(), TViewForm::kMaxZoom);
  for (int i = 0; i < 20; ++i) form->ZoomOut();
  EXPECT_EQ(form->Zoom(), TViewForm::kMinZoom);

  // A page wider than the area: the arrows across the strip scroll it.
  form->SetZoom(2.0);
  Settle();
  Press("Right");
  EXPECT_EQ(area->HorzScrollBar()->Position(), 40);
  EXPECT_EQ(form->PageImage->Left(), kDivider - 40);
  Press("Left");
  EXPECT_EQ(area->HorzScrollBar()->Position(), 0);
  EXPECT_EQ(form->Page(), 1);

  form->FitWidth();
  Settle();
  EXPECT_EQ(form->PageImage->Width(), area->Width() - TControlScrollBar::kSize - kDivider);
  EXPECT_EQ(form->PageImage->Left(), kDivider);
  // The page is taller than the area: the wheel over it scrolls it.
  ASSERT_TRUE(area->VertScrollBar()->IsScrollBarVisible());
  const TPoint mid = Middle(area);
  s.wheel(form, mid.X, mid.Y, 2);
  EXPECT_GT(area->VertScrollBar()->Position(), 0);
  EXPECT_EQ(form->PageImage->Top(), -area->VertScrollBar()->Position());
}

// A zoom step shows at once: the page shown, scaled to the new size, until the new size is
// rendered; another page never shows the last one.
TEST_F(Viewer, ZoomStepShowsAPreviewAtOnce) {
  threads = 0;  // nothing renders until idle time
  docgen::WritePdf(File("doc.pdf"), 2);
  Open({File("doc.pdf")});
  form->SetZoom(0.5);
  Settle();
  form->ZoomIn();
  s.pump();
  ASSERT_EQ(form->Renderer()->FullPage(1), nullptr);
  EXPECT_EQ(form->PageImage->Width(), form->Renderer()->ZoomedSize(1).width);
  EXPECT_TRUE(Near(SquareColour(Shown(form->PageImage)), docgen::PageColor(1), 12));
  Settle();
  EXPECT_NE(form->Renderer()->FullPage(1), nullptr);
  EXPECT_TRUE(Near(SquareColour(Shown(form->PageImage)), docgen::PageColor(1)));
  // Another page never shows the last one scaled: it shows itself (made ahead) or blank.
  form->NextPage();
  s.pump();
  const gfx::Color c = SquareColour(Shown(form->PageImage));
  EXPECT_TRUE(Near(c, docgen::PageColor(2)) || c == gfx::rgb(255, 255, 255));
}

// A page whose picture would pass the page-picture limit is shown smaller, and the zoom
// label says the zoom reached, not the one asked for.
TEST_F(Viewer, ZoomPastThePageLimitSaysWhatIsShown) {
  docgen::WritePdf(File("strip.pdf"), 1, 1, 7000, 100);  // 9333 pixels wide at 100 %
  Open({File("strip.pdf")});
  Settle();
  const int reached = static_cast<int>(std::lround(100.0 * view::kMaxPageSide / 9333));  // 88
  EXPECT_EQ(form->PageImage->Width(), view::kMaxPageSide);
  EXPECT_EQ(form->ZoomLabel->Caption(), std::to_string(reached) + " %");
  EXPECT_NE(form->StatusText().find("Shown at " + std::to_string(reached) + " %"), std::string::npos) << form->StatusText();
  // A step that makes no larger picture renders nothing again.
  const auto held = form->Renderer()->FullPage(1);
  units.clear();
  form->ZoomIn();
  Settle();
  EXPECT_EQ(form->Renderer()->FullPage(1), held);
  EXPECT_TRUE(units.empty());
  EXPECT_EQ(form->ZoomLabel->Caption(), std::to_string(reached) + " %");
  form->SetZoom(0.5);
  Settle();
  EXPECT_EQ(form->ZoomLabel->Caption(), "50 %");
  EXPECT_EQ(form->StatusText().find("Shown at"), std::string::npos) << form->StatusText();
  EXPECT_EQ(form->PageImage->Width(), 4667);
}

// The page is kept clear of the component's divider, which stands over the page area's edge
// beside the strip: its first columns (rows with the strip on top) show, centred, scrolled and
// at "Fit width".
TEST_F(Viewer, PageClearOfTheDivider) {
  docgen::WritePdf(File("doc.pdf"), 2);
  Open({File("doc.pdf")});
  Settle();
  TScrollBox* area = form->OutBox1->PageBox();
  for (PDisposizione d : {Verticale, Orizzontale}) {
    if (form->OutBox1->Disposizione() != d) form->ArrangeButtonClick(nullptr);
    for (double zoom : {0.0, 0.25, 2.0}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(d)) + " at " + std::to_string(zoom));
      if (zoom == 0.0) {
        form->FitWidth();
      } else {
        form->SetZoom(zoom);
      }
      Settle();
      const auto page = form->Renderer()->FullPage(1);
      ASSERT_NE(page, nullptr);
      const TPoint o = area->ClientToForm(TPoint{form->PageImage->Left(), form->PageImage->Top()});
      const TPoint a = area->ClientToForm(TPoint{0, 0});
      // The page's top left corner lies inside the area, where nothing covers it.
      ASSERT_GE(o.X, a.X);
      ASSERT_GE(o.Y, a.Y);
      int differ = 0;
      for (int k = 0; k < 6; ++k)
        for (int i = 0; i < 60; ++i) {
          const gfx::Color want = page->image.pixel(k, i) | 0xFF000000u, want2 = page->image.pixel(i, k) | 0xFF000000u;
          differ += (form->Framebuffer().pixel(o.X + k, o.Y + i) | 0xFF000000u) != want;
          differ += (form->Framebuffer().pixel(o.X + i, o.Y + k) | 0xFF000000u) != want2;
        }
      EXPECT_EQ(differ, 0);
      if (zoom == 0.0) {
        EXPECT_LE(o.X + form->PageImage->Width(), a.X + area->ClientWidth());
      }
    }
  }
}

// At device scale 2 the page is rendered with twice the pixels on each side and drawn one
// to one onto the device pixels; back at scale 1 it is rendered again at its logical size.
TEST_F(Viewer, PagesAtTheDeviceScale) {
  docgen::WritePdf(File("doc.pdf"), 2);
  Open({File("doc.pdf")}, 2);
  Settle();
  ASSERT_EQ(form->Scale(), 2);
  EXPECT_EQ(form->Renderer()->Density(), 2);
  const auto page = form->Renderer()->FullPage(1);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->image.width, 1586);  // 793 logical pixels, twice
  EXPECT_EQ(form->PageImage->Width(), 793);
  // The device pixels of the page's top left part (its frame and its title) are the page's;
  // the area's sunken edge covers its first rows and columns.
  TScrollBox* area = form->OutBox1->PageBox();
  const TPoint o = form->PageImage->Parent()->ClientToForm(TPoint{form->PageImage->Left(), form->PageImage->Top()});
  const int w = 2 * std::min(area->ClientWidth(), 400), h = 2 * std::min(area->ClientHeight(), 300);
  int differ = 0, sharp = 0;
  for (int y = 8; y < h; ++y)
    for (int x = 8; x < w; ++x) {
      const gfx::Color want = page->image.pixel(x, y) | 0xFF000000u;
      if ((form->Framebuffer().pixel(2 * o.X + x, 2 * o.Y + y) | 0xFF000000u) != want) ++differ;
      if (x % 2 == 0 && y % 2 == 0 && want != (page->image.pixel(x + 1, y) | 0xFF000000u)) ++sharp;
    }
  EXPECT_EQ(differ, 0);
  EXPECT_GT(sharp, 100) << "the page has no detail finer than a logical pixel";
  form->SetScale(1);
  Settle();
  EXPECT_EQ(form->Renderer()->Density(), 1);
  EXPECT_EQ(form->PageImage->Width(), 793);
  EXPECT_TRUE(Near(SquareColour(Shown(form->PageImage)), docgen::PageColor(1)));
}

// Idle time renders the current page first (in bands, its thumbnail made from it), then the
// other thumbnails in view, then the neighbouring pages, then the other thumbnails in page order; a change of page puts the new
// page first. The status line counts the thumbnails; messages are handled between slices.
TEST_F(Viewer, IdleRenderingOrderAndProgress) {
  threads = 0;
  docgen::WritePdf(File("doc.pdf"), 40);
  Open({File("doc.pdf")});
  EXPECT_TRUE(units.empty());  // showing and painting rendered nothing
  EXPECT_EQ(form->StatusText(), "Page 1 of 40 \xE2\x80\x94 doc.pdf   Rendering thumbnails 0 / 40");
  std::set<int> visible;
  for (int p = 1; p <= 40; ++p)
    if (form->ThumbnailVisible(p)) visible.insert(p);
  ASSERT_GE(visible.size(), 2u);
  ASSERT_LT(visible.size(), 10u);

  while (form->Renderer()->ThumbnailsDone() < 20) Turn();
  std::size_t i = 0;
  while (i < units.size() && units[i].kind == Renderer::Kind::PageBand) EXPECT_EQ(units[i++].page, 1);
  ASSERT_LT(i, units.size());
  EXPECT_EQ(units[i].kind, Renderer::Kind::Page);
  EXPECT_EQ(units[i++].page, 1);
  EXPECT_GE(i, 2u) << "an A4 page at 100 % takes more than one band";
  // The page rendered whole gave its thumbnail: it is not rendered a second time.
  ASSERT_NE(form->Renderer()->Thumbnail(1), nullptr);
  EXPECT_EQ(form->Renderer()->ThumbnailImage(1).pixels,
            view::FitInto(form->Renderer()->FullPage(1)->image, form->Renderer()->ThumbnailBox(), ColorToRGB(clAppWorkSpace)).pixels);
  for (const Renderer::Unit& u : units) EXPECT_FALSE(u.kind == Renderer::Kind::Thumbnail && u.page == 1);
  for (int p : visible) {
    if (p == 1) continue;
    EXPECT_EQ(units[i].kind, Renderer::Kind::Thumbnail);
    EXPECT_EQ(units[i++].page, p);
  }
  while (i < units.size() && units[i].kind != Renderer::Kind::Thumbnail) {
    EXPECT_EQ(units[i++].page, 2);  // the next page; page 1 has no predecessor
  }
  for (int p = 1; p <= 40 && i < units.size(); ++p) {
    if (visible.count(p)) continue;
    EXPECT_EQ(units[i].kind, Renderer::Kind::Thumbnail);
    EXPECT_EQ(units[i++].page, p);
  }
  // A slice may have made the last ones as well: then the count is gone.
  const int done = form->Renderer()->ThumbnailsDone();
  EXPECT_EQ(form->StatusText(), "Page 1 of 40 \xE2\x80\x94 doc.pdf" +
                                    (done < 40 ? "   Rendering thumbnails " + std::to_string(done) + " / 40" : std::string()));

  // A click on "Next" waits for no more than the slice in progress: one turn handles it.
  units.clear();
  const TPoint next = Middle(form->NextButton);
  backend::Event e;
  e.window = form->Window()->id();
  e.x = next.X;
  e.y = next.Y;
  for (auto type : {backend::EventType::MouseMove, backend::EventType::MouseDown, backend::EventType::MouseUp}) {
    e.type = type;
    s.backend().inject(e);
  }
  Turn();
  Turn();
  Turn();
  EXPECT_EQ(form->Page(), 2);
  // A jump far ahead: that page comes before any other work.
  Settle();
  units.clear();
  form->GoToPage(33);
  for (int i = 0; i < 100 && units.empty(); ++i) Turn();
  ASSERT_FALSE(units.empty());
  EXPECT_EQ(units.front().page, 33);
  EXPECT_NE(units.front().kind, Renderer::Kind::Thumbnail);
  Settle();
  EXPECT_EQ(form->StatusText(), "Page 33 of 40 \xE2\x80\x94 doc.pdf");
}

// Worker threads make what one thread makes: every thumbnail equals the one made from scratch
// on this thread, the page equals its rendering in one piece; the current page goes ahead of
// queued work after a jump; no more work is in flight than the workers' queue holds; a burst
// of zoom steps renders once.
TEST_F(Viewer, WorkerThreadsMakeWhatOneThreadMakes) {
  threads = 3;
  docgen::WritePdf(File("doc.pdf"), 30);
  Open({File("doc.pdf")});
  int most = 0;
  while (form->Renderer()->Busy()) {
    Turn();
    most = std::max(most, form->Renderer()->InFlight());
  }
  EXPECT_LE(most, 2 * threads + 1) << most;
  EXPECT_EQ(form->Renderer()->ThumbnailsDone(), 30);
  const Renderer oracle(*form->Document(), form->Renderer()->ThumbnailBox(), ColorToRGB(clAppWorkSpace));
  for (int p = 1; p <= 30; ++p) {
    ASSERT_NE(form->Renderer()->Thumbnail(p), nullptr) << p;
    const gfx::Image want = p == 1 ? view::FitInto(form->Renderer()->FullPage(1)->image, oracle.ThumbnailBox(),
                                                   ColorToRGB(clAppWorkSpace))
                                   : oracle.MakeThumbnail(p);
    EXPECT_EQ(form->Renderer()->ThumbnailImage(p).pixels, want.pixels) << p;
  }
  const view::Size size = form->Renderer()->ZoomedSize(1);
  EXPECT_EQ(form->Renderer()->FullPage(1)->image.pixels, form->Document()->Render(1, size, 0, size.height).pixels);
  // After a jump the page goes ahead of every job not started: with one worker, only what
  // was in flight then comes before it.
  delete form;
  form = nullptr;
  threads = 1;
  Open({File("doc.pdf")});
  form->GoToPage(5);
  Settle();
  for (int p = 6; p <= 30; ++p) form->Renderer()->DropThumbnailForTest(p);
  Turn();
  const int before = form->Renderer()->InFlight();
  units.clear();
  form->GoToPage(20);
  auto page = [&] {
    return std::find_if(units.begin(), units.end(), [](const Renderer::Unit& u) { return u.kind == Renderer::Kind::Page; });
  };
  while (page() == units.end()) Turn();
  EXPECT_EQ(page()->page, 20);
  EXPECT_LE(page() - units.begin(), before);
  Settle();
  EXPECT_TRUE(Near(SquareColour(Shown(form->PageImage)), docgen::PageColor(20)));
  // A burst of zoom steps renders the page for the last of them; nothing older shows.
  units.clear();
  for (int i = 0; i < 5; ++i) form->ZoomIn();
  Settle();
  EXPECT_EQ(form->ZoomLabel->Caption(), "400 %");
  EXPECT_EQ(form->PageImage->Width(), form->Renderer()->ZoomedSize(20).width);
  int pages20 = 0;
  for (const Renderer::Unit& u : units) pages20 += u.kind == Renderer::Kind::Page && u.page == 20;
  EXPECT_EQ(pages20, 1);
}

// Files that cannot be read or decoded are named and left out; the rest opens. A picture
// whose header is sound but whose body is not fails when it is rendered, and is named and
// left out then.
TEST_F(Viewer, BadFilesAmongGoodOnes) {
  docgen::WritePdf(File("good.pdf"), 2);
  docgen::WritePng(File("good.png"), 3);
  docgen::WriteEncryptedPdf(File("locked.pdf"));
  docgen::WriteBytes(File("broken.pdf"), "%PDF-1.4\nthis is no PDF at all\n");
  docgen::WriteBytes(File("notes.txt"), "hello\n");
  docgen::WriteBytes(File("empty.png"), "");
  {  // a PNG cut short after its header
    const std::string png = [&] {
      docgen::WritePng(File("whole.png"), 9);
      std::string b = vcl::base::readFile(File("whole.png"), 1 << 20);
      fs::remove(File("whole.png"));
      return b.substr(0, 40);
    }();
    docgen::WriteBytes(File("cut.png"), png);
  }
  fs::create_directories(dir / "nothing");
  const auto before = [&] {
    std::set<std::string> names;
    for (const auto& f : fs::recursive_directory_iterator(dir)) names.insert(f.path().string());
    return names;
  }();
  Open({File("good.pdf"), File("locked.pdf"), File("missing.png"), File("broken.pdf"), File("notes.txt"), File("empty.png"),
        File("cut.png"), File("nothing"), File("good.png")});
  const std::vector<std::string> expected = {
      File("locked.pdf") + ": encrypted: the PDF needs a password, which this program does not take",
      File("missing.png") + ": " + std::strerror(ENOENT),
      File("broken.pdf") + ": damaged or not a PDF (cannot be read)",
      File("notes.txt") + ": not a PDF, PNG, JPEG or BMP file",
      File("empty.png") + ": not a PDF, PNG, JPEG or BMP file",
      File("nothing") + ": no PNG, JPEG or BMP files in the folder",
  };
  EXPECT_EQ(problems, expected);
  ASSERT_EQ(Pages(), 4);  // good.pdf's two, cut.png, good.png
  EXPECT_EQ(form->Document()->PageName(3), "cut.png");
  EXPECT_NE(form->StatusText().find("Skipped " + expected.back() + " (and 5 more)"), std::string::npos);
  testing::internal::CaptureStderr();
  Settle();
  const std::string err = testing::internal::GetCapturedStderr();
  // The cut picture turned out bad when it was rendered: named, and left out of the document.
  EXPECT_NE(err.find("outbox-view: " + File("cut.png") + ": "), std::string::npos) << err;
  ASSERT_EQ(Pages(), 3);
  EXPECT_EQ(ThumbnailControls(), 3);
  EXPECT_EQ(form->Document()->PageName(3), "good.png");
  EXPECT_NE(form->StatusText().find("Skipped " + File("cut.png") + ": "), std::string::npos) << form->StatusText();
  EXPECT_NE(form->StatusText().find("(and 6 more)"), std::string::npos) << form->StatusText();
  EXPECT_EQ(form->Page(), 1);
  EXPECT_EQ(form->OutBox1->CurrentPage(), 1);
  EXPECT_EQ(form->Renderer()->ThumbnailsDone(), 3);
  form->GoToPage(3);
  Settle();
  EXPECT_TRUE(Near(SquareColour(Shown(form->PageImage)), docgen::PageColor(3)));
  EXPECT_TRUE(Near(SquareColour(Shown(form->Thumbnail(3))), docgen::PageColor(3)));
  // Nothing was written.
  std::set<std::string> after;
  for (const auto& f : fs::recursive_directory_iterator(dir)) after.insert(f.path().string());
  EXPECT_EQ(after, before);
}

// A folder's entries that are not regular files are named by the path given and left out;
// a PDF page that cannot be rendered keeps its place, crossed out; a document whose only
// picture turns out bad has no pages left.
TEST_F(Viewer, FolderEntriesThatAreNoFilesAndBadOnlyPicture) {
  fs::create_directories(dir / "scans" / "sub.png");
  docgen::WritePng(File("scans/a.png"), 1);
  ASSERT_EQ(mkfifo(File("scans/pipe.png").c_str(), 0600), 0) << std::strerror(errno);
  fs::create_symlink(File("scans/gone.png"), File("scans/link.png"));
  Open({File("scans")});
  const std::vector<std::string> expected = {
      File("scans/link.png") + ": a broken symbolic link, left out",
      File("scans/pipe.png") + ": a pipe (FIFO), left out",
      File("scans/sub.png") + ": a folder, left out",
  };
  EXPECT_EQ(problems, expected);
  EXPECT_EQ(Pages(), 1);
  delete form;
  form = nullptr;

  docgen::WritePng(File("whole.png"), 2);
  docgen::WriteBytes(File("cut.png"), vcl::base::readFile(File("whole.png"), 1 << 20).substr(0, 60));
  Open({File("cut.png")});
  ASSERT_EQ(Pages(), 1);
  testing::internal::CaptureStderr();
  Settle();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find(File("cut.png")), std::string::npos) << err;
  EXPECT_EQ(Pages(), 0);
  EXPECT_EQ(ThumbnailControls(), 0);
  EXPECT_EQ(form->StatusText().rfind("No pages", 0), 0u) << form->StatusText();
  s.pump();
}

// A 1 000-page PDF: the first frame shows the window, the status and the first thumbnails'
// places before any page is rendered; browsing far and wide keeps full pages for the current
// page and its neighbours only.
TEST_F(Viewer, ThousandPages) {
  docgen::WritePdf(File("big.pdf"), 1000);
  Open({File("big.pdf")});
  ASSERT_EQ(Pages(), 1000);
  EXPECT_EQ(form->StatusText(), "Page 1 of 1000 \xE2\x80\x94 big.pdf   Rendering thumbnails 0 / 1000");
  EXPECT_TRUE(form->ThumbnailVisible(1));
  EXPECT_FALSE(form->ThumbnailVisible(100));
  // The first page shows after a few turns, while nearly all thumbnails wait.
  while (!form->Renderer()->FullPage(1) || form->PageImage->Page() != form->Renderer()->FullPage(1)) Turn();
  EXPECT_LT(form->Renderer()->ThumbnailsDone(), 50);
  s.pump();
  EXPECT_TRUE(Near(SquareColour(Shown(form->PageImage)), docgen::PageColor(1)));
  const view::Size page = form->Renderer()->ZoomedSize(1);
  const long long onePage = static_cast<long long>(page.width) * page.height;
  for (int target : {500, 501, 999, 1000, 2, 750}) {
    form->GoToPage(target);
    for (int i = 0; i < 20; ++i) Turn();
    EXPECT_EQ(form->Page(), target);
    EXPECT_TRUE(form->ThumbnailVisible(target)) << target;
    EXPECT_LE(form->Renderer()->CachedPixels(), 3 * onePage) << target;
    for (int p : {target - 3, target - 2, target + 2, target + 3, 1}) {
      if (p >= 1 && p <= 1000 && std::abs(p - target) > 1) {
        EXPECT_EQ(form->Renderer()->FullPage(p), nullptr) << p;
      }
    }
  }
  while (!form->Renderer()->FullPage(750) || form->PageImage->Page() != form->Renderer()->FullPage(750)) Turn();
  s.pump();
  EXPECT_TRUE(Near(SquareColour(Shown(form->PageImage)), docgen::PageColor(750)));
}

}  // namespace
