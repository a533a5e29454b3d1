// The demo form built from its description, driven through the message loop on the headless
// backend: start-up, the toolbar, removing and adding pages, centring, the start screen's
// pixels, the two pictures, and the toolkit's script reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Unit1/Unit1.h"
#include "Unit1/resize_probe.h"
#include "headless.h"
#include "vcl/cachecheck.h"
#include "vcl/automation/dump.h"
#include "vcl/gfx/codecs.h"
#include "vcl/resources.h"
#include "vcl/automation/script.h"
#include "vcl/streaming/dfm.h"
#include "vcl/streaming/loader.h"
#include "vcl/streaming/registry.h"

using namespace vcl;
using testing_support::DamageCheck;
using testing_support::HeadlessSession;
using testing_support::Pixel;

namespace {

class Demo : public ::testing::Test {
 protected:
  void SetUp() override {
    FormResizeObserver = [this](bool early) { resizes.push_back(early); };
    Application->CreateForm(Form1);
    loadResizes = resizes;
    resizes.clear();
    Form1->Show();
    s.pump();
    resizes.clear();
  }
  void TearDown() override {
    FormResizeObserver = nullptr;
    delete Form1;
    Form1 = nullptr;
  }

  TScrollBox* PageArea() const { return Form1->OutBox1->PageBox(); }
  TScrollBox* Strip() const {
    for (int i = 0; i < Form1->OutBox1->ControlCount(); ++i)
      if (auto* sb = dynamic_cast<TScrollBox*>(Form1->OutBox1->Controls(i)); sb && sb != PageArea()) return sb;
    return nullptr;
  }
  std::vector<TImage*> Thumbnails() const {
    std::vector<TImage*> out;
    Strip()->ForEachChild([&](TControl* c) {
      if (auto* im = dynamic_cast<TImage*>(c)) out.push_back(im);
    });
    return out;
  }
  TControl* Front() const { return PageArea()->Controls(PageArea()->ControlCount() - 1); }
  // A control's rectangle in the form's client area.
  static TRect InForm(const TControl* c) {
    TPoint o = c->Parent()->ClientToForm(TPoint{c->Left(), c->Top()});
    return TRect{o.X, o.Y, o.X + c->Width(), o.Y + c->Height()};
  }
  // A real click on the middle of a control, after checking that the pointer would hit it.
  void ClickOn(TControl* c) {
    TRect r = InForm(c);
    const int x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
    ASSERT_EQ(Form1->ControlAtPos(TPoint{x, y}), c) << c->Name() << " is not under its own middle";
    s.click(Form1, x, y);
  }
  void ClickButton(const char* caption) {
    TControl* c = script::FindByCaption(Form1, caption);
    ASSERT_NE(c, nullptr) << caption;
    ClickOn(c);
  }
  // Resizes the window until the page area's client area has the given size. The window's
  // client area includes the form's own scroll bars (the pictures' holders lie at x 276 to 327).
  void PageAreaClient(int w, int h) {
    for (int i = 0; i < 6 && (PageArea()->ClientWidth() != w || PageArea()->ClientHeight() != h); ++i)
      s.resize(Form1, Form1->Framebuffer().width() + w - PageArea()->ClientWidth(),
               Form1->Framebuffer().height() + h - PageArea()->ClientHeight());
    ASSERT_EQ(PageArea()->ClientWidth(), w);
    ASSERT_EQ(PageArea()->ClientHeight(), h);
  }

  HeadlessSession s;
  std::vector<bool> resizes, loadResizes;
};

bool SamePixels(const TPicture* a, const TPicture* b) {
  auto* ga = dynamic_cast<const TBitmap*>(a->Graphic());
  auto* gb = dynamic_cast<const TBitmap*>(b->Graphic());
  if (!ga || !gb || ga->Width() != gb->Width() || ga->Height() != gb->Height()) return false;
  for (int y = 0; y < ga->Height(); ++y)
    for (int x = 0; x < ga->Width(); ++x)
      if (ga->Pixel(x, y) != gb->Pixel(x, y)) return false;
  return true;
}

}  // namespace

