// The current page, its frame, OnChangePage, and clicks on thumbnails (including handlers
// that change the page list while a click is being handled).
#include "outbox_support.h"

using namespace vcl;
using namespace outbox_test;
using vcl::backend::Button;

namespace {

struct CurrentPage : OutBoxTest {
  void SetUp() override {
    Make(400, 300);
    AddPages(3);
    Show();
    Clear();
  }
  Bounds Around(int page) {
    Bounds t = BoundsOf(thumb(page));
    return Bounds{t.left - 2, t.top - 2, t.width + 4, t.height + 4};
  }
};

const char* NameOf(PDisposizione d) { return d == Verticale ? "Verticale" : d == Orizzontale ? "Orizzontale" : "Nessuna"; }

}  // namespace

TEST_F(CurrentPage, WhoHearsOfWhichValueOverArrangementsAndCallers) {
  for (PDisposizione d : {Verticale, Orizzontale, Nessuna}) {
    for (int value : {2, 5, 0, -1}) {
      SCOPED_TRACE(std::string(NameOf(d)) + " " + std::to_string(value));
      box->SetDisposizione(Verticale);
      box->SetCurrentPage(1);
      box->SetDisposizione(d);
      session.pump();
      Clear();
      const bool strip = d != Nessuna;
      const bool hasPage = value == 2;
      const Bounds frameBefore = BoundsOf(frame());
      const bool frameShownBefore = frame()->Visible();

      // Written by the host.
      box->SetCurrentPage(value);
      EXPECT_EQ(box->CurrentPage(), value);
      std::vector<int> expected;
      if (!strip || hasPage) expected.push_back(value);
      EXPECT_EQ(changes, expected);
      if (!strip) {
        EXPECT_FALSE(frame()->Visible());
      } else if (hasPage) {
        EXPECT_TRUE(frame()->Visible());
        EXPECT_EQ(BoundsOf(frame()), Around(2));
      } else {
        EXPECT_EQ(frame()->Visible(), frameShownBefore);
        EXPECT_EQ(BoundsOf(frame()), frameBefore);
      }

      // Applied again by a repaint.
      Clear();
      box->Invalidate();
      session.pump();
      EXPECT_EQ(box->CurrentPage(), value);
      expected.clear();
      if (strip && hasPage) expected.push_back(value);
      EXPECT_EQ(changes, expected);
      EXPECT_EQ(Damage("current"), "");
    }
  }
}

TEST_F(CurrentPage, AClickMakesThePageCurrentAndAClickOnTheCurrentOneReportsAgain) {
  ClickPage(2);
  EXPECT_EQ(box->CurrentPage(), 2);
  EXPECT_EQ(changes, std::vector<int>{2});
  EXPECT_EQ(BoundsOf(frame()), Around(2));
  ClickPage(2);
  EXPECT_EQ(changes, (std::vector<int>{2, 2}));
  ClickPage(3);
  EXPECT_EQ(changes, (std::vector<int>{2, 2, 3}));
  EXPECT_EQ(BoundsOf(frame()), Around(3));
  // Any button selects; a click on the frame's border selects nothing.
  vcl::TPoint p = thumb(1)->ClientToForm({5, 5});
  session.click(&form, p.X, p.Y, Button::Right);
  EXPECT_EQ(box->CurrentPage(), 1);
  Clear();
  vcl::TPoint edge = frame()->ClientToForm({0, 0});
  session.click(&form, edge.X, edge.Y);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(Damage("click"), "");
}

TEST_F(CurrentPage, EveryLayoutMarksThePageAgainExceptDuringADrag) {
  box->Invalidate();
  session.pump();
  EXPECT_EQ(changes, std::vector<int>{1});
  Press(101, 150);  // the divider
  Clear();
  box->Invalidate();
  session.pump();
  EXPECT_TRUE(changes.empty());
  Release(101, 150);
  // The paints after the release lay out again, each marking page 1 once more.
  ASSERT_FALSE(changes.empty());
  for (int page : changes) EXPECT_EQ(page, 1);
}

TEST_F(CurrentPage, BackFromNessunaTheFrameWaitsForTheNextPaint) {
  box->SetDisposizione(Nessuna);
  session.pump();
  EXPECT_FALSE(frame()->Visible());
  box->SetDisposizione(Verticale);
  EXPECT_FALSE(frame()->Visible());
  session.pump();
  EXPECT_TRUE(frame()->Visible());
  EXPECT_EQ(BoundsOf(frame()), Around(1));
}

struct FirstPage : OutBoxTest {};

