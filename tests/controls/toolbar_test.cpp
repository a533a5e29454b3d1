// Tool bars and tool buttons: placing in rows, the button kinds, check groups, drop-downs and
// hot tracking of flat buttons, through real mouse events.
#include <gtest/gtest.h>

#include "headless.h"
#include "pixels.h"
#include "vcl/comctrls.h"
#include "vcl/forms.h"

using namespace vcl;
using namespace controls_test;

namespace {

// GoogleTest makes a fresh Bar for each test, so the log starts empty. The session is declared
// before the form and therefore outlives it.
struct Bar : ::testing::Test {
  testing_support::HeadlessSession session;
  TForm form{nullptr};
  TToolBar* bar = nullptr;
  TToolButton* b[6] = {};  // button, separator, check, check, divider, drop-down
  std::vector<std::string> log;
  // Must run first in a test: bar and b stay null until then. Scale and flat are parameters
  // because they have to be set before the form shows.
  void Build(int scale = 1, bool flat = false) {
    form.SetScale(scale);
    session.setEventScale(scale);
    form.SetClientSize(300, 120);
    bar = new TToolBar(&form);
    bar->SetParent(&form);
    bar->SetFlat(flat);
    const TToolButtonStyle styles[] = {tbsButton, tbsSeparator, tbsCheck, tbsCheck, tbsDivider, tbsDropDown};
    for (int i = 0; i < 6; ++i) {
      b[i] = new TToolButton(&form);
      b[i]->SetName("B" + std::to_string(i));
      b[i]->SetStyle(styles[i]);
      b[i]->SetParent(bar);
      // Takes i by value, so each handler logs its own index after the loop has ended.
      b[i]->OnClick = [this, i](TObject*) { log.push_back("click " + std::to_string(i)); };
    }
    b[2]->SetGrouped(true);
    b[3]->SetGrouped(true);
    b[5]->OnDropDown = [this](TObject*) { log.push_back("drop-down"); };
    form.Show();
    session.pump();
  }
  // Uses the button's position within the bar as a form position, which holds only while the bar
  // sits at the form's (0, 0). dx picks the part of the button to hit.
  void ClickAt(int i, int dx = 5) { session.click(&form, b[i]->Left() + dx, b[i]->Top() + 8); }
};

}  // namespace

TEST_F(Bar, PlacesButtonsInARowAndWrapsThem) {
  Build();
  EXPECT_EQ(bar->BoundsRect(), (TRect{0, 0, 300, 29})) << "along the top, 29 high";
  // Buttons are 23 wide, separator and divider 8, the drop-down 37: 14 more for its arrow. Each
  // starts where the last ends.
  const TRect expected[] = {{0, 2, 23, 24}, {23, 2, 31, 24}, {31, 2, 54, 24}, {54, 2, 77, 24}, {77, 2, 85, 24},
                            {85, 2, 122, 24}};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(b[i]->BoundsRect(), expected[i]) << i;
  // The bounds are read without a pump, so the setter itself must lay out the row again.
  b[1]->SetWrap(true);
  EXPECT_EQ(b[2]->BoundsRect(), (TRect{0, 24, 23, 46})) << "a row break after a button with Wrap";
  EXPECT_EQ(bar->RowCount(), 2);
  b[1]->SetWrap(false);
  bar->SetAlign(alNone);
  bar->SetWidth(60);
  // At width 60, button 3 would end at 77 and opens row two; there button 5 would run from 31 to
  // 68 and opens row three.
  EXPECT_EQ(bar->RowCount(), 3) << "Wrapable: rows where the next button would pass the edge";
  EXPECT_EQ(b[3]->BoundsRect(), (TRect{0, 24, 23, 46}));
  bar->SetWrapable(false);
  EXPECT_EQ(b[5]->Left(), 85);
  bar->SetButtonWidth(30);
  bar->SetButtonHeight(26);
  // Left is 30 + 8: the new width applies to button 0 but not to the separator.
  EXPECT_EQ(b[2]->BoundsRect(), (TRect{38, 2, 68, 28}));
  session.pump();
  EXPECT_EQ(testing_support::DamageCheck(&form, "toolbar-rows"), "");
}

TEST_F(Bar, ButtonsChecksGroupsAndDropDowns) {
  Build();
  testing_support::SavePng(&form, "toolbar");
  ExpectPixels(&form, 0, 0,
               {{5, 0, kShadow, "etched top edge"}, {5, 1, kWhite, "etched top edge"}, {0, 2, kWhite, "raised button"},
                {22, 23, kBlack, "raised button"}, {80, 10, kShadow, "divider line"}, {81, 10, kWhite, "divider line"},
                {25, 10, kFace, "separator: a gap"}},
               "tool bar");
  // Press and release are sent apart so that the held state can be read between them; the release
  // then logs "click 0".
  session.press(&form, 5, 10);
  EXPECT_TRUE(b[0]->Pressed());
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 0, 2)), Hex(kBlack)) << "held down";
  session.release(&form, 5, 10);
  ClickAt(2);
  EXPECT_TRUE(b[2]->Down());
  ClickAt(3);
  EXPECT_TRUE(b[3]->Down());
  EXPECT_FALSE(b[2]->Down()) << "one of a group down";
  // The state does not change, yet the click is still logged, hence three entries of "click 3"
  // below.
  ClickAt(3);
  EXPECT_TRUE(b[3]->Down()) << "a group's button stays down";
  b[3]->SetAllowAllUp(true);
  ClickAt(3);
  EXPECT_FALSE(b[3]->Down()) << "unless all may be up";
  ClickAt(1);
  ClickAt(4);
  ClickAt(5, 5);
  // Offset 37 - 4 = 33 falls in the arrow part, the last 14 pixels; offset 5 above hits the button
  // part.
  ClickAt(5, b[5]->Width() - 4);
  EXPECT_EQ(log, (std::vector<std::string>{"click 0", "click 2", "click 3", "click 3", "click 3", "click 5",
                                           "drop-down"}))
      << "separators take no clicks; the arrow part drops down instead";
  b[2]->SetDown(true);
  session.pump();
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 31 + 3, 2 + 3)), Hex(kWhite)) << "a down check button is checkered";
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 31 + 4, 2 + 3)), Hex(kFace));
  EXPECT_EQ(testing_support::DamageCheck(&form, "toolbar-clicked"), "");
}

TEST_F(Bar, FlatButtonsShowTheirEdgeWhileThePointerIsOverThem) {
  // At scale 2 Pixel takes device pixels, so its coordinates are doubled, while the mouse events
  // stay logical.
  Build(2, true);
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 0, 2 * 2)), Hex(kFace)) << "flat: no edge";
  session.move(&form, 5, 10);
  EXPECT_TRUE(b[0]->Hot());
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 0, 2 * 2)), Hex(kWhite)) << "hot: a raised edge";
  // Button 0 ends at (23, 24), exclusive, so its last device pixel is (45, 47).
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 2 * 23 - 1, 2 * 24 - 1)), Hex(kShadow));
  testing_support::SavePng(&form, "toolbar-flat-hot-scale2");
  session.move(&form, 40, 10);
  EXPECT_FALSE(b[0]->Hot());
  EXPECT_TRUE(b[2]->Hot());
  session.move(&form, 150, 80);  // off the bar
  EXPECT_FALSE(b[2]->Hot());
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 2 * 31, 2 * 2)), Hex(kFace));
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 2 * 26, 2 * 10)), Hex(kShadow)) << "flat separators are lines too";
  EXPECT_EQ(testing_support::DamageCheck(&form, "toolbar-flat"), "");
}
