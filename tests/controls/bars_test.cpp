// Status bars, progress bars, track bars and up-down buttons: layout, look, mouse and keys.
#include <gtest/gtest.h>

#include <tuple>

#include "headless.h"
#include "pixels.h"
#include "vcl/comctrls.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using namespace controls_test;

namespace {

struct Bars : ::testing::Test {
  testing_support::HeadlessSession session;
  TForm form{nullptr};
  // The form and the simulated mouse must get the same scale, or clicks would miss their controls.
  // Controls are added before this call, so the first paint already shows them.
  void Show(int scale = 1) {
    form.SetScale(scale);
    session.setEventScale(scale);
    form.Show();
    session.pump();
  }
};

}  // namespace

TEST_F(Bars, StatusBarPanelsTextGripAndOwnerDraw) {
  form.SetClientSize(300, 100);
  auto* bar = new TStatusBar(&form);
  bar->SetParent(&form);
  // 100 - 19 = 81.
  EXPECT_EQ(bar->BoundsRect(), (TRect{0, 81, 300, 100})) << "at the bottom, 19 high";
  TStatusPanel* a = bar->Panels()->Add();
  a->SetText("Ready");
  a->SetWidth(100);
  TStatusPanel* b = bar->Panels()->Add();
  b->SetWidth(80);
  b->SetStyle(psOwnerDraw);
  TStatusPanel* c = bar->Panels()->Add();
  c->SetText("right");
  c->SetAlignment(taRightJustify);
  std::vector<TRect> drawn;
  bar->OnDrawPanel = [&](TStatusBar* s, TStatusPanel* p, const TRect& r) {
    EXPECT_EQ(s, bar);
    EXPECT_EQ(p, b);
    drawn.push_back(r);
    s->Canvas()->Brush()->SetColor(clRed);
    s->Canvas()->FillRect(r);
  };
  Show();
  testing_support::SavePng(&form, "statusbar");
  // A panel's width includes the 2 pixel gap after it: 100 wide gives 0 to 98, and the next starts
  // at 100. The second, 80 wide, ends at 178 and the third starts at 180.
  EXPECT_EQ(bar->PanelRect(0), (TRect{0, 2, 98, 19}));
  EXPECT_EQ(bar->PanelRect(1), (TRect{100, 2, 178, 19}));
  EXPECT_EQ(bar->PanelRect(2), (TRect{180, 2, 300, 19})) << "the last panel takes the rest";
  ASSERT_FALSE(drawn.empty());
  // The handler gets the panel without its one pixel bevel: 100..178 becomes 101..177. The last
  // call is taken, since painting may happen more than once.
  EXPECT_EQ(drawn.back(), (TRect{101, 3, 177, 18}));
  // The points are relative to the bar's corner at (0, 81).
  ExpectPixels(&form, 0, 81,
               {{0, 2, kShadow, "lowered bevel: top-left"}, {97, 18, kWhite, "lowered bevel: bottom-right"},
                {98, 10, kFace, "the gap"}, {140, 10, kRed, "owner-drawn inside"}, {0, 0, kFace, "above the panels"},
                {298, 18, kWhite, "the grip's first ridge: highlight"},
                {297, 18, kShadow, "then shadow"}},
               "status bar");
  EXPECT_GT(CountDark(&form, gfx::Rect{3, 84, 60, 99}), 10) << "the first panel's text at its left";
  EXPECT_GT(CountDark(&form, gfx::Rect{250, 84, 287, 99}), 10) << "the last panel's text at its right";
  // The left part of the last panel stays empty, which shows that its text really is
  // right-aligned.
  EXPECT_EQ(CountDark(&form, gfx::Rect{182, 84, 240, 99}), 0);
  bar->SetSimplePanel(true);
  bar->SetSimpleText("Simple");
  session.pump();
  // The owner-drawn panel's red must be gone, not merely covered in part by the new text.
  EXPECT_EQ(CountColor(&form, gfx::Rect{100, 84, 178, 99}, kRed), 0) << "one simple panel instead";
  EXPECT_EQ(testing_support::DamageCheck(&form, "statusbar-simple"), "");
  bar->SetAutoHint(true);
  bar->ShowHintText("hint");
  EXPECT_EQ(bar->SimpleText(), "hint");
}

TEST_F(Bars, StatusBarAtScaleTwo) {
  form.SetClientSize(200, 60);
  auto* bar = new TStatusBar(&form);
  bar->SetParent(&form);
  bar->Panels()->Add()->SetText("Two");
  Show(2);
  testing_support::SavePng(&form, "statusbar-scale2");
  // The bar starts at 60 - 19 = 41 and its panels 2 lower, so the logical row 43 is device row 86.
  // This and the next check read opposite corners of the same 2 x 2 square.
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 0, 2 * (41 + 2))), Hex(kShadow));
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 1, 2 * (41 + 2) + 1)), Hex(kShadow));
  EXPECT_EQ(testing_support::DamageCheck(&form, "statusbar-scale2"), "");
}

