// The paint-time layout of panes, divider and thumbnails, the frame that follows the
// current thumbnail, the paint cycle that settles, and what the component looks like.
#include <cstdlib>
#include <filesystem>

#include "alloc_hook.h"
#include "outbox_support.h"

using namespace vcl;
using namespace outbox_test;
using vcl::backend::Button;

namespace {

// The component's size differs from test to test, so there is no SetUp: each test calls Make
// itself, and a loop over cases deletes the box and makes a new one for each.
struct Layout : OutBoxTest {
  // Reads the painted form at a point given in the control's own coordinates, as 0xRRGGBB. Points
  // outside the control are allowed: they read what is painted beside it, which is how the frame
  // around a thumbnail is checked.
  unsigned PixelAt(const TControl* c, int x, int y) {
    TPoint p = c->ClientToForm({x, y});
    return testing_support::Pixel(&form, p.X, p.Y);
  }
  // The frame reaches 2 pixels past the thumbnail on each side: a thumbnail of 51 by 70 at 10, 10
  // has its frame at 8, 8 with 55 by 74. The form must be painted before the call, as pixels are
  // read. A failed ASSERT leaves only this helper; the calling test goes on.
  void ExpectFramed(int page) {
    SCOPED_TRACE("frame around page " + std::to_string(page));
    const TImage* t = thumb(page);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(frame()->Visible());
    EXPECT_EQ(BoundsOf(frame()), (Bounds{t->Left() - 2, t->Top() - 2, t->Width() + 4, t->Height() + 4}));
    // Pixels only where the whole frame is in view.
    if (frame()->Left() < 0 || frame()->Top() < 0 || frame()->Left() + frame()->Width() > strip()->ClientWidth() ||
        frame()->Top() + frame()->Height() > strip()->ClientHeight())
      return;
    const int mid = t->Height() / 2;
    EXPECT_EQ(PixelAt(t, -2, mid), 0xFF0000u);  // outer ring red
    EXPECT_EQ(PixelAt(t, -1, mid), 0xFFFFFFu);  // inner ring white
    EXPECT_EQ(PixelAt(t, t->Width() + 1, mid), 0xFF0000u);
    // mid is half the height but serves as an x here; for a height of 70 it is 35, still within
    // the width of 51.
    EXPECT_EQ(PixelAt(t, mid, -1), 0xFFFFFFu);
    EXPECT_EQ(PixelAt(t, 0, mid), 0x000000u);   // the picture's own black edge
  }
};

// The expected places of n thumbnails, row by row. The pitch is 51 + 10 = 61 across and 70 + 10 =
// 80 down, so Grid(4, 2) gives {10, 10}, {71, 10}, {10, 90}, {71, 90}.
std::vector<TPoint> Grid(int n, int columns, int x0 = 10, int y0 = 10) {
  std::vector<TPoint> out;
  for (int i = 0; i < n; ++i) out.push_back({x0 + 61 * (i % columns), y0 + 80 * (i / columns)});
  return out;
}

}  // namespace