TEST_F(Demo, StartsWithPageOneCurrentAndPanel3InFront) {
  // Loading applies Disposizione and Dimensione_Sx, each reporting OnResize while the content
  // panels do not exist yet: two calls, both returning at once.
  EXPECT_EQ(loadResizes, (std::vector<bool>{true, true}));
  EXPECT_EQ(Form1->OutBox1->CurrentPage(), 1);
  EXPECT_EQ(Form1->OutBox1->Disposizione(), Verticale);
  EXPECT_EQ(Form1->OutBox1->Dimensione_Sx(), 100);
  EXPECT_EQ(Form1->OutBox1->PaginaLarghezza(), 51);
  EXPECT_EQ(Form1->OutBox1->PaginaAltezza(), 70);
  EXPECT_EQ(Form1->Panel3->Parent(), PageArea());
  EXPECT_EQ(Form1->Panel4->Parent(), PageArea());
  EXPECT_EQ(Front(), Form1->Panel3);
  EXPECT_EQ(Form1->Caption(), "Form1");
  EXPECT_EQ(Form1->Width(), 435);
  EXPECT_EQ(Form1->Height(), 300);

  auto thumbs = Thumbnails();
  ASSERT_EQ(thumbs.size(), 2u);
  EXPECT_EQ((std::pair{thumbs[0]->Left(), thumbs[0]->Top()}), (std::pair{10, 10}));
  EXPECT_EQ((std::pair{thumbs[1]->Left(), thumbs[1]->Top()}), (std::pair{10, 90}));
  EXPECT_TRUE(SamePixels(thumbs[0]->Picture(), Form1->Image1->Picture()));
  EXPECT_TRUE(SamePixels(thumbs[1]->Picture(), Form1->Image2->Picture()));
  EXPECT_FALSE(SamePixels(Form1->Image1->Picture(), Form1->Image2->Picture()));
  // The page area is smaller than the panels both ways: they stand at the scrolled origin.
  EXPECT_EQ((std::pair{Form1->Panel3->Left(), Form1->Panel3->Top()}), (std::pair{0, 0}));
  EXPECT_EQ((std::pair{Form1->Panel4->Left(), Form1->Panel4->Top()}), (std::pair{0, 0}));
  EXPECT_EQ(DamageCheck(Form1, "demo-start"), "");
}

TEST_F(Demo, TheWrittenFormHoldsNoThreeDEntry) {
  const std::string text = WriteComponentText(Form1);
  EXPECT_EQ(text.find("Ctl3D"), std::string::npos) << text;
}

TEST_F(Demo, EveryFieldIsFilledByName) {
  const std::pair<TComponent*, const char*> fields[] = {
      {Form1->OutBox1, "OutBox1"},           {Form1->Panel1, "Panel1"},   {Form1->Panel3, "Panel3"},
      {Form1->Panel4, "Panel4"},             {Form1->Image2, "Image2"},   {Form1->Image1, "Image1"},
      {Form1->Label1, "Label1"},             {Form1->Label2, "Label2"},   {Form1->SpeedButton1, "SpeedButton1"},
      {Form1->SpeedButton2, "SpeedButton2"}, {Form1->SpeedButton3, "SpeedButton3"},
      {Form1->BitBtn1, "BitBtn1"},           {Form1->BitBtn2, "BitBtn2"}};
  for (auto [c, name] : fields) {
    ASSERT_NE(c, nullptr) << name;
    EXPECT_EQ(c->Name(), name);
    EXPECT_EQ(c->Owner(), Form1) << name;
  }
  EXPECT_EQ(Form1->Label1->Parent(), Form1->Panel3);
  EXPECT_EQ(Form1->Label2->Parent(), Form1->Panel4);
  EXPECT_EQ(Form1->BitBtn2->Parent(), Form1->Panel1);
}

TEST_F(Demo, ToolbarButtonsThroughClicks) {
  TOutBox* box = Form1->OutBox1;
  ClickOn(Form1->SpeedButton1);  // "+"
  EXPECT_EQ(box->Dimensione_Sx(), 110);
  EXPECT_EQ(resizes, std::vector<bool>{false}) << "the panels are placed again";
  EXPECT_EQ(DamageCheck(Form1, "demo-plus"), "");
  resizes.clear();
  ClickOn(Form1->SpeedButton2);  // "-"
  ClickOn(Form1->SpeedButton2);
  EXPECT_EQ(box->Dimensione_Sx(), 90);
  EXPECT_EQ(resizes, (std::vector<bool>{false, false}));
  EXPECT_EQ(DamageCheck(Form1, "demo-minus"), "");

  ClickOn(Form1->SpeedButton3);  // "Aggiunge pagina"
  ASSERT_EQ(Thumbnails().size(), 3u);
  EXPECT_TRUE(SamePixels(Thumbnails()[2]->Picture(), Form1->Image1->Picture()));
  EXPECT_EQ(box->CurrentPage(), 1);
  EXPECT_EQ(DamageCheck(Form1, "demo-add"), "");

  // "Rimuove pagina" removes the current page; the last one becomes current.
  ClickOn(Form1->BitBtn2);
  EXPECT_EQ(Thumbnails().size(), 2u);
  EXPECT_EQ(box->CurrentPage(), 2);
  EXPECT_EQ(Front(), Form1->Panel4);
  EXPECT_EQ(DamageCheck(Form1, "demo-remove"), "");

  // "Dispone" cycles the arrangement, placing the panels again each time.
  for (PDisposizione next : {Orizzontale, Nessuna, Verticale}) {
    resizes.clear();
    ClickOn(Form1->BitBtn1);
    EXPECT_EQ(box->Disposizione(), next);
    EXPECT_FALSE(resizes.empty());
    EXPECT_EQ(std::count(resizes.begin(), resizes.end(), true), 0);
    EXPECT_EQ(DamageCheck(Form1, "demo-dispone-" + std::to_string(next)), "");
  }
}

TEST_F(Demo, ClickingASecondThumbnailBringsPanel4Forward) {
  ClickOn(Thumbnails()[1]);
  EXPECT_EQ(Form1->OutBox1->CurrentPage(), 2);
  EXPECT_EQ(Front(), Form1->Panel4);
  EXPECT_EQ(DamageCheck(Form1, "demo-page2"), "");
  ClickOn(Thumbnails()[0]);
  EXPECT_EQ(Form1->OutBox1->CurrentPage(), 1);
  EXPECT_EQ(Front(), Form1->Panel3);
  EXPECT_EQ(DamageCheck(Form1, "demo-page1"), "");
}

