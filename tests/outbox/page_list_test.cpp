// Adding and removing pages: numbering, the current page afterwards, the repaint request,
// the thumbnails' pictures and sizes, and a failure while a page is added.
#include <new>

#include "alloc_hook.h"
#include "outbox_support.h"

using namespace vcl;
using namespace outbox_test;

namespace {

struct PageList : OutBoxTest {
  // A fresh component with three pages, shown and laid out, page `current` current.
  void Fresh(PDisposizione d, int current) {
    // Table cases call this repeatedly on the same form, so the previous component goes first; in
    // the first call `box` is null and delete does nothing.
    delete box;
    Make(400, 300);
    AddPages(3);
    box->SetDisposizione(d);
    Show();
    session.pump();
    box->SetCurrentPage(current);
    session.pump();
    // Adding pages and choosing the current one report changes. They are dropped here, after the
    // pump has handled the repaint, so that a test sees only what its own action causes.
    Clear();
  }
};

}  // namespace

TEST_F(PageList, RemovalRenumbersTheRestAndMakesTheLastPageCurrent) {
  struct Case {
    PDisposizione arrangement;
    int current, remove;
    std::vector<int> remaining;  // which of the original pages are left, in order
    int currentAfter;
    std::vector<int> reported;
    bool repaint;
  } cases[] = {
      {Verticale, 1, 1, {1, 2}, 2, {2}, true},
      {Verticale, 1, 2, {0, 2}, 2, {2}, true},
      {Verticale, 1, 3, {0, 1}, 2, {2}, true},
      {Verticale, 2, 1, {1, 2}, 2, {2}, true},  // the current page survives as 1; the last becomes current
      {Verticale, 1, 0, {0, 1, 2}, 1, {}, false},
      {Verticale, 1, -1, {0, 1, 2}, 1, {}, false},
      {Verticale, 1, 4, {0, 1, 2}, 1, {}, false},
      {Orizzontale, 3, 2, {0, 2}, 2, {2}, true},
      {Nessuna, 1, 2, {0, 2}, 2, {2}, true},
      {Nessuna, 1, 4, {0, 1, 2}, 1, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("current " + std::to_string(c.current) + ", remove " + std::to_string(c.remove) + ", arrangement " +
                 std::to_string(c.arrangement));
    Fresh(c.arrangement, c.current);
    // Pointers to removed thumbnails in `before` dangle after RemovePage(), so from there on only
    // the surviving ones may be dereferenced.
    const std::vector<TImage*> before = Thumbnails(box);
    const Bounds frameBefore = BoundsOf(frame());
    ASSERT_TRUE(box->InvalidRegion().empty());

    box->RemovePage(c.remove);

    std::vector<TImage*> expected;
    for (int i : c.remaining) expected.push_back(before[static_cast<std::size_t>(i)]);
    EXPECT_EQ(Thumbnails(box), expected);
    EXPECT_TRUE(ListIsSound(box));
    // The component owns four others besides its thumbnails, so removing one page of three leaves
    // 4 + 2 = 6.
    EXPECT_EQ(box->ComponentCount(), 4 + static_cast<int>(expected.size()));  // a removed thumbnail is freed
    EXPECT_EQ(box->CurrentPage(), c.currentAfter);
    EXPECT_EQ(changes, c.reported);
    EXPECT_EQ(!box->InvalidRegion().empty(), c.repaint);
    if (c.arrangement != Nessuna && c.repaint) {
      // Marked at its thumbnail's present place; the gap closes at the next paint.
      const Bounds last = BoundsOf(expected.back());
      // The frame stands out by 2 pixels on each side. When page 1 of a vertical list goes, the
      // last thumbnail is still at (10, 170) with 51 x 70, so the frame is at (8, 168) with 55 x
      // 74.
      EXPECT_EQ(BoundsOf(frame()), (Bounds{last.left - 2, last.top - 2, last.width + 4, last.height + 4}));
    } else if (!c.repaint) {
      EXPECT_EQ(BoundsOf(frame()), frameBefore);
    }
    session.pump();
    EXPECT_EQ(Damage("remove"), "");
  }
}

TEST_F(PageList, RemovingTheOnlyPageLeavesPageZeroAndTheFrameWhereItWas) {
  // With no page left, Nessuna reports page 0 and hides the frame, while the other two
  // arrangements report nothing and leave it visible.
  struct Case {
    PDisposizione arrangement;
    std::vector<int> reported;
    bool frameShown;
  } cases[] = {{Verticale, {}, true}, {Orizzontale, {}, true}, {Nessuna, {0}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.arrangement));
    Fresh(c.arrangement, 1);
    // Pages are taken from the end because a removal renumbers those behind it. What these two
    // removals report is dropped by Clear() below.
    box->RemovePage(3);
    box->RemovePage(2);
    session.pump();
    Clear();
    const Bounds frameBefore = BoundsOf(frame());
    box->RemovePage(1);
    EXPECT_EQ(Access::First(box), nullptr);
    EXPECT_EQ(Access::PageCount(box), 0);
    EXPECT_EQ(box->CurrentPage(), 0);
    EXPECT_EQ(changes, c.reported);
    EXPECT_EQ(frame()->Visible(), c.frameShown);
    EXPECT_EQ(BoundsOf(frame()), frameBefore);
    session.pump();
    EXPECT_EQ(changes, c.reported);  // the paint finds no page 0 either
    EXPECT_EQ(BoundsOf(frame()), frameBefore);

    // Nothing more to remove: no repaint request, no event.
    ASSERT_TRUE(box->InvalidRegion().empty());
    box->RemovePage(1);
    box->RemovePage(0);
    EXPECT_TRUE(box->InvalidRegion().empty());
    EXPECT_EQ(changes, c.reported);

    // A page added now is page 1 again and current, as on a new component.
    Clear();
    AddPages(1);
    EXPECT_EQ(Numbers(box), std::vector<int>{1});
    EXPECT_EQ(box->CurrentPage(), 1);
    EXPECT_EQ(changes, std::vector<int>{1});
    EXPECT_EQ(Damage("only-page"), "");
  }
}

