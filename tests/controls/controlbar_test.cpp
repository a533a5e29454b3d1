// Control bars: bands in rows, pushed apart, dragged by their grips along a row and between
// rows, AutoSize following the rows; the look at scale 1 and 2; descriptions byte for byte.
#include <gtest/gtest.h>

#include "headless.h"
#include "pixels.h"
#include "vcl/comctrls.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/streaming/loader.h"

using namespace vcl;
using namespace controls_test;

namespace {

// Lays three panels on a control bar and checks where the bar puts them, how it grows and what
// dragging does. Build makes the bar and its bands at a given scale and has to run before Drag or
// any check, as bar and band are null until then. Drag asks the bar for a band's present rectangle
// and plays a press, a move and a release through the session, so each drag starts from where the
// last one left the bands. The stream test at the end does without the fixture and takes a bar
// through text and binary.
struct Bands : ::testing::Test {
  // Declared before the form, so it is built first and still there while the form is destroyed.
  testing_support::HeadlessSession session;
  TForm form{nullptr};
  TControlBar* bar = nullptr;
  TPanel* band[3] = {};
  void Build(int scale) {
    form.SetScale(scale);
    // The form and the events get the same scale, so the tests can use the same logical
    // coordinates at 1 and 2.
    session.setEventScale(scale);
    form.SetClientSize(320, 120);
    bar = new TControlBar(&form);
    bar->SetAlign(alTop);
    bar->SetAutoSize(true);
    bar->SetParent(&form);
    // Not in order of creation: band 2 asks for 50 and so comes between band 0 at 11 and band 1 at
    // 150.
    const int lefts[] = {11, 150, 50};
    for (int i = 0; i < 3; ++i) {
      band[i] = new TPanel(&form);
      band[i]->SetName("P" + std::to_string(i));
      band[i]->SetBounds(lefts[i], 4, 100, 22);
      band[i]->SetParent(bar);
    }
    form.Show();
    session.pump();
  }
  // A press on band i's grip, a move to (x, y) in the bar and the release there.
  void Drag(int i, int x, int y) {
    // The rectangle is in the bar's coordinates, so the bar's top is added for the form. The grip
    // is taken 5 pixels right of the band's left edge, so a band let go at x starts at x - 5.
    const TRect r = bar->BandRect(band[i]);
    session.press(&form, r.Left + 5, bar->Top() + r.Top + 8);
    session.move(&form, x, bar->Top() + y);
    session.release(&form, x, bar->Top() + y);
  }
};

}  // namespace

TEST_F(Bands, BandsLieInRowsWithoutOverlapping) {
  Build(1);
  // The default bevels (lowered outside, raised inside) take two pixels on every edge.
  EXPECT_EQ(band[0]->BoundsRect(), (TRect{2 + 11, 4, 113, 26}));
  // Band 0's panel ends at 113, its band 2 pixels later at 115, and the next panel starts 11
  // further on, at 126. Band 1 follows in the same way at 239.
  EXPECT_EQ(band[2]->BoundsRect(), (TRect{113 + 2 + 11, 4, 226, 26})) << "pushed right of the band before it";
  EXPECT_EQ(band[1]->BoundsRect(), (TRect{226 + 2 + 11, 4, 339, 26}));
  // Band 1 ends at 339, past the 320 pixels of the form, and still stays in the row: bands are not
  // wrapped for lack of width.
  EXPECT_EQ(bar->RowCount(), 1);
  EXPECT_EQ(bar->Height(), 26 + 4) << "AutoSize: one row and the bevels";
  // A band is larger than its panel by 11 pixels on the left and 2 on each other side: 13 - 11 = 2
  // and 113 + 2 = 115 across, 4 - 2 = 2 and 26 + 2 = 28 down.
  EXPECT_EQ(bar->BandRect(band[0]), (TRect{2, 2, 115, 28}));
  testing_support::SavePng(&form, "controlbar");
  ExpectPixels(&form, 0, 0,
               {{2, 10, kWhite, "band frame"}, {114, 10, kShadow, "band frame"}, {5, 10, kWhite, "grip"},
                {6, 10, kShadow, "grip"}, {8, 10, kWhite, "grip"}, {9, 10, kShadow, "grip"},
                {0, 10, kShadow, "lowered outer bevel"}, {1, 10, kWhite, "raised inner bevel"}},
               "control bar");
  // A taller child makes its row taller.
  band[0]->SetHeight(30);
  // The panel's 30, then 2 + 2 around it in the band and 2 + 2 for the bevels: 38.
  EXPECT_EQ(bar->Height(), 30 + 4 + 4);
  band[0]->SetHeight(22);
  bar->SetBevelKind(bkNone);
  EXPECT_EQ(band[0]->BoundsRect(), (TRect{13, 2, 113, 24})) << "up to the row's new top, along where it was";
  EXPECT_EQ(bar->Height(), 26);
  // RowSize is a lower bound: the band needs only 22 + 4 = 26, so the row grows to 30. The stream
  // test below has the other case, where 24 gives way to 26.
  bar->SetRowSize(30);
  EXPECT_EQ(bar->Height(), 30);
  bar->SetDrawingStyle(dsGradient);
  session.pump();
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 300, 0)), Hex(kWhite)) << "gradient: white at the top";
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 300, 29)), Hex(kFace)) << "the face at the bottom";
  session.pump();
  EXPECT_EQ(testing_support::DamageCheck(&form, "controlbar-rows"), "");
}