TEST_F(Demo, RemovingUntilEmptyThenAddingAgain) {
  TOutBox* box = Form1->OutBox1;
  ClickButton("Rimuove pagina");
  // The former page 2 is page 1 now: the content panel follows the number, not the picture.
  ASSERT_EQ(Thumbnails().size(), 1u);
  EXPECT_TRUE(SamePixels(Thumbnails()[0]->Picture(), Form1->Image2->Picture()));
  EXPECT_EQ(box->CurrentPage(), 1);
  EXPECT_EQ(Front(), Form1->Panel3);

  ClickButton("Rimuove pagina");
  EXPECT_TRUE(Thumbnails().empty());
  EXPECT_EQ(box->CurrentPage(), 0);
  EXPECT_EQ(Front(), Form1->Panel3) << "with the strip shown, removing the last page reports nothing";
  ClickButton("Rimuove pagina");
  ClickButton("Rimuove pagina");
  EXPECT_EQ(box->CurrentPage(), 0);
  EXPECT_EQ(DamageCheck(Form1, "demo-empty"), "");

  Form1->Panel4->BringToFront();
  ClickButton("Aggiunge pagina");
  ASSERT_EQ(Thumbnails().size(), 1u);
  EXPECT_EQ(box->CurrentPage(), 1);
  EXPECT_EQ(Front(), Form1->Panel3);
  ClickButton("Aggiunge pagina");
  EXPECT_EQ(box->CurrentPage(), 1);
  EXPECT_EQ(Thumbnails().size(), 2u);
  EXPECT_EQ(DamageCheck(Form1, "demo-readded"), "");
}

TEST_F(Demo, NessunaRemovingTheLastPageReportsPageZero) {
  ClickButton("Dispone");
  ClickButton("Dispone");
  ASSERT_EQ(Form1->OutBox1->Disposizione(), Nessuna);
  ClickButton("Rimuove pagina");
  EXPECT_EQ(Form1->OutBox1->CurrentPage(), 1);
  EXPECT_EQ(Front(), Form1->Panel3);
  ClickButton("Rimuove pagina");
  EXPECT_EQ(Form1->OutBox1->CurrentPage(), 0);
  EXPECT_EQ(Front(), Form1->Panel4);
  EXPECT_EQ(DamageCheck(Form1, "demo-nessuna-empty"), "");
}

// Each axis by itself: centred where the page area is wider (taller) than the 400 x 300
// panels, else at minus the scroll position.
TEST_F(Demo, CentringOnEachAxis) {
  // Nessuna: the page area fills the component, so every client size can be reached.
  ClickButton("Dispone");
  ClickButton("Dispone");
  struct Case {
    int w, h, hpos, vpos, left, top;
  };
  const Case cases[] = {
      {501, 302, 0, 0, 50, 1},    // wider and taller
      {401, 301, 0, 0, 0, 0},     // exactly one more
      {400, 300, 0, 0, 0, 0},     // equal: at the origin
      {501, 200, 0, 40, 50, -40}, // centred across, scrolled down
      {300, 302, 60, 0, -60, 1},  // scrolled across, centred down
      {300, 200, 25, 35, -25, -35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " at " + std::to_string(c.hpos) + "," +
                 std::to_string(c.vpos));
    PageAreaClient(c.w, c.h);
    PageArea()->HorzScrollBar()->SetPosition(c.hpos);
    PageArea()->VertScrollBar()->SetPosition(c.vpos);
    ASSERT_EQ(PageArea()->HorzScrollBar()->Position(), c.hpos);
    ASSERT_EQ(PageArea()->VertScrollBar()->Position(), c.vpos);
    // Out of place, within the page area, so that only the handler can put them right.
    Form1->Panel3->SetBounds(c.left - 3, c.top - 3, 400, 300);
    Form1->Panel4->SetBounds(c.left - 1, c.top - 2, 400, 300);
    ASSERT_EQ(PageArea()->HorzScrollBar()->Position(), c.hpos);
    ASSERT_EQ(PageArea()->VertScrollBar()->Position(), c.vpos);
    Form1->FormResize(Form1);
    EXPECT_EQ(Form1->Panel3->Left(), c.left);
    EXPECT_EQ(Form1->Panel3->Top(), c.top);
    EXPECT_EQ(Form1->Panel4->Left(), c.left);
    EXPECT_EQ(Form1->Panel4->Top(), c.top);
    EXPECT_EQ(DamageCheck(Form1, "demo-centre"), "");
  }
  // Shrinking below the panels moves them from the centre to the scrolled origin, and
  // enlarging centres them again, through the window's own size changes.
  PageAreaClient(600, 400);
  EXPECT_EQ((std::pair{Form1->Panel3->Left(), Form1->Panel3->Top()}), (std::pair{100, 50}));
  PageAreaClient(350, 250);
  EXPECT_EQ((std::pair{Form1->Panel3->Left(), Form1->Panel3->Top()}),
            (std::pair{-PageArea()->HorzScrollBar()->Position(), -PageArea()->VertScrollBar()->Position()}));
  PageAreaClient(600, 400);
  EXPECT_EQ((std::pair{Form1->Panel4->Left(), Form1->Panel4->Top()}), (std::pair{100, 50}));
}