TEST_F(PageList, AddingToPagesAppendsWithoutChangingTheCurrentPage) {
  Fresh(Verticale, 2);
  const std::vector<TImage*> before = Thumbnails(box);
  AddPages(1);
  EXPECT_EQ(Numbers(box), (std::vector<int>{1, 2, 3, 4}));
  // This form of std::equal needs at least as many elements on the right. Comparing three old
  // thumbnails with the first of four shows that they kept their identity and order.
  EXPECT_TRUE(std::equal(before.begin(), before.end(), Thumbnails(box).begin()));
  EXPECT_EQ(box->CurrentPage(), 2);
  EXPECT_TRUE(changes.empty());
  EXPECT_FALSE(box->InvalidRegion().empty());
  TImage* added = thumb(4);
  EXPECT_EQ(BoundsOf(added), (Bounds{0, 0, 51, 70}));  // no place until the next paint
  EXPECT_TRUE(ListIsSound(box));
  session.pump();
  // Each place is 70 + 10 below the one before, starting at 10, so the fourth top is 10 + 3 * 80 =
  // 250.
  EXPECT_EQ(BoundsOf(added), (Bounds{10, 250, 51, 70}));
  EXPECT_EQ(Damage("append"), "");
}

TEST_F(PageList, EachThumbnailKeepsItsOwnCopyOfThePicture) {
  Make(400, 300);
  auto mine = PagePicture(0);
  auto other = PagePicture(1);
  box->AddPage(mine.get());
  box->AddPage(other.get());
  Show();
  const TImage* t1 = thumb(1);
  const TImage* t2 = thumb(2);
  ASSERT_EQ(t1->Picture()->Width(), 51);
  // Column 2 lies between the frame at 0 and the words starting at 4, so it is white; column 0 is
  // the black frame.
  EXPECT_EQ(testing_support::Pixel(&form, t1->ClientToForm({2, 30}).X, t1->ClientToForm({2, 30}).Y), 0xFFFFFFu);
  EXPECT_EQ(testing_support::Pixel(&form, t1->ClientToForm({0, 30}).X, t1->ClientToForm({0, 30}).Y), 0x000000u);

  // The host draws on its picture, and frees the other one.
  mine->Bitmap()->SetPixel(2, 30, clBlack);
  other.reset();
  // Without a forced repaint the pixels read below could be left from the first paint and would
  // say nothing about the copies.
  box->Invalidate();
  session.pump();
  EXPECT_EQ(static_cast<std::uint32_t>(const_cast<TImage*>(t1)->Picture()->Bitmap()->Pixel(2, 30)), 0xFFFFFFu);
  ASSERT_NE(t2->Picture()->Graphic(), nullptr);
  EXPECT_EQ(t2->Picture()->Width(), 51);
  EXPECT_EQ(Damage("picture-copy"), "");  // repaints every thumbnail from its own copy
  EXPECT_EQ(testing_support::Pixel(&form, t1->ClientToForm({2, 30}).X, t1->ClientToForm({2, 30}).Y), 0xFFFFFFu);
  EXPECT_EQ(testing_support::Pixel(&form, t2->ClientToForm({0, 30}).X, t2->ClientToForm({0, 30}).Y), 0x000000u);
}