TEST_F(FirstPage, IsMarkedWhereItStandsThenWhereTheLayoutPutsIt) {
  struct Case {
    PDisposizione arrangement;
    std::vector<int> afterAdd, afterPaint;
    bool frameShown;
  } cases[] = {
      {Verticale, {1}, {1, 1}, true},
      {Orizzontale, {1}, {1, 1}, true},
      {Nessuna, {1}, {1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(NameOf(c.arrangement));
    delete box;
    Make(400, 300);
    box->SetDisposizione(c.arrangement);
    Show();
    Clear();
    AddPages(1);
    EXPECT_EQ(box->CurrentPage(), 1);
    EXPECT_EQ(changes, c.afterAdd);
    EXPECT_EQ(frame()->Visible(), c.frameShown);
    if (c.frameShown) {
      EXPECT_EQ(BoundsOf(frame()), (Bounds{-2, -2, 55, 74}));
    }
    session.pump();
    EXPECT_EQ(changes, c.afterPaint);
    if (c.frameShown) {
      EXPECT_EQ(BoundsOf(frame()), (Bounds{8, 8, 55, 74}));
    }
    EXPECT_EQ(Damage("first"), "");
  }
}

TEST_F(CurrentPage, ThumbnailsSharingAPlaceAreAllMadeCurrentInListOrder) {
  // During a drag paints do no layout, so new pages stay at the strip's corner.
  Press(101, 150, Button::Right);
  AddPages(2);
  session.pump();
  ASSERT_EQ(Places(box), (std::vector<TPoint>{{10, 10}, {10, 90}, {10, 170}, {0, 0}, {0, 0}}));
  Clear();
  vcl::TPoint p = strip()->ClientToForm({4, 4});
  session.click(&form, p.X, p.Y);
  EXPECT_EQ(changes, (std::vector<int>{4, 5}));
  EXPECT_EQ(box->CurrentPage(), 5);
  Release(divider()->Left() - box->Left() + 1, 150, Button::Right);
  EXPECT_FALSE(Access::Dragging(box));
}

// ---- Handlers that change the list while a click walks it -----------------------------------
// Pages added to a component that has never painted all stand at the strip's corner, so a
// click on any of them walks the list matching every node.
struct Walk : OutBoxTest {
  void SetUp() override {
    Make(400, 300);
    AddPages(3);
    Clear();
  }
};

TEST_F(Walk, AHandlerThatRemovesAPageMakesTheWalkGoOnFromTheRemovedNodesSuccessor) {
  bool removed = false;
  box->OnChangePage = [&](TObject*, int page) {
    changes.push_back(page);
    if (page == 1 && !removed) {
      removed = true;
      box->RemovePage(1);  // the node in hand
    }
  };
  Access::ClickThumbnail(box, thumb(2));
  // 1 (removes it; the removal reports the new last page, 2), then the two remaining nodes.
  EXPECT_EQ(changes, (std::vector<int>{1, 2, 1, 2}));
  EXPECT_EQ(box->CurrentPage(), 2);
  EXPECT_TRUE(ListIsSound(box));
  EXPECT_EQ(Access::PageCount(box), 2);
}

TEST_F(Walk, AHandlerThatRemovesTheNextNodeAndTheClickedOneEndsTheWalkSafely) {
  vcl::TImage* clicked = thumb(2);
  bool busy = false;
  box->OnChangePage = [&](TObject*, int page) {
    changes.push_back(page);
    if (busy) return;
    busy = true;
    while (Access::PageCount(box) > 0) box->RemovePage(1);
    busy = false;
  };
  Access::ClickThumbnail(box, clicked);
  EXPECT_EQ(changes, (std::vector<int>{1, 2, 1}));  // no page is left to report 0
  EXPECT_EQ(Access::First(box), nullptr);
  EXPECT_EQ(box->CurrentPage(), 0);
  EXPECT_TRUE(ListIsSound(box));
}

TEST_F(Walk, PagesAddedByTheHandlerAreWalkedToo) {
  bool added = false;
  box->OnChangePage = [&](TObject*, int page) {
    changes.push_back(page);
    if (!added) {
      added = true;
      AddPages(1);
    }
  };
  Access::ClickThumbnail(box, thumb(1));
  EXPECT_EQ(changes, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(box->CurrentPage(), 4);
  EXPECT_TRUE(ListIsSound(box));
}

TEST_F(Walk, WithTheClickedThumbnailGoneTheWalkComparesWithWhereItStood) {
  // Page 3 alone is clicked (laid out pages stand apart); its handler removes it.
  Show();
  Clear();
  box->OnChangePage = [&](TObject*, int page) {
    changes.push_back(page);
    if (page == 3 && Access::PageCount(box) == 3) box->RemovePage(3);
  };
  ClickPage(3);
  // 3 from the click; 2 from the removal; 2 again from the repaint the removal asked for.
  // The walk itself, past the removed node, met no thumbnail where page 3 had stood.
  EXPECT_EQ(changes, (std::vector<int>{3, 2, 2}));
  EXPECT_EQ(Access::PageCount(box), 2);
  EXPECT_TRUE(ListIsSound(box));
  session.pump();
  EXPECT_EQ(Damage("walk-removed"), "");
}

TEST_F(Walk, AHandlerThatFreesTheComponentDuringAClick) {
  Show();
  Clear();
  TOutBox* doomed = box;
  box->OnChangePage = [&](TObject*, int page) {
    changes.push_back(page);
    if (page == 2) {
      delete doomed;
      box = nullptr;
    }
  };
  vcl::TPoint p = thumb(2)->ClientToForm({20, 20});
  session.click(&form, p.X, p.Y);
  EXPECT_EQ(box, nullptr);
  EXPECT_EQ(changes, std::vector<int>{2});
  EXPECT_EQ(form.ControlCount(), 0);
  EXPECT_EQ(Damage("walk-freed"), "");
}