// The page area's scroll ranges, bars and client size follow from where the panels stand
// now, whatever path led there: the panels' first place at 10,10 leaves no trace.
TEST_F(Demo, PageAreaRangesFollowThePanelsWhereTheyStand) {
  EXPECT_EQ(CheckCaches(*Form1), std::vector<std::string>{});
  EXPECT_EQ(PageArea()->HorzRange(), 400);
  EXPECT_EQ(PageArea()->VertRange(), 300);
  // Scrolled fully right and down by the wheel over the page area.
  TRect r = InForm(PageArea());
  s.wheel(Form1, r.Left + 20, r.Top + 20, 50);
  s.wheel(Form1, r.Left + 20, r.Top + 20, 50, true);
  EXPECT_EQ(PageArea()->HorzScrollBar()->Position(), 90);
  EXPECT_EQ(PageArea()->VertScrollBar()->Position(), 86);
  EXPECT_EQ(CheckCaches(*Form1), std::vector<std::string>{});
}

TEST_F(Demo, ResizeStraightAfterStartCentresThePanels) {
  // The script's `resize 610 372`: the window's outer size.
  s.resize(Form1, 610 - 2 * TCustomForm::kFrame, 372 - 2 * TCustomForm::kFrame - TCustomForm::kCaption);
  EXPECT_EQ((std::pair{PageArea()->ClientWidth(), PageArea()->ClientHeight()}), (std::pair{501, 302}));
  EXPECT_EQ((std::pair{Form1->Panel3->Left(), Form1->Panel3->Top()}), (std::pair{50, 1}));
  EXPECT_EQ((std::pair{Form1->Panel4->Left(), Form1->Panel4->Top()}), (std::pair{50, 1}));
  EXPECT_EQ(CheckCaches(*Form1), std::vector<std::string>{});
}

TEST_F(Demo, DisponeAtTheStartSizeNeedsNoHorizontalBar) {
  const std::pair<int, int> expected[] = {{409, 131}, {409, 230}};
  for (const auto& e : expected) {
    ClickButton("Dispone");
    EXPECT_EQ((std::pair{PageArea()->ClientWidth(), PageArea()->ClientHeight()}), e);
    EXPECT_EQ(CheckCaches(*Form1), std::vector<std::string>{});
  }
}

// The same window size reached straight or through a larger one gives the same state.
TEST_F(Demo, LayoutDependsOnTheSizeNotThePath) {
  const int w = Form1->Framebuffer().width(), h = Form1->Framebuffer().height();
  auto state = [&] {
    return std::vector<int>{PageArea()->ClientWidth(), PageArea()->ClientHeight(), PageArea()->HorzRange(),
                            PageArea()->VertRange(), Form1->Panel3->Left(), Form1->Panel3->Top()};
  };
  s.resize(Form1, w + 1, h + 1);
  s.resize(Form1, w, h);
  const auto straight = state();
  s.resize(Form1, 900, 700);
  s.resize(Form1, w, h);
  EXPECT_EQ(state(), straight);
  EXPECT_EQ(CheckCaches(*Form1), std::vector<std::string>{});
}

TEST_F(Demo, StartScreenPixels) {
  testing_support::SavePng(Form1, "demo-start-screen");
  TRect t = InForm(Thumbnails()[0]);
  // The frame: red outline two pixels outside the thumbnail, a white ring just outside it.
  EXPECT_EQ(Pixel(Form1, t.Left - 2, t.Top - 2), 0xFF0000u);
  EXPECT_EQ(Pixel(Form1, t.Right + 1, t.Bottom + 1), 0xFF0000u);
  EXPECT_EQ(Pixel(Form1, t.Left + 25, t.Top - 2), 0xFF0000u);
  EXPECT_EQ(Pixel(Form1, t.Left - 1, t.Top + 30), 0xFFFFFFu);
  EXPECT_EQ(Pixel(Form1, t.Right, t.Top + 30), 0xFFFFFFu);
  // The picture's own one-pixel border, white paper inside it.
  EXPECT_EQ(Pixel(Form1, t.Left, t.Top), 0x000000u);
  EXPECT_EQ(Pixel(Form1, t.Right - 1, t.Bottom - 1), 0x000000u);
  EXPECT_EQ(Pixel(Form1, t.Left + 1, t.Top + 1), 0xFFFFFFu);
  // The second thumbnail has no frame: the strip's work-space grey around it.
  TRect t2 = InForm(Thumbnails()[1]);
  EXPECT_EQ(Pixel(Form1, t2.Left - 2, t2.Top - 2), 0x808080u);
  TRect strip = InForm(Strip());
  EXPECT_EQ(Pixel(Form1, strip.Right - 10, strip.Top + 40), 0x808080u);
  EXPECT_EQ(Pixel(Form1, t.Right + 5, t.Top + 5), 0x808080u);
  // The divider: a raised bar, highlight on the left, shadow on the right, face between.
  TControl* divider = nullptr;
  for (int i = 0; i < Form1->OutBox1->ControlCount(); ++i)
    if (dynamic_cast<TPanel*>(Form1->OutBox1->Controls(i))) divider = Form1->OutBox1->Controls(i);
  ASSERT_NE(divider, nullptr);
  TRect d = InForm(divider);
  EXPECT_EQ(d.Right - d.Left, 4);
  const int mid = (d.Top + d.Bottom) / 2;
  EXPECT_EQ(Pixel(Form1, d.Left, mid), 0xFFFFFFu);
  EXPECT_EQ(Pixel(Form1, d.Left + 1, mid), 0xC0C0C0u);
  EXPECT_EQ(Pixel(Form1, d.Right - 1, mid), 0x808080u);
}