TEST_F(Bars, ProgressBarFillsInBlocksAndHoldsItsPosition) {
  form.SetClientSize(200, 60);
  auto* bar = new TProgressBar(&form);
  bar->SetBounds(10, 10, 154, 16);
  bar->SetParent(&form);
  bar->SetPosition(50);
  auto* smooth = new TProgressBar(&form);
  smooth->SetBounds(10, 30, 154, 16);
  smooth->SetSmooth(true);
  smooth->SetPosition(25);
  smooth->SetParent(&form);
  Show();
  testing_support::SavePng(&form, "progressbar");
  // The frame takes 2 pixels on each side: 154 - 4 = 150 inside, and half of that is 75.
  EXPECT_EQ(bar->FilledExtent(), 75);
  const unsigned navy = 0x000080;
  // Inside the frame the height is 16 - 4 = 12, so blocks are 8 long and repeat every 10 pixels: 0
  // to 7, then 10 to 17. Offset 80 lies past the filled 75.
  ExpectPixels(&form, 10, 10,
               {{0, 0, kShadow, "sunken frame"}, {153, 15, kWhite, "sunken frame"}, {2, 2, navy, "the first block"},
                {2 + 7, 8, navy, "the first block is 8 long (two thirds of 12)"},
                {2 + 8, 8, kFace, "two pixels between blocks"}, {2 + 9, 8, kFace, "two pixels between blocks"}, {2 + 10, 8, navy, "the second block"},
                {2 + 80, 8, kFace, "beyond the position"}},
               "progress bar");
  // A quarter of 150 is 37.5, cut to 37 columns, each 12 pixels high.
  EXPECT_EQ(CountColor(&form, gfx::Rect{12, 32, 162, 44}, navy), 37 * 12) << "smooth: one bar";
  bar->SetPosition(1000);
  // Positions out of range are moved to the nearest end instead of being refused, and a step at
  // the end stays there.
  EXPECT_EQ(bar->Position(), 100);
  bar->StepIt();
  EXPECT_EQ(bar->Position(), 100);
  bar->SetMin(-10);
  bar->SetPosition(-100);
  EXPECT_EQ(bar->Position(), -10);
  EXPECT_EQ(bar->FilledExtent(), 0);
  session.pump();
  EXPECT_EQ(testing_support::DamageCheck(&form, "progressbar"), "");
}

TEST_F(Bars, TrackBarKeysDragAndPaging) {
  form.SetClientSize(200, 60);
  auto* track = new TTrackBar(&form);
  track->SetBounds(10, 5, 150, 45);
  track->SetParent(&form);
  int changes = 0;
  track->OnChange = [&](TObject*) { ++changes; };
  Show();
  testing_support::SavePng(&form, "trackbar");
  ASSERT_TRUE(track->Focused());
  // Each row starts from the position the row before it left. A page is 2 (2 to 4), and both ends
  // hold.
  struct Step {
    std::uint16_t key;
    int position;
  } steps[] = {{VK_RIGHT, 1}, {VK_DOWN, 2}, {VK_NEXT, 4}, {VK_LEFT, 3}, {VK_END, 10}, {VK_RIGHT, 10}, {VK_HOME, 0},
               {VK_PRIOR, 0}};
  for (const Step& s : steps) {
    session.key(&form, s.key);
    EXPECT_EQ(track->Position(), s.position) << "key " << s.key;
  }
  // Eight keys, but Right at 10 and Page Up at 0 change nothing, which leaves six.
  EXPECT_EQ(changes, 6) << "keys that move nothing report nothing";
  // The thumb follows the mouse from where it was taken.
  TRect t = track->ThumbRect();
  // Mouse positions are in the form, so the track bar's own offset (10, 5) is added to its
  // rectangles.
  const int cy = 5 + (t.Top + t.Bottom) / 2;
  session.press(&form, 10 + t.Left + 3, cy);
  const TRect ch = track->ChannelRect();
  // The thumb was taken 3 pixels from its left edge, so this drag goes past the last position and
  // is held at 10.
  session.move(&form, 10 + ch.Right, cy);
  EXPECT_EQ(track->Position(), 10);
  session.move(&form, 10 + (ch.Left + ch.Right) / 2, cy);
  EXPECT_EQ(track->Position(), 5);
  session.release(&form, 10 + (ch.Left + ch.Right) / 2, cy);
  // A press beside the thumb pages towards it.
  session.click(&form, 10 + ch.Right - 2, cy);
  // One page of 2 from 5, not a jump to the pointer near the right end.
  EXPECT_EQ(track->Position(), 7);
  // Read again because the thumb has moved since it was first measured.
  t = track->ThumbRect();
  ExpectPixels(&form, 10, 5,
               {{t.Left, t.Top + 5, kWhite, "thumb's highlight"}, {t.Right - 1, t.Top + 5, kBlack, "thumb's dark edge"},
                {ch.Left, ch.Top, kShadow, "channel's sunken edge"}, {ch.Left + 30, ch.Top + 2, kWhite, "inside the channel"},
                {13, t.Bottom + 2, kBlack, "the first tick"}},
               "track bar");
  EXPECT_EQ(testing_support::DamageCheck(&form, "trackbar"), "");
}

