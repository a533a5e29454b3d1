// The component at the edges of its values: strip sizes at the ends of the Integer range,
// page sizes of INT_MAX, a hundred thousand pages, and windows of 1 x 1 and 8000 x 8000.
// The component clamps nothing: every size and position it computes is passed on in 32-bit
// two's complement, and painting such values must neither crash nor overflow.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "Unit1/Unit1.h"
#include "headless.h"
#include "layout_rules.h"
#include "outbox_support.h"
#include "vcl/automation/script.h"

using namespace vcl;
using namespace outbox_test;
using namespace soak_rules;

namespace {

const char* Name(PDisposizione d) {
  return d == Verticale ? "Verticale" : d == Orizzontale ? "Orizzontale" : "Nessuna";
}

std::string Text(const std::vector<TPoint>& v) {
  std::string s;
  for (TPoint p : v) s += "(" + std::to_string(p.X) + ", " + std::to_string(p.Y) + ") ";
  return s;
}

struct Extremes : OutBoxTest {
  // A shown 400 x 300 component with three pages.
  void Start() {
    Make();
    AddPages(3);
    Show();
  }
  // The given arrangement with the strip size 100, laid out.
  void Arrange(PDisposizione d) {
    box->SetDisposizione(d);
    box->SetDimensione_Sx(100);
    session.pump();
    Clear();
  }
  // The frame stands around the current page's thumbnail, grown by 2 on every side.
  void ExpectFrameAroundCurrent() {
    const TImage* t = thumb(box->CurrentPage());
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(frame()->Visible());
    EXPECT_EQ(BoundsOf(frame()),
              (Bounds{WrapSub(t->Left(), 2), WrapSub(t->Top(), 2), WrapAdd(t->Width(), 4), WrapAdd(t->Height(), 4)}));
  }
};

// ---- Strip size ---------------------------------------------------------------------------
TEST_F(Extremes, StripSizeAtTheEndsOfTheIntegerRange) {
  const int values[] = {INT_MIN, INT_MIN + 1, -1, 0, 1, INT_MAX - 1, INT_MAX};
  Start();
  for (PDisposizione d : {Verticale, Orizzontale, Nessuna}) {
    Arrange(d);
    const int W = box->Width(), H = box->Height();
    for (int D : values) {
      SCOPED_TRACE(std::string(Name(d)) + ", Dimensione_Sx " + std::to_string(D));
      Clear();
      box->SetDimensione_Sx(D);
      EXPECT_EQ(box->Dimensione_Sx(), D);
      // What the setter passes on.
      if (d == Verticale) {
        EXPECT_EQ(divider()->Left(), D);
        EXPECT_EQ(strip()->Width(), Wrap(D - 2LL));
        EXPECT_EQ(pageArea()->Width(), Wrap(W - static_cast<long long>(D) - 4));
      } else {
        EXPECT_EQ(divider()->Top(), D);
        EXPECT_EQ(strip()->Height(), Wrap(D - 2LL));
        // In Nessuna the page area fills the component whatever height it is given.
        if (d == Orizzontale) {
          EXPECT_EQ(pageArea()->Height(), Wrap(H - static_cast<long long>(D) - 4));
        }
      }
      ASSERT_EQ(resizes.size(), 1u);
      EXPECT_EQ(resizes[0], (std::pair{strip()->Width(), pageArea()->Width()}));

      // What the paint's layout passes on.
      session.pump();
      if (d == Verticale) {
        EXPECT_EQ(strip()->Width(), Wrap(D - 1LL));
        EXPECT_EQ(pageArea()->Width(), Wrap(W - static_cast<long long>(D) - 1));
        EXPECT_EQ(BoundsOf(divider()), (Bounds{D, 0, 4, H}));
      } else if (d == Orizzontale) {
        EXPECT_EQ(strip()->Height(), Wrap(D - 1LL));
        EXPECT_EQ(pageArea()->Height(), Wrap(H - static_cast<long long>(D) - 1));
        EXPECT_EQ(BoundsOf(divider()), (Bounds{0, D, W, 4}));
      } else {
        EXPECT_EQ(divider()->Top(), D) << "no layout in Nessuna";
        EXPECT_EQ(strip()->Height(), Wrap(D - 2LL));
        EXPECT_EQ(BoundsOf(pageArea()), (Bounds{1, 1, W - 2, H - 2})) << "inside the component's bevel";
      }
      EXPECT_EQ(resizes.size(), 1u) << "the layout reports no OnResize";
      if (d != Nessuna) ExpectFrameAroundCurrent();
      EXPECT_TRUE(ListIsSound(box));
      EXPECT_EQ(Damage("extremes-strip"), "");
    }
  }
}

// "+" and "-" hand the demo's strip size on with no bound: past INT_MAX it wraps to INT_MIN.
TEST(ExtremesDemo, PlusAndMinusWrapAtTheEndsOfTheRange) {
  testing_support::HeadlessSession s;
  Application->CreateForm(Form1);
  Form1->Show();
  s.pump();
  auto click = [&](const char* caption) {
    TControl* c = script::FindByCaption(Form1, caption);
    ASSERT_NE(c, nullptr);
    const TPoint p = c->Parent()->ClientToForm({c->Left() + c->Width() / 2, c->Top() + c->Height() / 2});
    ASSERT_EQ(Form1->ControlAtPos(p), c);
    s.click(Form1, p.X, p.Y);
  };
  Form1->OutBox1->SetDimensione_Sx(INT_MAX - 5);
  s.pump();
  click("+");
  EXPECT_EQ(Form1->OutBox1->Dimensione_Sx(), INT_MIN + 4);
  click("-");
  EXPECT_EQ(Form1->OutBox1->Dimensione_Sx(), INT_MAX - 5);
  Form1->OutBox1->SetDimensione_Sx(INT_MIN + 3);
  click("-");
  EXPECT_EQ(Form1->OutBox1->Dimensione_Sx(), INT_MAX - 6);
  for (int i = 0; i < 3; ++i) click("Dispone");
  EXPECT_EQ(Form1->OutBox1->Disposizione(), Verticale);
  EXPECT_EQ(testing_support::DamageCheck(Form1, "extremes-demo"), "");
  delete Form1;
  Form1 = nullptr;
}

// A left-button drag keeps the divider while the pointer goes anywhere, however far: the strip
// size follows the pointer's position in the component, and the release applies it.
TEST_F(Extremes, DividerDraggedFarOutOfTheWindow) {
  Start();
  for (PDisposizione d : {Verticale, Orizzontale}) {
    SCOPED_TRACE(Name(d));
    Arrange(d);
    const TPoint origin = box->ClientToForm({0, 0});
    auto along = [&](TPoint p) {
      return d == Verticale ? Wrap(static_cast<long long>(p.X) - origin.X)
                            : Wrap(static_cast<long long>(p.Y) - origin.Y);
    };
    const TPoint grip = divider()->ClientToForm({2, 2});
    session.press(&form, grip.X, grip.Y);
    ASSERT_TRUE(Access::Dragging(box));
    for (TPoint p : {TPoint{-1000000, -1000000}, TPoint{1000000, 1000000}, TPoint{-70000, 90000}}) {
      session.move(&form, p.X, p.Y);
      EXPECT_EQ(box->Dimensione_Sx(), along(p));
      EXPECT_EQ(d == Verticale ? divider()->Left() : divider()->Top(), along(p));
    }
    // At the very ends of the range the pointer's place in the divider cannot be told
    // exactly; the drag goes on, and whatever value results is laid out as any other.
    for (TPoint p : {TPoint{INT_MIN, INT_MIN}, TPoint{INT_MAX, INT_MAX}, TPoint{INT_MIN, INT_MAX}}) {
      session.move(&form, p.X, p.Y);
      EXPECT_EQ(d == Verticale ? divider()->Left() : divider()->Top(), box->Dimensione_Sx());
    }
    session.release(&form, INT_MAX, INT_MAX);
    EXPECT_FALSE(Access::Dragging(box));
    const int D = box->Dimensione_Sx();
    ASSERT_EQ(resizes.size(), 1u);
    session.pump();
    EXPECT_EQ(d == Verticale ? strip()->Width() : strip()->Height(), Wrap(D - 1LL));
    EXPECT_EQ(d == Verticale ? divider()->Left() : divider()->Top(), D);
    EXPECT_EQ(Damage("extremes-drag"), "");
  }
}

// ---- Page size ----------------------------------------------------------------------------
TEST_F(Extremes, PageSizeBelowOneBecomesThreeAtAnyValue) {
  Make();
  const std::pair<int, int> cases[] = {{INT_MIN, 3}, {INT_MIN + 1, 3}, {-1, 3}, {0, 3}, {1, 1}, {INT_MAX, INT_MAX}};
  for (auto [in, out] : cases) {
    box->SetPaginaLarghezza(in);
    box->SetPaginaAltezza(in);
    EXPECT_EQ(box->PaginaLarghezza(), out) << in;
    EXPECT_EQ(box->PaginaAltezza(), out) << in;
  }
}

// Thumbnails of INT_MAX by INT_MAX: the layout's x grows by L + 10 in wrapped arithmetic, and
// the wrap test compares ClientWidth with a wrapped right edge.
TEST_F(Extremes, PagesOfIntMaxSize) {
  Make();
  box->SetPaginaLarghezza(INT_MAX);
  box->SetPaginaAltezza(INT_MAX);
  AddPages(4);
  Show();
  for (TImage* t : Thumbnails(box)) EXPECT_EQ((std::pair{t->Width(), t->Height()}), (std::pair{INT_MAX, INT_MAX}));
  // Two strip widths: one whose ClientWidth lies above the wrapped right edges (one row) and
  // one below them (one thumbnail per row).
  for (int D : {100, 30}) {
    SCOPED_TRACE("Verticale, Dimensione_Sx " + std::to_string(D));
    box->SetDimensione_Sx(D);
    session.pump();
    const int cw = strip()->ClientWidth();
    EXPECT_TRUE(strip()->VertScrollBar()->IsScrollBarVisible());
    const auto want = VerticalPlaces(4, INT_MAX, INT_MAX, cw, strip()->VertScrollBar()->Position());
    EXPECT_EQ(Places(box), want) << "ClientWidth " << cw << ": " << Text(Places(box)) << "wanted " << Text(want);
    ExpectFrameAroundCurrent();
    EXPECT_EQ(Damage("extremes-page-size-v"), "");
  }
  EXPECT_EQ(Places(box)[1].Y, INT_MIN + 19) << "the second row starts INT_MAX + 10 lower, wrapped";

  // Scrolled as far down as the strip goes, then by the wheel through the message loop.
  strip()->VertScrollBar()->SetPosition(INT_MAX);
  session.pump();
  EXPECT_GT(strip()->VertScrollBar()->Position(), 0);
  EXPECT_EQ(Places(box),
            VerticalPlaces(4, INT_MAX, INT_MAX, strip()->ClientWidth(), strip()->VertScrollBar()->Position()));
  const TPoint over = strip()->ClientToForm({5, 5});
  session.wheel(&form, over.X, over.Y, -3);
  session.pump();
  EXPECT_EQ(Places(box),
            VerticalPlaces(4, INT_MAX, INT_MAX, strip()->ClientWidth(), strip()->VertScrollBar()->Position()));
  EXPECT_EQ(Damage("extremes-page-size-scrolled"), "");

  box->SetDisposizione(Orizzontale);
  box->SetDimensione_Sx(100);
  session.pump();
  const int hpos = strip()->HorzScrollBar()->Position();
  EXPECT_EQ(Places(box), HorizontalPlaces(4, INT_MAX, hpos));
  if (hpos == 0) {
    const std::vector<TPoint> literal = {{10, 10}, {INT_MIN + 19, 10}, {28, 10}, {INT_MIN + 37, 10}};
    EXPECT_EQ(Places(box), literal);
  }
  ExpectFrameAroundCurrent();
  EXPECT_EQ(Damage("extremes-page-size-h"), "");

  // A click on the first thumbnail, which covers the whole strip.
  ClickPage(1);
  EXPECT_EQ(box->CurrentPage(), 1);
  EXPECT_TRUE(ListIsSound(box));
}

// ---- A hundred thousand pages -------------------------------------------------------------
TEST_F(Extremes, AHundredThousandPages) {
  // Each step must stay linear in the number of pages: adding them one by one once walked the
  // whole list every time, which took most of a minute here.
  constexpr int kPages = 100000;
  Make();
  Show();
  const auto picture = PagePicture();
  for (int i = 0; i < kPages; ++i) box->AddPage(picture.get());
  ASSERT_EQ(Access::PageCount(box), kPages);
  session.pump();
  // 100 wide, so one thumbnail per row, 80 apart.
  EXPECT_EQ(thumb(kPages)->Top(), 10 + (kPages - 1) * 80);
  EXPECT_TRUE(ListIsSound(box));

  ClickPage(2);
  EXPECT_EQ(box->CurrentPage(), 2);
  ExpectFrameAroundCurrent();

  for (int i = 0; i < 3; ++i) {
    box->RemovePage(1);
    session.pump();
  }
  EXPECT_EQ(Access::PageCount(box), kPages - 3);
  EXPECT_EQ(box->CurrentPage(), kPages - 3);
  EXPECT_EQ(thumb(1)->Top(), 10);
  EXPECT_TRUE(ListIsSound(box));
  ExpectFrameAroundCurrent();
  // Adding after removals goes on from the new last page.
  box->AddPage(picture.get());
  EXPECT_EQ(thumb(kPages - 2)->Picture()->Width(), 51);
  EXPECT_TRUE(ListIsSound(box));
  EXPECT_EQ(Damage("extremes-many-pages"), "");

  delete box;
  box = nullptr;
  session.pump();
  EXPECT_EQ(form.ComponentCount(), 0);
}

// Adding goes on from whichever page is last after removals: the last, the first, the only one.
TEST_F(Extremes, AddingAfterRemovalsAppendsAtTheNewEnd) {
  Make();
  Show();
  const auto picture = PagePicture();
  const std::vector<std::vector<int>> removals = {{3}, {1}, {2}, {3, 2, 1}, {1, 1, 1}, {2, 2}};
  for (const auto& removal : removals) {
    SCOPED_TRACE("removing " + std::to_string(removal.size()) + " pages, first " + std::to_string(removal[0]));
    while (Access::PageCount(box) > 0) box->RemovePage(1);
    for (int i = 0; i < 3; ++i) box->AddPage(picture.get());
    for (int page : removal) box->RemovePage(page);
    const int left = Access::PageCount(box);
    box->AddPage(picture.get());
    box->AddPage(picture.get());
    EXPECT_EQ(Access::PageCount(box), left + 2);
    EXPECT_TRUE(ListIsSound(box));
    session.pump();
    EXPECT_EQ(thumb(left + 2)->Top(), 10 + (left + 1) * 80) << "laid out last";
  }
}

// ---- Window sizes -------------------------------------------------------------------------
TEST(ExtremesDemo, WindowOfOneByOneAndOfEightThousandSquare) {
  testing_support::HeadlessSession s;
  Application->CreateForm(Form1);
  Form1->Show();
  s.pump();
  TOutBox* box = Form1->OutBox1;
  for (auto [w, h] :
       {std::pair{1, 1}, std::pair{8000, 8000}, std::pair{1, 8000}, std::pair{8000, 1}, std::pair{1, 1}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    s.resize(Form1, w, h);
    ASSERT_EQ((std::pair{Form1->Framebuffer().width(), Form1->Framebuffer().height()}), (std::pair{w, h}));
    for (PDisposizione d : {Orizzontale, Nessuna, Verticale}) {
      box->SetDisposizione(d);
      s.pump();
      EXPECT_EQ(box->Dimensione_Sx(), 100);
      // Painted, and so laid out, even when none of its pixels lies in the window; a window of
      // no size has nothing to repaint and gets no paint.
      const bool painted = box->Width() > 0 && box->Height() > 0;
      if (d == Verticale && painted) {
        EXPECT_EQ(Access::Divider(box)->Left(), 100);
        EXPECT_EQ(box->PageBox()->Width(), Wrap(box->Width() - 101LL));
      }
      // A click where the first thumbnail is, and in the middle of the window.
      const TPoint t = Access::First(box)->Image->ClientToForm({5, 5});
      s.click(Form1, t.X, t.Y);
      s.click(Form1, w / 2, h / 2);
      EXPECT_TRUE(ListIsSound(box));
      EXPECT_EQ(testing_support::DamageCheck(Form1, "extremes-window"), "");
    }
  }
  delete Form1;
  Form1 = nullptr;
}

}  // namespace