// ---- The keyboard --------------------------------------------------------------------------
TEST_F(Demo, StartsWithTheFocusOnDisponeAndTheKeyboardDrivesTheButtons) {
  TBitBtn* dispone = Form1->BitBtn1;
  TBitBtn* rimuove = Form1->BitBtn2;
  ASSERT_TRUE(dispone->Focused()) << "the first tab stop: the toolbar's own first, the component has none";
  // The stored tab order: OutBox1, Panel1 on the form (Panel3 and Panel4 left for the page
  // area), "Dispone" before "Rimuove pagina" in the toolbar.
  EXPECT_EQ(Form1->TabList(), (std::vector<TWinControl*>{Form1->OutBox1, Form1->Panel1}));
  EXPECT_EQ(Form1->Panel1->TabList(), (std::vector<TWinControl*>{dispone, rimuove}));
  auto focusLook = [&](TControl* c) {
    const TRect r = InForm(c);
    return Pixel(Form1, r.Left, r.Top) == 0x000000u && Pixel(Form1, r.Left + 1, r.Top + 1) == 0xFFFFFFu &&
           Pixel(Form1, r.Left + 4, r.Top + 4) == 0x3F3F3Fu && Pixel(Form1, r.Left + 5, r.Top + 4) == 0xC0C0C0u;
  };
  EXPECT_TRUE(focusLook(dispone));
  EXPECT_FALSE(focusLook(rimuove));
  EXPECT_EQ(Pixel(Form1, InForm(rimuove).Left, InForm(rimuove).Top), 0xFFFFFFu);

  // Tab alternates between the two push buttons, both ways; the speed buttons take no focus.
  for (bool back : {false, true})
    for (TBitBtn* want : {rimuove, dispone, rimuove, dispone}) {
      s.key(Form1, VK_TAB, back ? ssShift : 0);
      EXPECT_TRUE(want->Focused()) << want->Name();
    }
  // Space and Enter on "Dispone" cycle the arrangement.
  s.keyDown(Form1, VK_SPACE);
  EXPECT_TRUE(dispone->Pressed());
  EXPECT_EQ(Form1->OutBox1->Disposizione(), Verticale) << "not before Space is released";
  s.keyUp(Form1, VK_SPACE);
  EXPECT_EQ(Form1->OutBox1->Disposizione(), Orizzontale);
  s.key(Form1, VK_RETURN);
  EXPECT_EQ(Form1->OutBox1->Disposizione(), Nessuna);
  s.key(Form1, VK_RETURN);
  EXPECT_EQ(Form1->OutBox1->Disposizione(), Verticale);
  // Tab, Space on "Rimuove pagina" removes the current page.
  s.key(Form1, VK_TAB);
  s.key(Form1, VK_SPACE);
  EXPECT_EQ(Thumbnails().size(), 1u);
  EXPECT_TRUE(focusLook(rimuove));
  EXPECT_FALSE(focusLook(dispone));
  EXPECT_EQ(DamageCheck(Form1, "demo-keyboard"), "");
  // A click on a thumbnail leaves the focus where it is.
  ClickOn(Thumbnails()[0]);
  EXPECT_TRUE(rimuove->Focused());
}

