// Page controls and tab controls: the tab strip's layout and look, the mouse, the keys
// (arrows, Ctrl+Tab, Ctrl+Shift+Tab), OnChanging refusing a change, and the focus staying on
// the active page.
#include <gtest/gtest.h>

#include "headless.h"
#include "pixels.h"
#include "vcl/comctrls.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using namespace controls_test;

namespace {

// A page control at (10, 10), 300 x 200, three pages with a button each.
struct Pages : ::testing::Test {
  testing_support::HeadlessSession session;
  TForm form{nullptr};
  TPageControl* book = nullptr;
  TTabSheet* sheet[3] = {};
  TButton* button[3] = {};
  TButton* outside = nullptr;
  std::vector<std::string> log;

  void Build(int scale = 1) {
    form.SetScale(scale);
    session.setEventScale(scale);
    form.SetClientSize(340, 260);
    book = new TPageControl(&form);
    book->SetName("Book");
    book->SetBounds(10, 10, 300, 200);
    book->SetParent(&form);
    const char* captions[] = {"General", "&Colours", "More"};
    for (int i = 0; i < 3; ++i) {
      sheet[i] = new TTabSheet(&form);
      sheet[i]->SetCaption(captions[i]);
      sheet[i]->SetPageControl(book);
      button[i] = new TButton(&form);
      button[i]->SetBounds(10, 10, 80, 25);
      button[i]->SetCaption(std::string("B") + char('0' + i));
      button[i]->SetParent(sheet[i]);
    }
    outside = new TButton(&form);
    outside->SetBounds(10, 225, 80, 25);
    outside->SetParent(&form);
    book->SetActivePage(sheet[0]);
    book->OnChange = [this](TObject*) { log.push_back("change " + std::to_string(book->ActivePageIndex())); };
    book->OnChanging = [this](TObject*, bool& allow) {
      log.push_back("changing");
      allow = !refuse;
    };
    form.Show();
    session.pump();
  }
  bool refuse = false;
  // The middle of tab i in form coordinates.
  TPoint TabCentre(int i) {
    const TRect r = book->TabRect(i);
    return {10 + (r.Left + r.Right) / 2, 10 + (r.Top + r.Bottom) / 2};
  }
};

}  // namespace

TEST_F(Pages, LayoutAndLook) {
  Build();
  EXPECT_EQ(book->DisplayRect(), (TRect{4, 24, 296, 196}));
  EXPECT_EQ(sheet[1]->BoundsRect(), (TRect{4, 24, 296, 196}));
  const TRect t0 = book->TabRect(0), t1 = book->TabRect(1);
  EXPECT_EQ(t0.Left, 2);
  EXPECT_EQ(t0.Top, 2);
  EXPECT_EQ(t0.Bottom, 20);
  EXPECT_EQ(t1.Left, t0.Right);
  EXPECT_TRUE(sheet[0]->Visible() && !sheet[1]->Visible() && !sheet[2]->Visible());
  testing_support::SavePng(&form, "pagecontrol");
  const int ox = 10, oy = 10;
  ExpectPixels(&form, ox, oy,
               {{0, 20 + 40, kWhite, "page frame: left, highlight"},
                {299, 60, kBlack, "page frame: right, dark shadow"},
                {298, 60, kShadow, "page frame: right, shadow"},
                {150, 199, kBlack, "page frame: bottom"},
                {t1.Left + 5, 20, kWhite, "page frame's top under an unselected tab"},
                {t0.Left + 5, 20, kFace, "the selected tab joins the page"},
                {t0.Left - 2, 10, kWhite, "the selected tab's left edge, two pixels out"},
                {t0.Left + 10, 0, kWhite, "the selected tab's top edge, two pixels up"},
                {t1.Left + 10, 2, kWhite, "an unselected tab's top edge"},
                {t1.Right - 1, 10, kBlack, "an unselected tab's right edge"},
                {t1.Left + 10, 0, kFace, "above an unselected tab"}},
               "page control");
  EXPECT_GT(CountDark(&form, gfx::Rect{ox + t0.Left, oy + t0.Top - 2, ox + t0.Right, oy + t0.Bottom}), 10)
      << "the caption";
  EXPECT_EQ(testing_support::DamageCheck(&form, "pagecontrol"), "");
}

TEST_F(Pages, LookAtScaleTwo) {
  Build(2);
  testing_support::SavePng(&form, "pagecontrol-scale2");
  const TRect t0 = book->TabRect(0);
  // Each logical pixel is a 2 x 2 square: the selected tab's top edge and the page frame.
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 2 * (10 + t0.Left + 10), 2 * 10 + 1)), Hex(kWhite));
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 2 * (10 + 299) + 1, 2 * 70)), Hex(kBlack));
  EXPECT_EQ(testing_support::DamageCheck(&form, "pagecontrol-scale2"), "");
}

TEST_F(Pages, MouseChangesThePageUnlessOnChangingRefuses) {
  Build();
  TPoint p = TabCentre(2);
  session.click(&form, p.X, p.Y);
  EXPECT_EQ(book->ActivePage(), sheet[2]);
  EXPECT_EQ(log, (std::vector<std::string>{"changing", "change 2"}));
  EXPECT_TRUE(sheet[2]->Visible() && !sheet[0]->Visible());
  EXPECT_TRUE(book->Focused()) << "a click on a tab focuses the tabs";
  EXPECT_EQ(testing_support::DamageCheck(&form, "pagecontrol-clicked"), "");
  log.clear();
  refuse = true;
  p = TabCentre(0);
  session.click(&form, p.X, p.Y);
  EXPECT_EQ(book->ActivePage(), sheet[2]);
  EXPECT_EQ(log, (std::vector<std::string>{"changing"}));
  log.clear();
  session.click(&form, TabCentre(2).X, TabCentre(2).Y);
  EXPECT_TRUE(log.empty()) << "the selected tab again changes nothing";
}