TEST_F(Bars, UpDownStepsWrapsAndWritesIntoItsAssociate) {
  form.SetClientSize(200, 60);
  auto* label = new TPanel(&form);  // a control with a caption, where an edit would be
  label->SetBounds(10, 10, 60, 22);
  label->SetParent(&form);
  auto* ud = new TUpDown(&form);
  ud->SetParent(&form);
  ud->SetMax(2);
  ud->SetAssociate(label);
  std::vector<std::string> log;
  ud->OnClick = [&](TObject*, TUDBtnType b) { log.push_back(b == btNext ? "up" : "down"); };
  Show();
  EXPECT_EQ(ud->BoundsRect(), (TRect{70, 10, 86, 32})) << "at the associate's right, as high as it";
  EXPECT_EQ(label->Caption(), "0");
  // x = 78 is the middle of the buttons (70 to 86); y = 12 lies in the upper half and y = 30 in
  // the lower.
  session.click(&form, 78, 12);
  session.click(&form, 78, 12);
  session.click(&form, 78, 12);
  EXPECT_EQ(ud->Position(), 2) << "held at Max";
  EXPECT_EQ(label->Caption(), "2");
  session.press(&form, 78, 30);
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 70, 30)), Hex(kBlack)) << "the held button is drawn down";
  testing_support::SavePng(&form, "updown-held");
  session.release(&form, 78, 30);
  EXPECT_EQ(ud->Position(), 1);
  // The third "up" is reported although the position was already held at Max: OnClick tells of the
  // press, not of a change.
  EXPECT_EQ(log, (std::vector<std::string>{"up", "up", "up", "down"}));
  ud->SetWrap(true);
  // From 1 the first step reaches Max, 2, and the second goes round to 0.
  ud->Step(btNext);
  ud->Step(btNext);
  EXPECT_EQ(ud->Position(), 0) << "past Max: round to Min";
  ud->OnChanging = [](TObject*, bool& allow) { allow = false; };
  // With Wrap on, this step down from 0 would go round to Max, so staying at 0 shows that
  // OnChanging refused it.
  ud->Step(btPrev);
  EXPECT_EQ(ud->Position(), 0);
  ud->SetMax(5000);
  ud->SetPosition(1234);
  // Thousands are separated in the text written to the associate.
  EXPECT_EQ(label->Caption(), "1,234");
  delete label;  // the associate goes: the reference with it
  EXPECT_EQ(ud->Associate(), nullptr);
  // Would write into the deleted panel if the reference had been kept.
  ud->SetPosition(3);
  session.pump();
  EXPECT_EQ(testing_support::DamageCheck(&form, "updown"), "");
}

TEST_F(Bars, ProgressTrackAndUpDownAtScaleTwo) {
  form.SetClientSize(240, 70);
  auto* progress = new TProgressBar(&form);
  progress->SetBounds(5, 5, 100, 16);
  progress->SetPosition(40);
  progress->SetParent(&form);
  auto* track = new TTrackBar(&form);
  track->SetBounds(5, 22, 150, 45);
  track->SetTickMarks(tmBoth);
  track->SetPosition(4);
  track->SetParent(&form);
  auto* ud = new TUpDown(&form);
  ud->SetBounds(200, 5, 16, 24);
  ud->SetParent(&form);
  Show(2);
  testing_support::SavePng(&form, "bars-scale2");
  // Each logical pixel is a 2 x 2 square of the same colour.
  const TRect t = track->ThumbRect();
  // Points inside the progress bar's frame, on the thumb's highlight, and at the first and last
  // corner of the up-down: 200 + 16 - 1 = 215 and 5 + 24 - 1 = 28. For d from 0 to 3, d % 2 and d
  // / 2 visit the four device pixels of each.
  for (auto [x, y, rgb] : {std::tuple{5 + 2, 5 + 2, 0x000080u}, std::tuple{5 + t.Left, 22 + t.Top + 4, kWhite},
                           std::tuple{200, 5, kWhite}, std::tuple{215, 28, kBlack}})
    for (int d = 0; d < 4; ++d)
      EXPECT_EQ(Hex(testing_support::Pixel(&form, 2 * x + d % 2, 2 * y + d / 2)), Hex(rgb)) << x << "," << y;
  EXPECT_EQ(testing_support::DamageCheck(&form, "bars-scale2"), "");
}