// In Verticale the strip size is one more than the strip's width after a paint, so 123 gives 122.
// Widths 122 and 123 lie on both sides of the second column's limit: it ends at 71 + 51 = 122,
// which must be less than the client width. In the scrolled rows the whole grid is moved by the
// bar's position: 10 - 30 = -20 down, or 10 - 25 = -15 across.
TEST_F(Layout, TheWorkedExample) {
  struct Case {
    const char* name;
    PDisposizione arrangement;
    int strip, width, height;  // strip size, component size
    int clientWidth;           // of the strip, with its bars (Verticale)
    int scroll;                // down in Verticale, right in Orizzontale
    std::vector<TPoint> places;
  } cases[] = {
      {"client 100", Verticale, 101, 400, 400, 100, 0, {{10, 10}, {10, 90}, {10, 170}, {10, 250}}},
      {"client 122", Verticale, 123, 400, 400, 122, 0, {{10, 10}, {10, 90}, {10, 170}, {10, 250}}},
      {"client 123", Verticale, 124, 400, 400, 123, 0, {{10, 10}, {71, 10}, {10, 90}, {71, 90}}},
      {"client 140", Verticale, 141, 400, 400, 140, 0, {{10, 10}, {71, 10}, {10, 90}, {71, 90}}},
      // A strip 129 high shows a vertical bar: 156 wide less 16.
      {"client 140 scrolled 30", Verticale, 157, 400, 131, 140, 30, {{10, -20}, {71, -20}, {10, 60}, {71, 60}}},
      {"Orizzontale", Orizzontale, 100, 400, 300, -1, 0, {{10, 10}, {71, 10}, {132, 10}, {193, 10}}},
      {"Orizzontale scrolled 25", Orizzontale, 100, 200, 300, -1, 25, {{-15, 10}, {46, 10}, {107, 10}, {168, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    delete box;
    Make(c.width, c.height);
    AddPages(4);
    box->SetDisposizione(c.arrangement);
    box->SetDimensione_Sx(c.strip);
    Show();
    session.pump();
    // The rows with -1 leave the client width unchecked.
    if (c.clientWidth >= 0) {
      EXPECT_EQ(strip()->ClientWidth(), c.clientWidth);
    }
    if (c.scroll) {
      TControlScrollBar* bar = c.arrangement == Verticale ? strip()->VertScrollBar() : strip()->HorzScrollBar();
      ASSERT_TRUE(bar->IsScrollBarVisible());
      bar->SetPosition(c.scroll);
      ASSERT_EQ(bar->Position(), c.scroll);
      // Scrolling alone already moves the thumbnails. The repaint makes the layout run with the
      // bar away from zero; if it left the position out, it would put them back at 10.
      box->Invalidate();
      session.pump();
    }
    EXPECT_EQ(Places(box), c.places);
    ExpectFramed(1);
    EXPECT_EQ(Damage("worked"), "");
  }
}

// A row of k thumbnails ends at 61 * k, and that must be less than the client width: 122 < 123
// allows two, 183 < 184 three and 244 < 245 four. The first of a row is placed whatever the width,
// so even 40 gives one column.
TEST_F(Layout, ARowHoldsTheThumbnailsThatEndBeforeTheClientWidthAndAlwaysOne) {
  struct Case {
    int clientWidth, columns;
  } cases[] = {{40, 1},  {60, 1},  {61, 1},  {62, 1},  {121, 1}, {122, 1}, {123, 2},
               {182, 2}, {183, 2}, {184, 3}, {243, 3}, {244, 3}, {245, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clientWidth);
    delete box;
    // High enough for six thumbnails in one column, which end at 10 + 5 * 80 + 70 = 480, so no
    // vertical bar narrows the client width being tested.
    Make(600, 520);
    AddPages(6);
    box->SetDimensione_Sx(c.clientWidth + 1);
    Show();
    session.pump();
    ASSERT_EQ(strip()->ClientWidth(), c.clientWidth);
    EXPECT_EQ(Places(box), Grid(6, c.columns));
    // A strip narrower than a thumbnail still shows one a row, reaching past its edge (the
    // frame, 2 pixels wider on each side, reaches 2 further).
    EXPECT_EQ(strip()->HorzScrollBar()->IsScrollBarVisible(), c.clientWidth < 63);
    EXPECT_EQ(Damage("columns"), "");
  }
}

// The client width of 40 is less than the frame's right edge at 63, so the horizontal bar shows.
// Scrolling by 15 takes the thumbnails to 10 - 15 = -5, and the layout returns them to 10, since
// in Verticale only the vertical position is subtracted.
TEST_F(Layout, InVerticaleTheSidewaysScrollIsIgnored) {
  Make(600, 520);
  AddPages(3);
  box->SetDimensione_Sx(41);
  Show();
  ASSERT_TRUE(strip()->HorzScrollBar()->IsScrollBarVisible());
  strip()->HorzScrollBar()->SetPosition(15);
  EXPECT_EQ(thumb(1)->Left(), -5);  // the scroll moved them
  box->Invalidate();
  session.pump();
  EXPECT_EQ(Places(box), Grid(3, 1));
  EXPECT_EQ(Damage("sideways"), "");
}

// The tenth thumbnail starts at 10 + 9 * 61 = 559, past the strip's width of 398. No thumbnail
// wraps in this arrangement, so the bar has to appear.
TEST_F(Layout, InOrizzontaleOneRowRunsOnPastTheStrip) {
  Make(400, 300);
  box->SetDisposizione(Orizzontale);
  AddPages(10);
  Show();
  EXPECT_EQ(Places(box), Grid(10, 10));
  EXPECT_TRUE(strip()->HorzScrollBar()->IsScrollBarVisible());
  EXPECT_EQ(Damage("one-row"), "");
}

// Two fit in 130, as 122 < 130. The third, at 10, 90, ends at 160, below the strip's 150, and the
// bar takes 16 pixels. The fourth is then tested against 114 and wraps to 170 instead of standing
// beside the third. This needs a layout that reads the client width anew as it goes, not once at
// the start.
TEST_F(Layout, AVerticalBarThatAppearsDuringTheWalkWrapsTheLaterThumbnails) {
  Make(400, 152);  // a strip 150 high
  box->SetDimensione_Sx(131);
  Show();
  ASSERT_EQ(strip()->ClientWidth(), 130);
  Clear();
  AddPages(5);
  session.pump();
  // Two a row until the third thumbnail reaches below the strip; from then on the client
  // width is 114 and the rows hold one.
  EXPECT_EQ(Places(box), (std::vector<TPoint>{{10, 10}, {71, 10}, {10, 90}, {10, 170}, {10, 250}}));
  EXPECT_EQ(strip()->ClientWidth(), 114);
  EXPECT_EQ(changes, (std::vector<int>{1, 1}));  // the add, and the one layout
  // The next layout meets the narrower strip from the first thumbnail on.
  box->Invalidate();
  // The second thumbnail, left at 71, 10 by the first layout, now fails the test as well, since
  // its end at 122 is not below 114.
  session.pump();
  EXPECT_EQ(Places(box), Grid(5, 1));
  EXPECT_EQ(Damage("bar-appears"), "");
}

// While the divider is held, a page, the page width and the current page are all changed, which a
// layout would act on. Only the frame moves, and it is moved by SetCurrentPage itself, so its
// bounds must be the same before and after the paint.
TEST_F(Layout, APaintDuringADragMovesNothing) {
  Make(400, 300);
  AddPages(2);
  Show();
  Press(101, 150);
  const Bounds s = BoundsOf(strip()), p = BoundsOf(pageArea()), d = BoundsOf(divider()), f = BoundsOf(frame());
  const std::vector<TPoint> places = Places(box);
  Clear();
  AddPages(1);
  box->SetPaginaLarghezza(30);
  box->SetCurrentPage(2);  // marks page 2 at once, outside a paint
  // Only the setter's 2 is there: adding a page to a list that already has some reports nothing.
  ASSERT_EQ(changes, std::vector<int>{2});
  const Bounds f2 = BoundsOf(frame());
  box->Invalidate();
  session.pump();
  EXPECT_EQ(BoundsOf(strip()), s);
  EXPECT_EQ(BoundsOf(pageArea()), p);
  EXPECT_EQ(BoundsOf(divider()), d);
  EXPECT_NE(f2, f);
  EXPECT_EQ(BoundsOf(frame()), f2);
  std::vector<TPoint> withNew = places;
  // An added thumbnail stands at the strip's corner until a layout places it.
  withNew.push_back({0, 0});
  EXPECT_EQ(Places(box), withNew);
  EXPECT_EQ(changes, std::vector<int>{2});
  EXPECT_EQ(Damage("drag-paint"), "");
  // The release at 101 leaves a strip 100 wide. With a page width of 30 the second thumbnail ends
  // at 50 + 30 = 80 and fits; a third in the row would end at 120, so it wraps.
  Release(101, 150);
  // Laid out at once with the pitch of 40 that was written during the drag.
  EXPECT_EQ(Places(box), (std::vector<TPoint>{{10, 10}, {50, 10}, {10, 90}}));
}

// Going back to Orizzontale does not place the thumbnails by itself: they keep their old places
// after the setter and move only with the next paint, so they are compared both before and after
// the pump.
TEST_F(Layout, InNessunaNothingIsLaidOutUntilAStripArrangementPaints) {
  Make(400, 300);
  AddPages(1);
  Show();
  box->SetDisposizione(Nessuna);
  session.pump();
  EXPECT_EQ(BoundsOf(pageArea()), (Bounds{1, 1, 398, 298}));
  Clear();
  AddPages(2);
  session.pump();
  EXPECT_EQ(Places(box), (std::vector<TPoint>{{10, 10}, {0, 0}, {0, 0}}));
  EXPECT_TRUE(changes.empty());  // neither the adds nor the paint in Nessuna report
  EXPECT_FALSE(frame()->Visible());
  EXPECT_EQ(Damage("nessuna"), "");
  box->SetDisposizione(Orizzontale);
  EXPECT_EQ(Places(box), (std::vector<TPoint>{{10, 10}, {0, 0}, {0, 0}}));
  session.pump();
  EXPECT_EQ(Places(box), Grid(3, 3));
  ExpectFramed(1);
  EXPECT_EQ(Damage("nessuna-after"), "");
}

// The steps run on one component and build on each other, so their order matters: the drag presses
// at 141 because the second step left the divider at 140. Removing page 1 of three leaves two
// pages, with the new last one, 2, current.
TEST_F(Layout, TheFrameFollowsItsThumbnailAfterEveryPaintAndStaysWhenTheLastPageGoes) {
  Make(400, 300);
  AddPages(3);
  Show();
  ExpectFramed(1);
  struct Step {
    const char* name;
    std::function<void()> run;
    int current;
  } steps[] = {
      {"click page 2", [&] { ClickPage(2); }, 2},
      {"wider strip", [&] { box->SetDimensione_Sx(140); }, 2},
      {"strip on top", [&] { box->SetDisposizione(Orizzontale); }, 2},
      {"page 1 removed", [&] { box->RemovePage(1); }, 2},
      {"page added", [&] { AddPages(1); }, 2},
      {"click page 1", [&] { ClickPage(1); }, 1},
      {"strip on the left", [&] { box->SetDisposizione(Verticale); }, 1},
      {"divider dragged", [&] { Press(141, 100); MoveTo(80, 100); Release(80, 100); }, 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.run();
    session.pump();
    EXPECT_EQ(box->CurrentPage(), s.current);
    ExpectFramed(s.current);
    EXPECT_EQ(Damage("frame"), "");
  }
  while (Access::PageCount(box) > 1) box->RemovePage(1);
  session.pump();
  ExpectFramed(1);
  // Taken with one page left. Once that page goes there is no thumbnail to follow, and the frame
  // must keep exactly these bounds.
  const Bounds last = BoundsOf(frame());
  box->RemovePage(1);
  session.pump();
  // A white box with a red outline, where the last thumbnail stood.
  EXPECT_TRUE(frame()->Visible());
  EXPECT_EQ(BoundsOf(frame()), last);
  // With no picture over it the inside of the frame shows: red on the outermost pixel, white from
  // the next one in up to the middle.
  EXPECT_EQ(PixelAt(frame(), 0, 20), 0xFF0000u);
  EXPECT_EQ(PixelAt(frame(), last.width - 1, 20), 0xFF0000u);
  EXPECT_EQ(PixelAt(frame(), 20, last.height - 1), 0xFF0000u);
  EXPECT_EQ(PixelAt(frame(), 1, 20), 0xFFFFFFu);
  EXPECT_EQ(PixelAt(frame(), last.width / 2, last.height / 2), 0xFFFFFFu);
  EXPECT_EQ(Damage("frame-empty"), "");
}

// A layout that invalidated something although nothing had moved would make each paint ask for
// another, and the cycle would never settle. Each arrangement is tried with an empty list and with
// five pages.
TEST_F(Layout, APaintThatFindsEverythingInPlaceInvalidatesAndPresentsNothingMore) {
  for (PDisposizione d : {Verticale, Orizzontale, Nessuna}) {
    for (int pages : {0, 5}) {
      SCOPED_TRACE(std::to_string(d) + " with " + std::to_string(pages) + " pages");
      delete box;
      Make(400, 300);
      AddPages(pages);
      box->SetDisposizione(d);
      Show();
      session.pump();
      long long settled = presented();
      session.pump();
      EXPECT_EQ(presented(), settled);

      Clear();
      box->Invalidate();
      // PaintPending is called for its effect as well as its result: it carries out the paint just
      // asked for, and nothing may be left to paint right after it.
      ASSERT_TRUE(form.PaintPending());  // one pass: the component's own face, and its layout
      EXPECT_FALSE(form.NeedsPaint());
      // Only visible controls are looked at; in Nessuna the strip and the divider are hidden.
      for (const TWinControl* w : {static_cast<const TWinControl*>(box), static_cast<const TWinControl*>(strip()),
                                   static_cast<const TWinControl*>(pageArea()),
                                   static_cast<const TWinControl*>(divider())})
        if (w->Visible()) {
          EXPECT_TRUE(w->InvalidRegion().empty()) << w->ClassName();
        }
      // A single layout marks page 1 a single time. Nessuna reports nothing from a paint, and an
      // empty list has no page to mark.
      EXPECT_EQ(changes, (d != Nessuna && pages ? std::vector<int>{1} : std::vector<int>{}));
      settled = presented();
      session.pump();
      EXPECT_EQ(presented(), settled);
      EXPECT_EQ(changes.size(), d != Nessuna && pages ? 1u : 0u);
    }
  }
}

// The total of allocations is compared, not the live blocks, so a block taken and freed again
// inside a layout would count too. The layouts are called directly, after the pump, to leave out
// whatever the painting around them allocates.
TEST_F(Layout, TheLayoutsAllocateNothing) {
  Make(400, 300);
  AddPages(20);
  // A handler that records the pages grows a vector, and that would be counted against the layout.
  box->OnChangePage = nullptr;
  for (PDisposizione d : {Verticale, Orizzontale}) {
    box->SetDisposizione(d);
    Show();
    session.pump();
    const long before = alloc_hook::Allocations();
    if (d == Verticale)
      Access::RunLayoutVertical(box);
    else
      Access::RunLayoutHorizontal(box);
    // Writing the same page again marks it again, and that must not allocate either.
    box->SetCurrentPage(box->CurrentPage());
    EXPECT_EQ(alloc_hook::Allocations(), before) << static_cast<int>(d);
  }
}

// The exception starts in a handler called during the paint and passes through pump to the test,
// so the flag has to be cleared on that way out too and not only on a normal return. If it stayed
// set, a later SetCurrentPage in Nessuna would be taken for part of a paint and would not be
// reported.
TEST_F(Layout, APaintEndsWithThePaintingFlagClearedEvenWhenAHandlerThrows) {
  Make(400, 300);
  AddPages(2);
  Show();
  bool painting = false;
  box->OnChangePage = [&](TObject*, int) {
    painting = Access::Painting(box);
    throw std::runtime_error("handler failed");
  };
  box->Invalidate();
  EXPECT_THROW(session.pump(), std::runtime_error);
  EXPECT_TRUE(painting);
  EXPECT_FALSE(Access::Painting(box));
  // Outside a paint the flag is clear, so in Nessuna the host hears of the page.
  box->OnChangePage = [&](TObject*, int page) { changes.push_back(page); };
  Clear();
  box->SetDisposizione(Nessuna);
  box->SetCurrentPage(2);
  EXPECT_EQ(changes, std::vector<int>{2});
  box->SetDisposizione(Verticale);
  session.pump();
  EXPECT_EQ(Damage("after-throw"), "");
}

// An empty list must not end the layout before the panes are sized: 150 - 1 = 149 for the strip
// and 400 - 150 - 1 = 249 for the page area.
TEST_F(Layout, WithNoPagesThePanesAndTheDividerAreStillSized) {
  Make(400, 300);
  box->SetDimensione_Sx(150);
  Show();
  EXPECT_EQ(strip()->Width(), 149);
  EXPECT_EQ(pageArea()->Width(), 249);
  EXPECT_EQ(BoundsOf(divider()), (Bounds{150, 0, 4, 300}));
  EXPECT_FALSE(frame()->Visible());
  EXPECT_TRUE(changes.empty());
}

// ---- What it looks like --------------------------------------------------------------------
TEST_F(Layout, EachArrangementRendered) {
  struct Case {
    PDisposizione arrangement;
    const char* file;
  } cases[] = {{Verticale, "outbox-verticale"}, {Orizzontale, "outbox-orizzontale"}, {Nessuna, "outbox-nessuna"}};
  const char* docs = std::getenv("OUTBOX_DOCS");  // also written there when set
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    delete box;
    Make(427, 260);
    auto* content = new TPanel(&form);
    content->SetBounds(10, 10, 200, 120);
    content->SetCaption("Pagina 1");
    content->SetParent(box->PageBox());
    AddPages(5);
    box->SetDisposizione(c.arrangement);
    // 140 makes the strip 139 wide in Verticale, room for two columns as 122 < 139. In Orizzontale
    // one row ends at 10 + 70 = 80, within a strip of about 100.
    box->SetDimensione_Sx(c.arrangement == Verticale ? 140 : 100);
    Show();
    session.pump();
    ClickPage(2);
    if (c.arrangement != Nessuna) {
      ExpectFramed(2);
      // A point near the bottom right corner, beyond the last thumbnail, shows the strip's bare
      // background.
      EXPECT_EQ(PixelAt(strip(), strip()->ClientWidth() - 3, strip()->ClientHeight() - 3), 0x808080u);
      // The divider: a raised bar in button face.
      const TPanel* d = divider();
      const bool v = c.arrangement == Verticale;
      const int across = v ? 0 : 0, along = v ? d->Height() / 2 : d->Width() / 2;
      // Reads pixel a of the divider's 4, counted across it at the middle of its length: from the
      // left in Verticale, from the top in Orizzontale.
      auto at = [&](int a) { return v ? PixelAt(d, a, along) : PixelAt(d, along, a); };
      EXPECT_EQ(at(across), 0xFFFFFFu);
      EXPECT_EQ(at(1), 0xC0C0C0u);
      EXPECT_EQ(at(2), 0xC0C0C0u);
      EXPECT_EQ(at(3), 0x808080u);
    } else {
      EXPECT_EQ(BoundsOf(pageArea()), (Bounds{1, 1, 425, 258}));
    }
    EXPECT_EQ(Damage(c.file), "");
    std::string path = testing_support::SavePng(&form, c.file);
    // An empty OUTBOX_DOCS counts as not set. Without overwrite_existing a second run would fail,
    // because copy_file reports an error when the target is already there.
    if (docs && *docs) std::filesystem::copy_file(path, std::string(docs) + "/" + c.file + ".png",
                                                  std::filesystem::copy_options::overwrite_existing);
  }
}