TEST_F(Pages, KeysChangeThePageAndTheFocusStaysOnTheActivePage) {
  Build();
  ASSERT_TRUE(book->Focused() || button[0]->Focused());
  button[0]->SetFocus();
  EXPECT_FALSE(button[1]->CanFocus()) << "a hidden page's controls take no focus";
  session.key(&form, VK_TAB, ssCtrl);
  EXPECT_EQ(book->ActivePage(), sheet[1]);
  EXPECT_TRUE(button[1]->Focused()) << "the focus goes to the new page's first control";
  session.key(&form, VK_TAB, ssCtrl);
  session.key(&form, VK_TAB, ssCtrl);
  EXPECT_EQ(book->ActivePage(), sheet[0]) << "Ctrl+Tab wraps";
  session.key(&form, VK_TAB, ssCtrl | ssShift);
  EXPECT_EQ(book->ActivePage(), sheet[2]);
  EXPECT_EQ(log, (std::vector<std::string>{"changing", "change 1", "changing", "change 2", "changing", "change 0",
                                           "changing", "change 2"}));
  // A page whose tab is hidden is passed over.
  sheet[0]->SetTabVisible(false);
  EXPECT_EQ(sheet[1]->TabIndex(), 0);
  session.key(&form, VK_TAB, ssCtrl);
  EXPECT_EQ(book->ActivePage(), sheet[1]);
  sheet[0]->SetTabVisible(true);
  // Tab still walks the controls; outside the page control Ctrl+Tab does nothing to it.
  outside->SetFocus();
  session.key(&form, VK_TAB, ssCtrl);
  EXPECT_EQ(book->ActivePage(), sheet[1]);
  // The arrows move between tabs while the tabs have the focus, and stop at the ends.
  book->SetFocus();
  session.key(&form, VK_RIGHT);
  EXPECT_EQ(book->ActivePage(), sheet[2]);
  session.key(&form, VK_RIGHT);
  EXPECT_EQ(book->ActivePage(), sheet[2]);
  EXPECT_TRUE(book->Focused());
  session.key(&form, VK_LEFT);
  session.key(&form, VK_LEFT);
  EXPECT_EQ(book->ActivePage(), sheet[0]);
  EXPECT_EQ(testing_support::DamageCheck(&form, "pagecontrol-keys"), "");
}

TEST_F(Pages, PagesComeGoAndMove) {
  Build();
  sheet[2]->SetPageIndex(0);
  EXPECT_EQ(book->Pages(0), sheet[2]);
  EXPECT_EQ(sheet[0]->PageIndex(), 1);
  EXPECT_EQ(book->TabRect(0).Left, 2);
  delete sheet[1];
  EXPECT_EQ(book->PageCount(), 2);
  delete sheet[0];  // the active page: the next one takes its place
  EXPECT_EQ(book->ActivePage(), sheet[2]);
  EXPECT_TRUE(sheet[2]->Visible());
  EXPECT_EQ(testing_support::DamageCheck(&form, "pagecontrol-removed"), "");
  delete book;  // its last page goes with it
  session.pump();
}

TEST(TabControl, TabsWrapIntoRowsWithTheSelectedRowNextToTheArea) {
  testing_support::HeadlessSession session;
  TForm form(nullptr);
  form.SetClientSize(220, 160);
  auto* tabs = new TTabControl(&form);
  tabs->SetBounds(0, 0, 200, 150);
  tabs->SetParent(&form);
  for (const char* s : {"One", "Two", "Three", "Four", "Five", "Six", "Seven"}) tabs->Tabs()->Add(s);
  tabs->SetTabWidth(60);
  tabs->SetTabIndex(0);
  form.Show();
  session.pump();
  // One row: the tabs past the edge are cut off.
  EXPECT_EQ(tabs->RowCount(), 1);
  EXPECT_EQ(tabs->TabRect(3), TRect{});
  // The keyboard reaches them: the row starts further along so the selected one shows.
  tabs->SetFocus();
  for (int i = 0; i < 4; ++i) session.key(&form, VK_RIGHT);
  EXPECT_EQ(tabs->TabIndex(), 4);
  EXPECT_EQ(tabs->TabRect(4).Right, 2 + 3 * 60);
  tabs->SetMultiLine(true);
  EXPECT_EQ(tabs->RowCount(), 3);  // three tabs of 60 fit in 196
  const int rowHeight = tabs->TabRect(0).Bottom - tabs->TabRect(0).Top;
  // Tab 4 is in the second row, which moves next to the area.
  EXPECT_EQ(tabs->TabRect(4).Bottom, 2 + 3 * rowHeight);
  EXPECT_EQ(tabs->DisplayRect().Top, 2 + 3 * rowHeight + 4);
  session.pump();
  testing_support::SavePng(&form, "tabcontrol-multiline");
  EXPECT_EQ(testing_support::DamageCheck(&form, "tabcontrol-multiline"), "");
  const TRect r = tabs->TabRect(6);
  session.click(&form, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  EXPECT_EQ(tabs->TabIndex(), 6);
  tabs->SetTabPosition(tpBottom);
  session.pump();
  EXPECT_EQ(tabs->TabRect(6).Top, tabs->DisplayRect().Bottom + 4);
  EXPECT_EQ(testing_support::DamageCheck(&form, "tabcontrol-bottom"), "");
  testing_support::SavePng(&form, "tabcontrol-bottom");
}