// ---- The two pictures -----------------------------------------------------------------------
namespace {

using Runs = std::vector<std::pair<int, int>>;

// The ink runs of one row inside the frame (columns 1 to 49).
Runs RowRuns(const TBitmap* b, int y) {
  Runs r;
  for (int x = 1; x < 50; ++x) {
    if (b->Pixel(x, y) != clBlack) continue;
    if (!r.empty() && r.back().second == x - 1)
      r.back().second = x;
    else
      r.push_back({x, x});
  }
  return r;
}

// Elsewhere: checked by the caller.
enum Kind { Solid, Text, Box, Exact, Elsewhere };
struct Row {
  int y;
  Kind kind;
  int from, to;  // Exact: unused
  Runs exact = {};
};

// Checks every row of a picture against its layout; rows not listed hold no ink.
void CheckPicture(const TPicture* pic, const std::vector<Row>& rows) {
  auto* b = dynamic_cast<const TBitmap*>(pic->Graphic());
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->Width(), 51);
  ASSERT_EQ(b->Height(), 70);
  ASSERT_NE(b->Data(), nullptr);
  EXPECT_EQ(b->Data()->bitsPerPixel, 1);
  EXPECT_EQ(b->SaveToBytes().size(), 622u);
  for (int i = 0; i < 51; ++i) EXPECT_TRUE(b->Pixel(i, 0) == clBlack && b->Pixel(i, 69) == clBlack) << "frame x " << i;
  for (int i = 0; i < 70; ++i) EXPECT_TRUE(b->Pixel(0, i) == clBlack && b->Pixel(50, i) == clBlack) << "frame y " << i;
  std::vector<const Row*> byY(70, nullptr);
  for (const Row& r : rows) byY[r.y] = &r;
  // Box sides: the rows between a box's top and bottom hold its two sides only.
  std::vector<bool> inBox(70, false);
  for (const Row& r : rows)
    if (r.kind == Box)
      for (int y = r.from + 1; y < r.to; ++y) inBox[y] = true;
  for (int y = 1; y < 69; ++y) {
    SCOPED_TRACE("row " + std::to_string(y));
    const Runs runs = RowRuns(b, y);
    const Row* r = byY[y];
    if (r && r->kind == Elsewhere) continue;
    if (inBox[y]) {
      EXPECT_EQ(runs, (Runs{{4, 4}, {46, 46}}));
    } else if (!r) {
      EXPECT_TRUE(runs.empty());
    } else if (r->kind == Solid) {
      EXPECT_EQ(runs, (Runs{{r->from, r->to}}));
    } else if (r->kind == Box) {
      EXPECT_EQ(runs, (Runs{{4, 46}}));
    } else if (r->kind == Exact) {
      EXPECT_EQ(runs, r->exact);
    } else {
      ASSERT_GE(runs.size(), 2u) << "a line of text is broken into words";
      EXPECT_EQ(runs.front().first, r->from);
      EXPECT_EQ(runs.back().second, r->to);
      for (std::size_t i = 1; i < runs.size(); ++i) {
        const int gap = runs[i].first - runs[i - 1].second - 1;
        EXPECT_TRUE(gap >= 1 && gap <= 4) << "gap " << gap;
      }
    }
  }
}

}  // namespace

TEST_F(Demo, PageOnePictureIsAPageOfRunningText) {
  std::vector<Row> rows = {{6, Solid, 4, 46}, {8, Solid, 17, 32}, {10, Text, 12, 37},
                           {12, Text, 14, 35}, {14, Text, 19, 30}, {16, Solid, 4, 46}};
  for (int y = 18; y <= 34; y += 2) rows.push_back({y, Text, 4, y == 34 ? 27 : 46});
  rows.push_back({36, Box, 36, 48});
  rows.push_back({48, Box, 36, 48});
  for (int y = 50; y <= 64; y += 2) rows.push_back({y, Text, y == 52 ? 10 : 4, y == 62 ? 24 : 46});
  CheckPicture(Form1->Image1->Picture(), rows);
}

TEST_F(Demo, PageTwoPictureIsLaidOutLikeAForm) {
  std::vector<Row> rows = {{3, Text, 21, 32}, {6, Text, 4, 46}, {9, Text, 4, 46}, {12, Text, 4, 46},
                           {15, Box, 15, 28}, {28, Box, 15, 28}, {42, Box, 42, 54}, {54, Box, 42, 54},
                           {58, Solid, 5, 10}, {61, Exact, 0, 0, Runs{{7, 7}, {36, 37}, {39, 40}}},
                           {65, Solid, 4, 45}, {32, Elsewhere, 0, 0}, {35, Elsewhere, 0, 0},
                           {38, Elsewhere, 0, 0}};
  CheckPicture(Form1->Image2->Picture(), rows);
  // The two columns: short lines from x 4 and from x 24, apart.
  auto* b = dynamic_cast<const TBitmap*>(Form1->Image2->Picture()->Graphic());
  for (int y : {32, 35, 38}) {
    SCOPED_TRACE("row " + std::to_string(y));
    const Runs runs = RowRuns(b, y);
    ASSERT_GE(runs.size(), 3u);
    EXPECT_EQ(runs.front().first, 4);
    EXPECT_TRUE(std::any_of(runs.begin(), runs.end(), [](auto r) { return r.first == 24; }));
    EXPECT_EQ(b->Pixel(23, y), clWhite);
    EXPECT_EQ(b->Pixel(22, y), clWhite);
    EXPECT_LE(runs.back().second, 46);
  }
  for (int y : {30, 31, 33, 34, 36, 37, 39, 40}) EXPECT_TRUE(RowRuns(b, y).empty()) << y;
}