TEST_F(PageList, AnEmptyOrMissingPictureGivesABlankThumbnailThatKeepsItsPlace) {
  Make(400, 300);
  TPicture empty;
  AddPages(1);
  box->AddPage(&empty);
  box->AddPage(nullptr);
  AddPages(1);
  Show();
  EXPECT_TRUE(ListIsSound(box));
  // Pages 2 and 3 still take a full 80 pixels each, as the pitch comes from the page size and not
  // from the picture.
  EXPECT_EQ(Places(box), (std::vector<TPoint>{{10, 10}, {10, 90}, {10, 170}, {10, 250}}));
  for (int page : {2, 3}) {
    SCOPED_TRACE(page);
    EXPECT_EQ(thumb(page)->Picture()->Graphic(), nullptr);
    TPoint mid = thumb(page)->ClientToForm({25, 35});
    EXPECT_EQ(testing_support::Pixel(&form, mid.X, mid.Y), 0x808080u);  // the strip shows through
  }
  EXPECT_EQ(Damage("blank"), "");
}

TEST_F(PageList, ANewPageSizeGovernsNewThumbnailsAndThePitchButResizesNoOldOne) {
  Make(400, 300);
  box->SetDisposizione(Orizzontale);
  AddPages(2);
  box->SetPaginaLarghezza(60);
  box->SetPaginaAltezza(80);
  AddPages(1);
  Show();
  EXPECT_EQ(BoundsOf(thumb(1)), (Bounds{10, 10, 51, 70}));
  EXPECT_EQ(BoundsOf(thumb(2)), (Bounds{80, 10, 51, 70}));
  // The pitch is the current page width plus 10, here 60 + 10 = 70, and applies to the older pages
  // as well: 10, 80, 150. A thumbnail's size stays as it was when its page was added.
  EXPECT_EQ(BoundsOf(thumb(3)), (Bounds{150, 10, 60, 80}));
  box->SetPaginaLarghezza(30);  // the pitch becomes 40: neighbours overlap by 11
  session.pump();
  EXPECT_EQ(BoundsOf(thumb(1)), (Bounds{10, 10, 51, 70}));
  EXPECT_EQ(BoundsOf(thumb(2)), (Bounds{50, 10, 51, 70}));
  EXPECT_EQ(BoundsOf(thumb(3)), (Bounds{90, 10, 60, 80}));
  EXPECT_EQ(Damage("pitch"), "");
}

TEST(PageListFailure, AnAddThatFailsLeavesTheListAsItWasAndReachesTheCaller) {
  testing_support::HeadlessSession session;
  TForm form(nullptr);
  auto* box = new TOutBox(&form);
  box->SetParent(&form);
  auto pic = PagePicture(0);
  box->AddPage(pic.get());
  box->AddPage(pic.get());
  // The room gained stays after the removal, so a failed add below does not grow a list and Live()
  // can be compared exactly.
  box->RemovePage(2);  // every list has room for a second page now
  int failures = 0;
  // Each round lets the failure strike one allocation later, as `n` grows, and starts from a list
  // with one page. The loop ends at the first add that finishes without the failure firing, when
  // there is no later allocation left to try.
  for (long n = 0;; ++n) {
    ASSERT_LT(n, 10000);
    const long live = alloc_hook::Live();
    const int owned = box->ComponentCount();
    const int stripChildren = Access::Strip(box)->ControlCount();
    alloc_hook::FailAfter(n);
    bool threw = false;
    try {
      box->AddPage(pic.get());
    } catch (const std::bad_alloc&) {
      threw = true;
    }
    const bool fired = alloc_hook::Fired();
    // Disarmed before the checks, because they allocate too: Numbers() builds a vector, for one.
    alloc_hook::Disarm();
    ASSERT_TRUE(ListIsSound(box)) << "failure at allocation " << n;
    if (!threw) {
      EXPECT_EQ(Numbers(box), (std::vector<int>{1, 2}));
      // The page is removed so that the next round starts from one page again. An add may also
      // succeed although the failure fired, and then the loop has to go on.
      box->RemovePage(2);
      if (!fired) break;
      continue;
    }
    ++failures;
    EXPECT_EQ(Numbers(box), std::vector<int>{1}) << "failure at allocation " << n;
    EXPECT_EQ(box->ComponentCount(), owned) << "failure at allocation " << n;
    EXPECT_EQ(Access::Strip(box)->ControlCount(), stripChildren) << "failure at allocation " << n;
    EXPECT_EQ(alloc_hook::Live(), live) << "failure at allocation " << n;
  }
  EXPECT_GE(failures, 2);  // the thumbnail and its picture at least (nodes come in blocks)
  EXPECT_EQ(box->CurrentPage(), 1);
  delete box;
}
