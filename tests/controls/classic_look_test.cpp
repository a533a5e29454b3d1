// The classic look of the standard controls together, rendered through the message loop.
// The picture is kept as classic-look.png in the test output folder.
#include <gtest/gtest.h>

#include "classic_look_form.h"
#include "headless.h"
#include "pixels.h"

using namespace vcl;
using namespace controls_test;

// The session is declared before the form, so the form is destroyed while the session still
// exists.
TEST(ClassicLook, FormRendersHeadless) {
  testing_support::HeadlessSession session;
  TForm form(nullptr);
  classic_look::Controls c = classic_look::Build(form);
  form.Show();
  session.pump();
  testing_support::SavePng(&form, "classic-look");

  // Fatal checks, because a wrong client size would shift the positions that the pixel checks
  // below rely on.
  ASSERT_EQ(form.ClientWidth(), 400);
  ASSERT_EQ(form.ClientHeight(), 300);
  EXPECT_EQ(c.box->BoundsRect(), (TRect{120, 41, 400, 300}));
  EXPECT_TRUE(c.box->HorzScrollBar()->IsScrollBarVisible());
  EXPECT_TRUE(c.box->VertScrollBar()->IsScrollBarVisible());
  // The box is 280 wide; its edge takes two pixels on each side and the vertical bar 16, which
  // leaves 260.
  EXPECT_EQ(c.box->ClientWidth(), 280 - 4 - 16);
  // Positions add up through the parents. The content panel starts at 120 + 2 + 10 = 132 across
  // and 41 + 2 + 10 = 53 down, and the picture 16 and 40 further in, at (148, 93).
  ExpectPixels(&form, 0, 0,
               {{0, 0, kWhite, "toolbar bevel"}, {0, 40, kShadow, "toolbar bevel"},
                {8, 8, kWhite, "'+' button"}, {32, 32, kBlack, "'+' button"}, {31, 31, kShadow, "'+' button"},
                {168, 8, kBlack, "bit button, focused: its outline"}, {169, 9, kWhite, "its bevel inside"},
                {280, 32, kBlack, "bit button"},
                {0, 41, kWhite, "side panel"}, {3, 44, kShadow, "side panel's inner bevel"},
                {14, 41 + 14, kRed, "shape outline"}, {15, 41 + 15, kWhite, "shape fill"},
                {120, 41, kShadow, "scroll box edge"}, {121, 42, kBlack, "scroll box edge"},
                {125, 46, kShadow, "scroll box background (application workspace)"},
                {132, 53, kWhite, "content panel, scrolled to the start"},
                {382, 43, kWhite, "up arrow"}, {390, 290, kFace, "corner"}, {122, 282, kWhite, "left arrow"},
                {148, 93, kBlack, "page picture's frame"}},
               "classic look");
  EXPECT_GT(CountDark(&form, gfx::Rect{64, 8, 161, 33}), 10) << "the 'Add page' caption";
  EXPECT_EQ(testing_support::DamageCheck(&form, "classic-look"), "");

  // Held, the speed button is drawn sunken.
  session.move(&form, 100, 20);
  // Pressed without a release, so that the sunken look can be read before line-by-line checks go
  // on to the raised one.
  session.press(&form, 100, 20);
  ExpectPixels(&form, 0, 0, {{64, 8, kBlack, "pressed button"}, {160, 32, kWhite, "pressed button"}}, "pressed");
  testing_support::SavePng(&form, "classic-look-pressed");
  session.release(&form, 100, 20);
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 64, 8)), Hex(kWhite));

  // Scrolled to the end through the bars: the content's far corner shows.
  session.click(&form, 390, 275);  // the vertical bar's down arrow
  // One click on an arrow moves by 8 pixels; the trough clicks that follow cover the rest of the
  // way.
  EXPECT_EQ(c.box->VertScrollBar()->Position(), 8);
  session.click(&form, 390, 260);  // its trough, below the thumb
  session.click(&form, 340, 290);  // the horizontal trough, right of the thumb
  // The last position is the range less the visible part. Vertically the client height is 259 - 4
  // - 16 = 239, and the content ends at 10 + 300 = 310, so the bar stops at 71. The panel's last
  // row then falls on 43 + 309 - 71 = 281, the row read below.
  EXPECT_EQ(c.box->VertScrollBar()->Position(), c.box->VertScrollBar()->Range() - c.box->ClientHeight());
  EXPECT_EQ(c.box->HorzScrollBar()->Position(), c.box->HorzScrollBar()->Range() - c.box->ClientWidth());
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 381, 281)), Hex(kShadow)) << "content panel's bottom-right, in view";
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 382, 270)), Hex(kWhite)) << "the down arrow beside it";
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 382, 281)), Hex(kBlack)) << "its bottom-left corner takes the dark colour";
  EXPECT_EQ(testing_support::DamageCheck(&form, "classic-look-scrolled"), "");
  testing_support::SavePng(&form, "classic-look-scrolled");
}
