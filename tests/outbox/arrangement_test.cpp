// The arrangement, the strip size, the divider drag through the message loop, and OnResize.
#include "outbox_support.h"

using namespace vcl;
using namespace outbox_test;
using vcl::backend::Button;

namespace {

// A 400 by 300 component is the base of every number in this group's tables. Its strip size starts
// at 100, so the divider stands at 100 and covers columns 100 to 103.
struct Arrangement : OutBoxTest {
  void SetUp() override {
    Make(400, 300);
    Show();
    Clear();
  }
};

const char* NameOf(PDisposizione d) {
  switch (d) {
    case Verticale: return "Verticale";
    case Orizzontale: return "Orizzontale";
    case Nessuna: return "Nessuna";
  }
  // Reached only for a value outside the three, which the switch lets through because it has no
  // default.
  return "?";
}

}  // namespace

// The reports carry widths in every arrangement, even where the panes are stacked. Verticale gives
// 100 - 1 = 99 for the strip and 400 - 100 - 1 = 299 for the page area. Orizzontale gives 398 for
// both, the width inside the 1 pixel border. In Nessuna the strip keeps its 99 and the page area
// takes the full 398.
TEST_F(Arrangement, EachValueShowsHidesAndAlignsThePanesAndReportsTheirWidthsEveryTime) {
  struct Case {
    PDisposizione value;
    bool stripVisible, dividerVisible;
    TCursor cursor;
    TAlign stripAlign, pageAlign;
    std::pair<int, int> reported;    // from the laid-out Verticale state, before any paint
    Bounds strip, page, divider;     // after the next paint (strip and divider: Verticale values kept when hidden)
  } cases[] = {
      {Verticale, true, true, crHSplit, alLeft, alRight, {99, 299},
       {1, 1, 99, 298}, {100, 1, 299, 298}, {100, 0, 4, 300}},
      {Orizzontale, true, true, crVSplit, alTop, alBottom, {398, 398},
       {1, 1, 398, 99}, {1, 100, 398, 199}, {0, 100, 400, 4}},
      // The strip and the divider are hidden; the cursor and the strip's alignment stay.
      {Nessuna, false, false, crHSplit, alLeft, alClient, {99, 398},
       {1, 1, 99, 298}, {1, 1, 398, 298}, {100, 0, 4, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(NameOf(c.value));
    // Each row starts from a laid-out Verticale, because the values expected of the hidden parts
    // in Nessuna are the ones left over from it. Coming straight from the Orizzontale row, the
    // cursor, the strip's alignment and the divider's bounds would be others.
    box->SetDisposizione(Verticale);
    session.pump();
    Clear();
    // The second write repeats the value already held, and the report count must still rise to 2,
    // so the setter may not return early on an equal value.
    for (int write = 1; write <= 2; ++write) {
      SCOPED_TRACE(write);
      box->SetDisposizione(c.value);
      EXPECT_EQ(box->Disposizione(), c.value);
      EXPECT_EQ(strip()->Visible(), c.stripVisible);
      EXPECT_TRUE(pageArea()->Visible());
      EXPECT_EQ(divider()->Visible(), c.dividerVisible);
      EXPECT_EQ(divider()->Cursor(), c.cursor);
      EXPECT_EQ(strip()->Align(), c.stripAlign);
      EXPECT_EQ(pageArea()->Align(), c.pageAlign);
      EXPECT_FALSE(box->InvalidRegion().empty());  // the repaint is asked for, not run
      ASSERT_EQ(resizes.size(), static_cast<std::size_t>(write));
      EXPECT_EQ(resizes.back(), c.reported);
    }
    // Positions and heights are compared only from here on, since the paint is what settles them.
    session.pump();
    EXPECT_EQ(BoundsOf(strip()), c.strip);
    EXPECT_EQ(BoundsOf(pageArea()), c.page);
    EXPECT_EQ(BoundsOf(divider()), c.divider);
    EXPECT_EQ(resizes.size(), 2u);  // the paint reports nothing
    EXPECT_EQ(Damage(std::string("arrangement-") + NameOf(c.value)), "");
  }
}

// With strip size S and component size W across the divider, the setter gives the strip S - 2 and
// the page area W - S - 4; the next paint makes them S - 1 and W - S - 1. For S = 120 and W = 400
// that is 118 and 276, then 119 and 279. Nothing is clamped, so S = 500 gives a page area of -104,
// then -101. The divider stands at S itself both times.
TEST_F(Arrangement, TheStripSizeIsStoredUnboundedAndSizesThePanesTwiceOver) {
  struct Case {
    PDisposizione arrangement;
    int value;
    Bounds divider;                // right after the setter
    int stripSize, pageSize;       // across the divider, right after the setter
    std::pair<int, int> reported;  // the two widths
    int stripLaid, pageLaid;       // across the divider, after the next paint
    Bounds dividerLaid;
  } cases[] = {
      {Verticale, 120, {120, 0, 4, 300}, 118, 276, {118, 276}, 119, 279, {120, 0, 4, 300}},
      {Verticale, 0, {0, 0, 4, 300}, -2, 396, {-2, 396}, -1, 399, {0, 0, 4, 300}},
      {Verticale, -10, {-10, 0, 4, 300}, -12, 406, {-12, 406}, -11, 409, {-10, 0, 4, 300}},
      {Verticale, 500, {500, 0, 4, 300}, 498, -104, {498, -104}, 499, -101, {500, 0, 4, 300}},
      {Orizzontale, 120, {0, 120, 400, 4}, 118, 176, {398, 398}, 119, 179, {0, 120, 400, 4}},
      {Orizzontale, 0, {0, 0, 400, 4}, -2, 296, {398, 398}, -1, 299, {0, 0, 400, 4}},
      {Orizzontale, -10, {0, -10, 400, 4}, -12, 306, {398, 398}, -11, 309, {0, -10, 400, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(NameOf(c.arrangement)) + " " + std::to_string(c.value));
    box->SetDisposizione(c.arrangement);
    // Brings the last row's value, such as -10, back to 100, so that each row measures one change
    // from the same start.
    box->SetDimensione_Sx(100);
    session.pump();
    Clear();
    for (int write = 1; write <= 2; ++write) {
      box->SetDimensione_Sx(c.value);
      EXPECT_EQ(box->Dimensione_Sx(), c.value);
      EXPECT_EQ(BoundsOf(divider()), c.divider);
      // In Orizzontale the size across the divider is a height, while the report still holds
      // widths. That is why those rows expect {398, 398} whatever the value.
      const bool v = c.arrangement == Verticale;
      EXPECT_EQ(v ? strip()->Width() : strip()->Height(), c.stripSize);
      EXPECT_EQ(v ? pageArea()->Width() : pageArea()->Height(), c.pageSize);
      ASSERT_EQ(resizes.size(), static_cast<std::size_t>(write));  // the same value again reports again
      EXPECT_EQ(resizes.back(), c.reported);
    }
    session.pump();
    const bool v = c.arrangement == Verticale;
    EXPECT_EQ(v ? strip()->Width() : strip()->Height(), c.stripLaid);
    EXPECT_EQ(v ? pageArea()->Width() : pageArea()->Height(), c.pageLaid);
    EXPECT_EQ(BoundsOf(divider()), c.dividerLaid);
    EXPECT_EQ(box->Dimensione_Sx(), c.value);
    // Still the two reports of the two writes: in Verticale the paint has widened the strip by 1
    // and the page area by 3 without telling the host.
    EXPECT_EQ(resizes.size(), 2u);
    EXPECT_EQ(Damage("stripsize"), "");
  }
}

// Nessuna is treated like Orizzontale here: the value goes to the divider's Top and the strip's
// Height, 120 - 2 = 118, although the strip last stood on the left. The strip's width is not
// touched, so the report holds the 99 of the last Verticale layout.
TEST_F(Arrangement, InNessunaTheStripSizeGoesToTheHiddenPartsAndThePageAreaStaysFull) {
  box->SetDisposizione(Nessuna);
  session.pump();
  Clear();
  box->SetDimensione_Sx(120);
  EXPECT_EQ(divider()->Top(), 120);
  EXPECT_EQ(strip()->Height(), 118);
  EXPECT_EQ(BoundsOf(pageArea()), (Bounds{1, 1, 398, 298}));  // realigned to the client area
  ASSERT_EQ(resizes.size(), 1u);
  EXPECT_EQ(resizes[0], std::make_pair(99, 398));  // the hidden strip's width as last set
  session.pump();
  EXPECT_EQ(BoundsOf(pageArea()), (Bounds{1, 1, 398, 298}));
  EXPECT_EQ(Damage("nessuna-size"), "");
}

// No paint runs between the steps, so the reports hold the setter's sizes, S - 2 and 396 - S.
// Eleven steps down from 100 end at -10 and fill reports 0 to 10; report 11 is the first step up,
// at 0 again, and report 21 is back at 100.
TEST_F(Arrangement, StepsOfTenRetraceTheirValuesAndEachReports) {
  for (int i = 0; i < 11; ++i) box->SetDimensione_Sx(box->Dimensione_Sx() - 10);
  EXPECT_EQ(box->Dimensione_Sx(), -10);
  for (int i = 0; i < 11; ++i) box->SetDimensione_Sx(box->Dimensione_Sx() + 10);
  EXPECT_EQ(box->Dimensione_Sx(), 100);
  ASSERT_EQ(resizes.size(), 22u);
  EXPECT_EQ(resizes[9], std::make_pair(-2, 396));     // at 0
  EXPECT_EQ(resizes[10], std::make_pair(-12, 406));   // at -10
  EXPECT_EQ(resizes[11], resizes[9]);
  EXPECT_EQ(resizes[21], std::make_pair(98, 296));    // back at 100
}

// Both setters must do the rest of their work when there is no handler to call. The strip is 130 -
// 2 = 128 wide after them, and 129 once the paint has laid it out.
TEST_F(Arrangement, AnUnassignedOnResizeLeavesEverythingElse) {
  box->OnResize = nullptr;
  box->SetDimensione_Sx(130);
  box->SetDisposizione(Verticale);
  EXPECT_EQ(divider()->Left(), 130);
  EXPECT_EQ(strip()->Width(), 128);
  session.pump();
  EXPECT_EQ(strip()->Width(), 129);
}

// The form's new size reaches the component, but OnResize stays silent. The strip size is kept, so
// all of the extra width goes to the page area: 500 - 100 - 1 = 399.
TEST_F(Arrangement, AChangeOfTheComponentsOwnSizeReportsNoResizeAndLaysOutAgain) {
  session.resize(&form, 500, 350);
  EXPECT_EQ(box->Width(), 500);
  EXPECT_TRUE(resizes.empty());
  EXPECT_EQ(BoundsOf(pageArea()), (Bounds{100, 1, 399, 348}));
  EXPECT_EQ(BoundsOf(divider()), (Bounds{100, 0, 4, 350}));
  EXPECT_EQ(Damage("ownsize"), "");
}

// ---- The divider drag through the message loop ---------------------------------------------
struct Drag : OutBoxTest {
  // One page is added so that there is a thumbnail and a frame whose places can be watched while
  // the divider moves.
  void SetUp() override {
    Make(400, 300);
    AddPages(1);
    Show();
    Clear();
  }
};

// The panes wait for the release, which goes through the setter and so gives its sizes first: 160
// - 2 = 158 and 400 - 160 - 4 = 236, then 159 and 239 after the paint. The divider's edge jumps to
// the pointer: pressed at 101, one pixel inside, and moved to 160, it stands at 160 and not at
// 159.
TEST_F(Drag, TheDividerFollowsThePointerAloneAndTheReleaseSizesThePanes) {
  struct Case {
    PDisposizione arrangement;
    int pressX, pressY, toX, toY;
    Bounds dividerDuring;
    std::pair<int, int> reported;
    int stripSet, pageSet;     // across the divider, by the release's setter
    int stripLaid, pageLaid;   // after the paint that follows
  } cases[] = {
      {Verticale, 101, 150, 160, 150, {160, 0, 4, 300}, {158, 236}, 158, 236, 159, 239},
      {Orizzontale, 200, 101, 200, 160, {0, 160, 400, 4}, {398, 398}, 158, 136, 159, 139},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(NameOf(c.arrangement));
    box->SetDisposizione(c.arrangement);
    box->SetDimensione_Sx(100);
    session.pump();
    Clear();
    const bool v = c.arrangement == Verticale;
    const Bounds stripBefore = BoundsOf(strip()), pageBefore = BoundsOf(pageArea());
    const Bounds thumbBefore = BoundsOf(thumb(1)), frameBefore = BoundsOf(frame());

    Press(c.pressX, c.pressY);
    EXPECT_TRUE(Access::Dragging(box));
    EXPECT_EQ(Application->CaptureControl(), divider());
    // Read after the press, so that only what the move presents can raise the count.
    const long long before = presented();
    MoveTo(c.toX, c.toY);
    EXPECT_EQ(BoundsOf(divider()), c.dividerDuring);
    EXPECT_EQ(box->Dimensione_Sx(), 160);
    EXPECT_GT(presented(), before);  // the uncovered parts were painted, without a layout
    EXPECT_EQ(BoundsOf(strip()), stripBefore);
    EXPECT_EQ(BoundsOf(pageArea()), pageBefore);
    EXPECT_EQ(BoundsOf(thumb(1)), thumbBefore);
    EXPECT_EQ(BoundsOf(frame()), frameBefore);
    EXPECT_TRUE(resizes.empty());
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(Damage("drag-during"), "");

    // The injected event carries coordinates of the form's window, so the point is converted from
    // the component's own.
    vcl::TPoint at = box->ClientToForm({c.toX, c.toY});
    // The release goes to the divider and is dispatched; the paint is held back to look at
    // the setter's sizes first.
    vcl::backend::Event e;
    e.type = vcl::backend::EventType::MouseUp;
    e.window = form.Window()->id();
    e.x = at.X;
    e.y = at.Y;
    session.backend().inject(e);
    // Release() would not do here, because the panes are already laid out when it returns.
    Application->HandleMessage(false);
    EXPECT_FALSE(Access::Dragging(box));
    ASSERT_EQ(resizes.size(), 1u);
    EXPECT_EQ(resizes[0], c.reported);
    EXPECT_EQ(v ? strip()->Width() : strip()->Height(), c.stripSet);
    EXPECT_EQ(v ? pageArea()->Width() : pageArea()->Height(), c.pageSet);
    session.pump();
    EXPECT_EQ(v ? strip()->Width() : strip()->Height(), c.stripLaid);
    EXPECT_EQ(v ? pageArea()->Width() : pageArea()->Height(), c.pageLaid);
    EXPECT_EQ(BoundsOf(divider()), c.dividerDuring);
    EXPECT_EQ(resizes.size(), 1u);
    EXPECT_FALSE(changes.empty());  // the layout after the drag marks the page again
    EXPECT_EQ(Damage("drag-after"), "");
  }
}

// The left button captures the pointer, so the divider hears moves outside itself and outside the
// component. At 450 the release reports 450 - 2 = 448 and 400 - 450 - 4 = -54. Release also lets
// the paint run, hence 449 and -51 below without a pump.
TEST_F(Drag, WithTheLeftButtonHeldTheDividerFollowsPastTheComponentsEdges) {
  Press(101, 150);
  MoveTo(-40, 150);
  EXPECT_EQ(divider()->Left(), -40);
  EXPECT_EQ(box->Dimensione_Sx(), -40);
  MoveTo(450, 20);
  EXPECT_EQ(divider()->Left(), 450);
  EXPECT_EQ(box->Dimensione_Sx(), 450);
  EXPECT_TRUE(resizes.empty());
  Release(450, 20);
  EXPECT_EQ(box->Dimensione_Sx(), 450);
  ASSERT_EQ(resizes.size(), 1u);
  EXPECT_EQ(resizes[0], std::make_pair(448, -54));
  EXPECT_EQ(strip()->Width(), 449);
  EXPECT_EQ(pageArea()->Width(), -51);
  EXPECT_EQ(Application->CaptureControl(), nullptr);
  EXPECT_EQ(Damage("drag-outside"), "");
}

// Without the capture the divider hears only what lands on its 4 pixels. Standing at 100 to 103 it
// is hit by 103 and moves to 103 to 106, so 105 hits it again. Then 160 lies beyond 105 to 108 and
// is lost, and so is the release over the page area. The drag flag stays set until a release
// reaches the divider.
TEST_F(Drag, ARightButtonDragReleasedAwayFromTheDividerStaysInProgress) {
  Press(101, 150, Button::Right);
  EXPECT_TRUE(Access::Dragging(box));
  EXPECT_EQ(Application->CaptureControl(), nullptr);  // only the left button captures
  MoveTo(103, 150);                                   // still over the divider
  EXPECT_EQ(divider()->Left(), 103);
  MoveTo(105, 150);
  EXPECT_EQ(divider()->Left(), 105);
  MoveTo(160, 150);  // off the divider: it does not hear the move
  EXPECT_EQ(divider()->Left(), 105);
  Release(300, 150, Button::Right);  // over the page area
  EXPECT_TRUE(Access::Dragging(box));
  EXPECT_EQ(box->Dimensione_Sx(), 105);
  EXPECT_TRUE(resizes.empty());

  // Repaints still skip the layout and the marking of the current page.
  box->Invalidate();
  box->SetPaginaLarghezza(30);
  session.pump();
  // A layout would have made the strip 105 - 1 = 104 wide; the old 99 shows that none ran.
  EXPECT_EQ(strip()->Width(), 99);
  EXPECT_TRUE(changes.empty());

  MoveTo(107, 150);  // back over the divider: it moves again
  EXPECT_EQ(divider()->Left(), 107);
  Release(107, 150, Button::Right);
  EXPECT_FALSE(Access::Dragging(box));
  ASSERT_EQ(resizes.size(), 1u);
  EXPECT_EQ(resizes[0], std::make_pair(105, 289));
  EXPECT_EQ(strip()->Width(), 106);
  EXPECT_EQ(pageArea()->Width(), 292);
  EXPECT_FALSE(changes.empty());
  EXPECT_EQ(Damage("drag-right"), "");
}

// The release alone applies the place: the divider's 100 plus the pointer's 2 within it gives 102,
// and the panes are sized from that.
TEST_F(Drag, AClickWithoutAMoveAppliesThePointersPlace) {
  Press(102, 150);
  Release(102, 150);
  EXPECT_EQ(box->Dimensione_Sx(), 102);
  ASSERT_EQ(resizes.size(), 1u);
  EXPECT_EQ(resizes[0], std::make_pair(100, 294));
  EXPECT_EQ(divider()->Left(), 102);
}

TEST_F(Drag, InNessunaAReleaseOnlyClearsTheFlag) {
  box->SetDisposizione(Nessuna);
  session.pump();
  Clear();
  // The divider is hidden in Nessuna and the pointer cannot reach it, so its handlers are called
  // directly with coordinates relative to it. Its Top is 0, so Y = 40 gives 40, and X = 30 plays
  // no part.
  Access::DividerDown(box);
  Access::DividerMove(box, 30, 40);  // any arrangement but Verticale follows Y + Top
  EXPECT_EQ(box->Dimensione_Sx(), 40);
  EXPECT_EQ(divider()->Top(), 40);
  // In the strip arrangements this would apply the point through the setter and report. Here the
  // point is dropped, so the 40 written by the move stays.
  Access::DividerUp(box, 5, 5);
  EXPECT_FALSE(Access::Dragging(box));
  EXPECT_EQ(box->Dimensione_Sx(), 40);
  EXPECT_TRUE(resizes.empty());
}

// Both points lie on the divider, so it is the missing press, and not a missed target, that keeps
// it still.
TEST_F(Drag, AMoveWithoutAPressDoesNothing) {
  MoveTo(101, 150);
  MoveTo(102, 150);
  EXPECT_EQ(divider()->Left(), 100);
  EXPECT_EQ(box->Dimensione_Sx(), 100);
  EXPECT_FALSE(Access::Dragging(box));
}