// One form serves both passes. The components are deleted at the end of a pass so that Build can
// start afresh, and that happens while moves, which the bar's handler refers to, is still alive.
TEST_F(Bands, GripsDragBandsAlongAndBetweenRows) {
  for (int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    Build(scale);
    int moves = 0;
    bar->OnBandMove = [&](TObject* s) { moves += s == band[1]; };
    // The first row covers 2 to 28 in the bar, so a release at 40 is beneath it.
    Drag(1, 60, 40);  // below the row: a row of its own
    EXPECT_EQ(bar->RowCount(), 2);
    EXPECT_EQ(bar->Height(), 2 * 26 + 4);
    EXPECT_EQ(band[1]->Top(), 2 + 26 + 2);
    // The band starts at 60 - 5 = 55 and its panel 11 further on, at 66.
    EXPECT_EQ(band[1]->Left(), 60 - 5 + 11) << "where the grip was let go";
    EXPECT_EQ(band[2]->Left(), 115 + 11) << "the others keep their places";
    EXPECT_GT(moves, 0);
    session.pump();
    EXPECT_EQ(testing_support::DamageCheck(&form, "controlbar-two-rows"), "");
    if (scale == 2) testing_support::SavePng(&form, "controlbar-two-rows-scale2");
    Drag(0, 80, 40);  // into the second row, after the band there
    EXPECT_EQ(bar->RowCount(), 2);
    EXPECT_EQ(band[0]->Top(), band[1]->Top());
    // Let go at 80, band 0 would start at 75, inside band 1, which covers 55 to 168. It is moved
    // on to 168, so its panel is at 179 = 66 + 100 + 2 + 11.
    EXPECT_EQ(band[0]->Left(), band[1]->Left() + 100 + 2 + 11) << "pushed along: bands never overlap";
    EXPECT_EQ(band[2]->Top(), 4) << "the first row keeps the band that is left";
    Drag(0, 200, 10);
    // Band 0 has already gone up, so this takes the last band out of the second row, and the empty
    // row must vanish.
    Drag(1, 20, 10);  // both back up: one row again
    EXPECT_EQ(bar->RowCount(), 1);
    EXPECT_EQ(bar->Height(), 26 + 4);
    session.pump();
    EXPECT_EQ(testing_support::DamageCheck(&form, "controlbar-back"), "");
    while (form.ComponentCount() > 0) delete form.Components(0);
  }
}

namespace {
std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}
}  // namespace

// The text must already hold what AutoSize works out. Without bevels the panel area starts at 0,
// so the child lies at 11, 2 and the bar is 22 + 4 = 26 high; any other Height would come back
// changed.
TEST(ControlBarStream, TextBinaryTextByteForByte) {
  RegisterVclClasses();
  const std::string text = R"(object Form1: TForm
  Left = 0
  Top = 0
  Width = 400
  Height = 100
  Caption = 'Form1'
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  PixelsPerInch = 96
  TextHeight = 13
  object Bands: TControlBar
    Left = 0
    Top = 0
    Width = 392
    Height = 26
    Align = alTop
    AutoSize = True
    BevelInner = bvNone
    BevelOuter = bvNone
    BevelKind = bkNone
    RowSize = 24
    TabOrder = 0
    object Tools: TToolBar
      Left = 11
      Top = 2
      Width = 150
      Height = 22
      Align = alNone
      Caption = 'Tools'
      TabOrder = 0
    end
  end
end
)";
  TForm a(nullptr), b(nullptr);
  ReadComponentFromBytes(&a, Bytes(text));
  auto* bar = static_cast<TControlBar*>(a.FindComponent("Bands"));
  // The cast above is unchecked, but a null stays null through it, so a missing bar is caught
  // here.
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->Height(), 26) << "a row of 26 for a 22-pixel child";
  EXPECT_EQ(WriteComponentText(&a), text);
  ReadComponentFromBytes(&b, WriteComponentBinary(&a));
  EXPECT_EQ(WriteComponentText(&b), text);
}