// ---- The description ------------------------------------------------------------------------
TEST(DemoDescription, EntriesFollowThePublishedOrder) {
  auto res = FindResource("TFORM1");
  ASSERT_TRUE(res.has_value());
  const dfm::Object root = dfm::readBinary(*res);
  RegisterVclClasses();
  RegisterOutBox();
  RegisterTForm1();
  auto walk = [&](auto&& self, const dfm::Object& o) -> void {
    const TClassInfo* info = FindClassInfo(o.className);
    ASSERT_NE(info, nullptr) << o.className;
    const auto& props = info->Properties();
    int last = -1;
    for (const dfm::Property& p : o.properties) {
      const std::string head = p.name.substr(0, p.name.find('.'));
      auto it = std::find_if(props.begin(), props.end(), [&](const TPropInfo* pi) { return SameText(pi->name, head); });
      ASSERT_NE(it, props.end()) << o.name << "." << p.name;
      const int at = static_cast<int>(it - props.begin());
      EXPECT_GE(at, last) << o.name << "." << p.name << " is out of order";
      last = at;
    }
    for (const dfm::Object& c : o.children) self(self, c);
  };
  walk(walk, root);
  EXPECT_EQ(root.className, "TForm1");
  ASSERT_EQ(root.children.size(), 6u);
  const char* order[] = {"Image2", "Image1", "OutBox1", "Panel3", "Panel4", "Panel1"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(root.children[i].name, order[i]);
}

// ---- The toolkit's script reader ------------------------------------------------------------
TEST(Script, ReadsEveryStep) {
  const auto steps = script::Parse(
      "# a comment\n"
      "\n"
      "press 1 2\n"
      "  release 3 4 right\r\n"
      "click -5 +6 middle\n"
      "move 7 8\n"
      "drag 1 2 3 4\n"
      "wheel 10 20 -3\n"
      "button \"Say \"\"hi\"\"\"\n"
      "resize 640 480\n"
      "wait 0\n"
      "screenshot out.png\n"
      "dump \"a b.json\"\n");
  ASSERT_EQ(steps.size(), 11u);
  EXPECT_EQ(steps[0].line, 3);
  EXPECT_EQ(steps[0].kind, script::StepKind::Press);
  EXPECT_EQ(steps[0].button, mbLeft);
  EXPECT_EQ(steps[1].button, mbRight);
  EXPECT_EQ((std::pair{steps[2].x, steps[2].y}), (std::pair{-5, 6}));
  EXPECT_EQ(steps[2].button, mbMiddle);
  EXPECT_EQ(steps[4].x2, 3);
  EXPECT_EQ(steps[5].amount, -3);
  EXPECT_EQ(steps[6].text, "Say \"hi\"");
  EXPECT_EQ((std::pair{steps[7].x, steps[7].y}), (std::pair{640, 480}));
  EXPECT_EQ(steps[9].text, "out.png");
  EXPECT_EQ(steps[10].text, "a b.json");
  EXPECT_EQ(steps[10].line, 13);
}

TEST(Script, ReadsKeyNames) {
  const auto steps = script::Parse("key Tab\nkey shift+TAB\nkeydown Alt+d\nkeyup ctrl+Alt+F4\nkey Shift\ntype \"h\xc3\xa8\"\n");
  ASSERT_EQ(steps.size(), 6u);
  const std::pair<std::uint16_t, TShiftState> want[] = {
      {VK_TAB, 0}, {VK_TAB, ssShift}, {'D', ssAlt}, {VK_F4, ssCtrl | ssAlt}, {0, ssShift}};
  for (std::size_t i = 0; i < std::size(want); ++i)
    EXPECT_EQ((std::pair{steps[i].key, steps[i].modifiers}), want[i]) << i;
  EXPECT_EQ(steps[2].kind, script::StepKind::KeyDown);
  EXPECT_EQ(steps[5].text, "h\xc3\xa8");
}

TEST(Script, ErrorsNameTheLineAndTheFault) {
  const std::pair<const char*, const char*> cases[] = {
      {"jump 1 2", "script:1: unknown step \"jump\""},
      {"\n\nclick 1", "script:3: expected click X Y [left|right|middle]"},
      {"click 1 2 left extra", "script:1: expected click X Y [left|right|middle]"},
      {"move 1", "script:1: expected move X Y"},
      {"click 1 2 up", "script:1: unknown mouse button \"up\" (left, right or middle)"},
      {"press a 2", "script:1: X \"a\" is not a whole number"},
      {"press 1 2.5", "script:1: Y \"2.5\" is not a whole number"},
      {"press 1 99999999999", "script:1: Y 99999999999 is out of range (-1000000 to 1000000)"},
      {"drag 1 2 3", "script:1: expected drag X1 Y1 X2 Y2"},
      {"wheel 1 2 1000", "script:1: N 1000 is out of range (-100 to 100)"},
      {"button Dispone", "script:1: expected button \"CAPTION\" (the caption in double quotes)"},
      {"button \"Dispone", "script:1: unterminated quote"},
      {"button \"a\"b", "script:1: text right after a closing quote"},
      {"button a\"b\"", "script:1: quote inside a word"},
      {"resize 0 100", "script:1: W 0 is out of range (1 to 16384)"},
      {"resize 100 -1", "script:1: H -1 is out of range (1 to 16384)"},
      {"resize 16384 16384",
       "script:1: resize 16384 16384: a client area of 16376 x 16357 exceeds the largest framebuffer, 67108864 pixels"},
      {"wait -1", "script:1: MS -1 is out of range (0 to 600000)"},
      {"wait", "script:1: expected wait MS"},
      {"screenshot", "script:1: expected screenshot FILE [screen]"},
      {"dump \"\"", "script:1: expected dump FILE (the file name is empty)"},
      {"\"click\" 1 2", "script:1: unknown step \"click\""},
      {"key", "script:1: expected key NAME"},
      {"key Hyper+A", "script:1: unknown key \"Hyper+A\""},
      {"keydown F13", "script:1: unknown key \"F13\""},
      {"keyup Shift+", "script:1: unknown key \"Shift+\""},
      {"key \"Tab\"", "script:1: unknown key \"Tab\""},
      {"type abc", "script:1: expected type \"TEXT\" (the text in double quotes)"},
      {"# fine\nclick 1 2\nCLICK 1 2", "script:3: unknown step \"CLICK\""},
      // Control characters from the script are printed escaped, never sent to the terminal.
      {"key \x1B]0;owned\x07\x1B[2J", "script:1: unknown key \"\\x1B]0;owned\\x07\\x1B[2J\""},
      {"jump\x9B" "2J 1", "script:1: unknown step \"jump\\x9B" "2J\""},
      {"jump\xC2\x9B" "2J\xE2\x80\xAE" "1", "script:1: unknown step \"jump\\u{009B}2J\\u{202E}1\""},
  };
  for (auto [text, want] : cases) {
    try {
      script::Parse(text);
      ADD_FAILURE() << "no error for: " << text;
    } catch (const script::ScriptError& e) {
      EXPECT_STREQ(e.what(), want) << text;
    }
  }
}

TEST_F(Demo, ScriptDrivesTheFormAndDumpsIt) {
  const std::string dump = std::string(OUTBOX_TEST_OUT) + "/demo-script.json";
  TRect t = InForm(Thumbnails()[1]);
  script::Run(Form1, script::Parse("click " + std::to_string(t.Left + 20) + " " + std::to_string(t.Top + 20) +
                                   "\nbutton \"+\"\nresize 600 500\ndump " + dump + "\n"));
  EXPECT_EQ(Form1->OutBox1->CurrentPage(), 2);
  EXPECT_EQ(Front(), Form1->Panel4);
  EXPECT_EQ(Form1->OutBox1->Dimensione_Sx(), 110);
  EXPECT_EQ((std::pair{Form1->Width(), Form1->Height()}), (std::pair{600, 500}));
  const std::string json = DumpState(Form1);
  EXPECT_NE(json.find("\"Width\": 600"), std::string::npos);
  EXPECT_NE(json.find("\"ClientWidth\": 592"), std::string::npos);
  EXPECT_NE(json.find("\"name\": \"Panel4\""), std::string::npos);
  EXPECT_NE(json.find("\"caption\": \"Pagina numero 2\""), std::string::npos);
  EXPECT_NE(json.find("\"hpos\": "), std::string::npos);
  EXPECT_EQ(DamageCheck(Form1, "demo-script"), "");

  // Key steps: a held modifier stays held for the steps after it; the dump names the focus.
  script::Run(Form1, script::Parse("key Tab\nkeydown Shift\nkey Tab\nkey Tab\nkeyup Shift\nkey Enter\n"));
  EXPECT_TRUE(Form1->BitBtn2->Focused());
  EXPECT_EQ(Form1->OutBox1->CurrentPage(), 1) << "Enter on Rimuove pagina removed page 2; page 1 is current";
  EXPECT_EQ(Thumbnails().size(), 1u);
  EXPECT_NE(DumpState(Form1).find("\"focused\": \"BitBtn2\""), std::string::npos);
  Form1->BitBtn2->Hide();
  Form1->BitBtn1->Hide();
  EXPECT_NE(DumpState(Form1).find("\"focused\": null"), std::string::npos);

  try {
    script::Run(Form1, script::Parse("\nbutton \"Nessuno\"\n"));
    ADD_FAILURE() << "a missing caption ran";
  } catch (const script::ScriptError& e) {
    EXPECT_STREQ(e.what(), "script:2: no visible control with the caption \"Nessuno\"");
  }
}

TEST(Json, WritesValidTextForAnyCaption) {
  JsonWriter j;
  j.BeginObject();
  j.Field("a", std::string_view("q\"b\\n\n\x01\xff\xc3\xa8"));
  j.Key("e");
  j.BeginArray();
  j.EndArray();
  j.EndObject();
  EXPECT_EQ(j.Text(), "{\n  \"a\": \"q\\\"b\\\\n\\n\\u0001\\ufffd\xc3\xa8\",\n  \"e\": []\n}");
}

TEST(DemoIcon, IsOne32By32SixteenColourIcon) {
  const auto file = gfx::readFile(std::string(OUTBOX_TEST_DATA) + "/../../Unit1/outbox.ico");
  EXPECT_EQ(file.size(), 766u);
  const gfx::Icon ico = gfx::decodeIco(file);
  EXPECT_EQ(ico.bitmap.image.width, 32);
  EXPECT_EQ(ico.bitmap.bitsPerPixel, 4);
  ASSERT_EQ(ico.mask.size(), 32u * 32u);
  EXPECT_EQ(ico.mask[0], 1) << "the corner around the picture is transparent";
  EXPECT_EQ(ico.mask[16 * 32 + 20], 0) << "the page is opaque";
  // The strip's first small page is framed in red, as the current page is in the program.
  EXPECT_EQ(ico.bitmap.image.pixel(2, 8) & 0xFFFFFF, 0xFF0000u);
}
