// Scroll boxes: which bars show, scrolling, the bars' look and their mouse handling, the wheel.
#include <gtest/gtest.h>

#include "headless.h"
#include "pixels.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"

using namespace vcl;
using namespace controls_test;

namespace {

// Checks when a scroll box shows its bars, how positions and ranges follow its children, and how
// the bars paint and answer mouse and wheel. The fixture builds boxes at (10, 10) on a 200 x 200
// form, and their child panels alone determine the scroll ranges. BarMouse extends it with one
// vertical bar and counters on the box's mouse events, to tell input the bar keeps from input the
// user's handlers see. Mouse tests press, move and release in form coordinates, and their steps
// build on the position left by the step before.
struct BoxFixture : ::testing::Test {
  testing_support::HeadlessSession session;
  TForm form{nullptr};
  void SetUp() override { form.SetClientSize(200, 200); }
  // A borderless box at (10, 10) holding panels with the given bounds.
  TScrollBox* MakeBox(int w, int h, const std::vector<TRect>& children, TBorderStyle border = bsNone) {
    auto* box = new TScrollBox(&form);
    box->SetBorderStyle(border);
    box->SetBounds(10, 10, w, h);
    box->SetParent(&form);
    // Each child has its bounds before it gets its parent, so it enters the box at its final
    // place.
    for (const TRect& r : children) {
      auto* p = new TPanel(&form);
      p->SetBoundsRect(r);
      p->SetParent(box);
    }
    return box;
  }
  void Render() {
    if (!form.Shown()) form.Show();
    session.pump();
  }
};

}  // namespace

TEST_F(BoxFixture, BarsClientSizeAndScrolledPositions) {
  struct Case {
    const char* name;
    std::vector<TRect> children;
    TBorderStyle border;
    bool horz, vert;
    // A visible bar takes 16 pixels, so 100 becomes 84, and one bar can force the other. A 110 x
    // 90 child is too wide, the horizontal bar cuts the height to 84, and 90 no longer fits. An 84
    // x 110 child needs the vertical bar alone, since 84 still fits beside it.
    int clientWidth, clientHeight;
    // The range is the farthest right or bottom edge among the children, and it is reported even
    // when no bar shows: a child at {10, 10, 70, 70} gives 70 both ways.
    int horzRange, vertRange;
  } cases[] = {
      {"empty", {}, bsNone, false, false, 100, 100, 0, 0},
      {"fits", {{10, 10, 70, 70}}, bsNone, false, false, 100, 100, 70, 70},
      {"fits exactly", {{0, 0, 100, 100}}, bsNone, false, false, 100, 100, 100, 100},
      {"fits exactly inside the border", {{0, 0, 96, 96}}, bsSingle, false, false, 96, 96, 96, 96},
      {"too tall", {{0, 0, 50, 200}}, bsNone, false, true, 84, 100, 50, 200},
      {"too wide", {{0, 0, 200, 50}}, bsNone, true, false, 100, 84, 200, 50},
      {"tall, fits beside the bar", {{0, 0, 84, 110}}, bsNone, false, true, 84, 100, 84, 110},
      {"wide, then tall because of the other bar", {{0, 0, 110, 90}}, bsNone, true, true, 84, 84, 110, 90},
      {"tall, then wide because of the other bar", {{0, 0, 90, 110}}, bsNone, true, true, 84, 84, 90, 110},
      {"both, two children", {{0, 0, 50, 300}, {20, 0, 300, 50}}, bsNone, true, true, 84, 84, 300, 300},
  };
  for (const Case& c : cases) {
    TScrollBox* box = MakeBox(100, 100, c.children, c.border);
    Render();
    EXPECT_EQ(box->HorzScrollBar()->IsScrollBarVisible(), c.horz) << c.name;
    EXPECT_EQ(box->VertScrollBar()->IsScrollBarVisible(), c.vert) << c.name;
    EXPECT_EQ(box->ClientWidth(), c.clientWidth) << c.name;
    EXPECT_EQ(box->ClientHeight(), c.clientHeight) << c.name;
    EXPECT_EQ(box->HorzScrollBar()->Range(), c.horzRange) << c.name;
    EXPECT_EQ(box->VertScrollBar()->Range(), c.vertRange) << c.name;

    // Scrolling as far as it goes: the children read scrolled positions; a new child at (0, 0)
    // stands at the visible top-left corner; the ranges stay.
    std::vector<TRect> before;
    for (int i = 0; i < box->ControlCount(); ++i) before.push_back(box->Controls(i)->BoundsRect());
    // Far beyond either range on purpose; the position must stop at the last value that still
    // fills the client area.
    box->HorzScrollBar()->SetPosition(100000);
    box->VertScrollBar()->SetPosition(100000);
    // The farthest position is the range less the client size, as in 300 - 84 = 216, and it stays
    // 0 for a hidden bar. A child placed at 0 then reads a Left of -216.
    const int hp = c.horz ? c.horzRange - c.clientWidth : 0, vp = c.vert ? c.vertRange - c.clientHeight : 0;
    EXPECT_EQ(box->HorzScrollBar()->Position(), hp) << c.name;
    EXPECT_EQ(box->VertScrollBar()->Position(), vp) << c.name;
    for (int i = 0; i < static_cast<int>(before.size()); ++i) {
      EXPECT_EQ(box->Controls(i)->Left(), before[i].Left - hp) << c.name;
      EXPECT_EQ(box->Controls(i)->Top(), before[i].Top - vp) << c.name;
    }
    auto* added = new TPanel(&form);
    added->SetBounds(0, 0, 10, 10);
    added->SetParent(box);
    const int border = c.border == bsNone ? 0 : 2;
    EXPECT_EQ(added->ClientToForm(TPoint{0, 0}), (TPoint{10 + border, 10 + border})) << c.name;
    // The new child stands at hp in the content, so its far edge is hp + 10. That matters when
    // there was little content: in the empty box the range grows from 0 to 10, while 216 + 10
    // stays below 300.
    EXPECT_EQ(box->HorzScrollBar()->Range(), std::max(c.horzRange, hp + 10)) << c.name;
    EXPECT_EQ(box->VertScrollBar()->Range(), std::max(c.vertRange, vp + 10)) << c.name;
    EXPECT_EQ(testing_support::DamageCheck(&form, "scroll-cases"), "") << c.name;
    box->HorzScrollBar()->SetPosition(0);
    box->VertScrollBar()->SetPosition(0);
    EXPECT_EQ(added->BoundsRect(), (TRect{hp, vp, hp + 10, vp + 10})) << c.name << ": it moves with the content";
    // The next case puts its box in the same place, so this one has to go first.
    delete box;
  }
}

TEST_F(BoxFixture, BarsLook) {
  // 100 x 100 with both bars: vertical bar x 84..100, y 0..84; horizontal bar y 84..100; the
  // trough of each runs from 16 to 68, and the thumb is 52 * 84 / 300 = 14 pixels long.
  struct Case {
    const char* name;
    TBorderStyle border;
    bool ctl3d;
    // 1000 is past the end and settles at the last position, where the 14-pixel thumb fills the
    // end of the trough: 68 - 14 = 54, so it covers 54..68.
    int scroll;
    int ox;  // where the bars' window coordinates start (inside the border)
    // Negative coordinates reach into the border. Inside a two-pixel edge the window is 96 wide,
    // so the vertical bar starts at 80 instead of 84; inside the flat line it is 98 wide and the
    // bar starts at 82. Trough pixels are white where x + y is even.
    std::vector<PixelCheck> pixels;  // relative to the box's window origin plus ox
  } cases[] = {
      {"no border, at the start", bsNone, true, 0, 0,
       {{84, 0, kWhite, "up arrow: outer top-left"}, {99, 15, kBlack, "up arrow: outer bottom-right"},
        {98, 14, kShadow, "up arrow: inner bottom-right"}, {85, 1, kFace, "up arrow: inner top-left (light)"},
        {91, 6, kBlack, "up arrow: apex"}, {88, 9, kBlack, "up arrow: base, left end"},
        {94, 9, kBlack, "up arrow: base, right end"}, {87, 9, kFace, "up arrow: beside the base"},
        {91, 5, kFace, "up arrow: above the apex"}, {91, 77, kBlack, "down arrow: apex"},
        {88, 74, kBlack, "down arrow: base"}, {84, 16, kWhite, "thumb: top-left"},
        {99, 29, kBlack, "thumb: bottom-right"}, {90, 22, kFace, "thumb: face"},
        {84, 30, kWhite, "trough: even pixel"}, {85, 30, kFace, "trough: odd pixel"},
        {85, 31, kWhite, "trough: next row"}, {92, 92, kFace, "corner"}, {6, 91, kBlack, "left arrow: apex"},
        {9, 88, kBlack, "left arrow: base"}, {77, 91, kBlack, "right arrow: apex"},
        {16, 84, kWhite, "horizontal thumb: top-left"}, {29, 99, kBlack, "horizontal thumb: bottom-right"}}},
      {"no border, at the end", bsNone, true, 1000, 0,
       {{84, 54, kWhite, "thumb at the trough's end"}, {99, 67, kBlack, "thumb: bottom-right"},
        {84, 16, kWhite, "trough at the start: even"}, {85, 16, kFace, "trough: odd"},
        {54, 84, kWhite, "horizontal thumb at the end"}}},
      {"sunken border", bsSingle, true, 0, 2,
       {{-2, -2, kShadow, "edge: outer top-left"}, {-1, -1, kBlack, "edge: inner top-left"},
        {97, 97, kWhite, "edge: outer bottom-right"}, {96, 96, kFace, "edge: inner bottom-right"},
        {97, -2, kWhite, "edge: top-right corner"}, {-2, 97, kWhite, "edge: bottom-left corner"},
        {80, 0, kWhite, "up arrow inside the border"}, {95, 15, kBlack, "up arrow: outer bottom-right"}}},
      {"flat border", bsSingle, false, 0, 1,
       {{-1, -1, kBlack, "line"}, {98, 98, kBlack, "line"}, {98, -1, kBlack, "line"},
        {82, 0, kWhite, "up arrow inside the line"}}},
  };
  for (const Case& c : cases) {
    TScrollBox* box = MakeBox(100, 100, {{0, 0, 300, 300}}, c.border);
    box->SetCtl3D(c.ctl3d);
    box->HorzScrollBar()->SetPosition(c.scroll);
    box->VertScrollBar()->SetPosition(c.scroll);
    Render();
    ASSERT_TRUE(box->VertScrollBar()->IsScrollBarVisible() && box->HorzScrollBar()->IsScrollBarVisible()) << c.name;
    ExpectPixels(&form, 10 + c.ox, 10 + c.ox, c.pixels, c.name);
    EXPECT_EQ(testing_support::DamageCheck(&form, "scroll-look"), "") << c.name;
    testing_support::SavePng(&form, "scroll-look");
    delete box;
  }
}

namespace {

// One vertical bar: the box is 120 x 120 at (10, 10) and holds 104 x 400, so the bar lies at
// x 114..130 in the form, the arrows at y 10..26 and 114..130, the trough at 26..114 (88
// pixels) with a thumb of 88 * 120 / 400 = 26 pixels; the position runs to 280.
struct BarMouse : BoxFixture {
  TScrollBox* box = nullptr;
  int downs = 0, moves = 0, ups = 0, clicks = 0;
  void SetUp() override {
    BoxFixture::SetUp();
    // The child's bottom edge alone sets the range of 400. Its width of 104 is exactly 120 - 16,
    // so no horizontal bar appears to shorten the trough.
    box = MakeBox(120, 120, {{0, 300, 104, 400}});  // leaves the top of the client area free
    box->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
    box->OnMouseMove = [this](TObject*, TShiftState, int, int) { ++moves; };
    box->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { ++ups; };
    box->OnClick = [this](TObject*) { ++clicks; };
    Render();
    // A fatal failure in SetUp keeps the test body from running, so the fixed coordinates in the
    // tests are used only with the expected bars.
    ASSERT_TRUE(box->VertScrollBar()->IsScrollBarVisible());
    ASSERT_FALSE(box->HorzScrollBar()->IsScrollBarVisible());
  }
  int pos() const { return box->VertScrollBar()->Position(); }
  void ExpectNoUserEvents(const std::string& where) {
    // The counters run from the start of the test and are not reset, so this has to be called
    // before a test touches the client area on purpose.
    EXPECT_EQ(downs + moves + ups + clicks, 0) << where << ": the bar's mouse reached the user's events";
  }
};

}  // namespace

TEST_F(BarMouse, ArrowsStepAndTheTroughPages) {
  struct Step {
    const char* what;
    int x, y;
    // The position after the click, counted on from the previous row. A step is 8 and a page 120 -
    // 8 = 112, so three pages from 0 give 112, 224 and then 280, where 336 is cut to the end. One
    // page back from there is 168.
    int pos;
  } steps[] = {
      {"down arrow", 122, 122, 8},
      {"down arrow", 122, 122, 16},
      {"up arrow", 122, 18, 8},
      {"up arrow", 122, 18, 0},
      {"up arrow at the start", 122, 18, 0},
      {"trough below the thumb", 122, 100, 112},  // a page: the client height less one step
      {"trough below the thumb", 122, 110, 224},
      {"trough below the thumb, to the end", 122, 112, 280},
      {"down arrow at the end", 122, 122, 280},
      {"trough above the thumb", 122, 30, 168},
  };
  for (const Step& s : steps) {
    session.click(&form, s.x, s.y);
    EXPECT_EQ(pos(), s.pos) << s.what;
    EXPECT_EQ(Application->CaptureControl(), nullptr) << s.what;
  }
  ExpectNoUserEvents("arrows and trough");
  EXPECT_EQ(testing_support::DamageCheck(&form, "bar-steps"), "");

  // The client area still reports to the user.
  session.click(&form, 50, 50);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(BarMouse, AHeldArrowLooksPressedOnlyWhileThePointerIsOnIt) {
  session.move(&form, 122, 122);
  // The arrow button starts at (114, 114), with its apex 7 pixels across and 9 down and the left
  // end of its base 4 across and 6 down. While held, the drawing shifts by one pixel, which moves
  // the apex to (122, 124) and leaves plain face at (118, 120).
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 121, 123)), Hex(kBlack)) << "the down arrow's apex";
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 118, 120)), Hex(kBlack)) << "the down arrow's base";
  session.press(&form, 122, 122);
  // The step happens on the press, before any release.
  EXPECT_EQ(pos(), 8);
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 114, 114)), Hex(kShadow)) << "held: flat, one shadow line";
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 122, 124)), Hex(kBlack)) << "held: the arrow one pixel down and right";
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 118, 120)), Hex(kFace)) << "held: the arrow left its place";
  EXPECT_EQ(Application->CaptureControl(), box);
  // The capture taken by the press still sends this move to the bar, which is why the user's
  // OnMouseMove must stay silent.
  session.move(&form, 60, 60);  // off the arrow, into the client area: still the bar's
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 114, 114)), Hex(kWhite)) << "pointer away: raised again";
  session.move(&form, 120, 120);
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 114, 114)), Hex(kShadow)) << "pointer back: pressed again";
  session.release(&form, 120, 120);
  EXPECT_EQ(pos(), 8) << "the release does not step again";
  EXPECT_EQ(Hex(testing_support::Pixel(&form, 114, 114)), Hex(kWhite));
  ExpectNoUserEvents("held arrow");
  EXPECT_EQ(testing_support::DamageCheck(&form, "bar-held"), "");
}

TEST_F(BarMouse, DraggingTheThumbFollowsThePointerOutsideTheControl) {
  // The thumb stands at y 26..52 in the form; grab it 13 pixels down.
  session.move(&form, 122, 39);
  session.press(&form, 122, 39);
  EXPECT_EQ(pos(), 0) << "a press on the thumb does not page";
  struct Step {
    // The thumb can travel 88 - 26 = 62 pixels for 280 positions, measured from the pressed point
    // at y 39. At y 70 that is 31 * 280 / 62 = 140. Because each move is measured from the press
    // and not from the last move, overshooting both ends does not spoil the final step: 101 - 39 =
    // 62 gives exactly 280.
    int x, y, pos;
    const char* what;
  } steps[] = {
      {122, 70, 140, "31 of 62 pixels down: half way"},
      {122, 71, 145, "one pixel more: 32 * 280 / 62 rounded"},
      {300, 500, 280, "far outside the form: the end"},
      {-50, -50, 0, "far above: the start"},
      {160, 101, 280, "beside the bar, exactly at the end"},
  };
  for (const Step& s : steps) {
    session.move(&form, s.x, s.y);
    EXPECT_EQ(pos(), s.pos) << s.what;
    EXPECT_EQ(Application->CaptureControl(), box) << s.what;
    EXPECT_EQ(testing_support::DamageCheck(&form, "thumb-drag"), "") << s.what;
  }
  session.release(&form, 300, 500);
  EXPECT_EQ(Application->CaptureControl(), nullptr);
  session.move(&form, 122, 39);
  EXPECT_EQ(pos(), 280) << "after the release, moves drag nothing";
  ExpectNoUserEvents("thumb drag, hover over the bar");
  // At position 280 the child begins at y 10 + 300 - 280 = 30 in the form, so y 20 is still bare
  // client area.
  session.move(&form, 50, 20);  // the box's own client area, above its scrolled child
  EXPECT_EQ(moves, 1) << "moves over the client area still report";
}

// Both wheels scroll by the bar's Increment x 3 a notch.
TEST_F(BoxFixture, TheWheelScrollsTheBarThatShows) {
  struct Case {
    const char* name;
    TRect child;
    bool horizontalWheel;
    // The distance is notches x 3 x increment, so two notches at 5 give 30. The vertical wheel
    // falls back to the horizontal bar when that is the only one, but the sideways wheel does not
    // move a vertical bar.
    int notches, increment;
    int horz, vert;
  } cases[] = {
      {"vertical bar", {0, 0, 50, 300}, false, 1, 8, 0, 24},
      {"vertical bar, back past the start", {0, 0, 50, 300}, false, -2, 8, 0, 0},
      {"only the horizontal bar", {0, 0, 300, 50}, false, 1, 8, 24, 0},
      {"both bars: vertical first", {0, 0, 300, 300}, false, 2, 8, 0, 48},
      {"both bars, sideways wheel", {0, 0, 300, 300}, true, 1, 8, 24, 0},
      {"sideways wheel, increment 5", {0, 0, 300, 300}, true, 2, 5, 30, 0},
      {"vertical wheel, increment 5", {0, 0, 300, 300}, false, 2, 5, 0, 30},
      {"sideways wheel, only the vertical bar", {0, 0, 50, 300}, true, 1, 8, 0, 0},
      {"no bar", {0, 0, 50, 50}, false, 3, 8, 0, 0},
  };
  for (const Case& c : cases) {
    TScrollBox* box = MakeBox(100, 100, {c.child});
    box->HorzScrollBar()->SetIncrement(c.increment);
    box->VertScrollBar()->SetIncrement(c.increment);
    Render();
    // Turning back needs room to show anything: two notches ask for -48 from 24, and the position
    // must stop at 0.
    if (c.notches < 0) box->VertScrollBar()->SetPosition(24);
    session.wheel(&form, 30, 30, c.notches, c.horizontalWheel);  // over the child inside the box
    EXPECT_EQ(box->HorzScrollBar()->Position(), c.horz) << c.name;
    EXPECT_EQ(box->VertScrollBar()->Position(), c.vert) << c.name;
    EXPECT_EQ(testing_support::DamageCheck(&form, "wheel"), "") << c.name;
    delete box;
  }
}

TEST_F(BoxFixture, ThumbFollowsARangeChangeWithoutABarChange) {
  TScrollBox* box = MakeBox(100, 100, {{0, 0, 50, 200}});
  Render();
  // Range 200, page 100: the 68-pixel trough holds a 34-pixel thumb from y 16.
  EXPECT_EQ(box->ScrollBarParts(sbVertical).thumb, (gfx::Rect{84, 16, 100, 50}));
  // The taller child changes neither the visible bars nor the client size, so the thumb has to be
  // recomputed and repainted for the range alone: 68 * 100 / 400 = 17 pixels, from 16 to 33.
  box->Controls(0)->SetHeight(400);
  EXPECT_EQ(box->ScrollBarParts(sbVertical).thumb, (gfx::Rect{84, 16, 100, 33}));
  EXPECT_EQ(testing_support::DamageCheck(&form, "thumb-range"), "");
}

TEST_F(BoxFixture, ChangingTheBorderMovesAndRepaintsTheChildren) {
  TScrollBox* box = MakeBox(100, 100, {{5, 5, 40, 40}});
  // Red makes it visible if pixels stay behind at the child's old place after the border moves it.
  static_cast<TPanel*>(box->Controls(0))->SetColor(clRed);
  Render();
  struct Case {
    TBorderStyle border;
    int inset;
  } cases[] = {{bsSingle, 2}, {bsNone, 0}, {bsSingle, 2}};
  // On, off and on again covers both directions. The child keeps its offset of 5 within the client
  // area, so on the form it stands at 10 + 5 plus the border's 2 pixels or none.
  for (const Case& c : cases) {
    box->SetBorderStyle(c.border);
    Render();
    EXPECT_EQ(box->Controls(0)->ClientToForm(TPoint{0, 0}), (TPoint{15 + c.inset, 15 + c.inset}));
    EXPECT_EQ(testing_support::DamageCheck(&form, "box-border"), "") << c.inset;
  }
}

// A child's move leaves the bars to be decided later: a read of the client area or a bar
// decides them at once, and a move that invalidates nothing still gets its thumb painted.
TEST_F(BoxFixture, BarsFollowChildMovesAtTheNextReadAndTheNextPaint) {
  TScrollBox* box = MakeBox(100, 100, {});
  TShape* shapes[2];
  for (TShape*& s : shapes) {
    s = new TShape(&form);
    s->SetParent(box);
  }
  shapes[0]->SetBounds(0, 0, 50, 50);
  shapes[1]->SetBounds(0, 150, 50, 50);
  Render();
  ASSERT_TRUE(box->VertScrollBar()->IsScrollBarVisible());
  // Out of sight before and after: nothing is invalidated, yet the thumb shrinks.
  shapes[1]->SetTop(250);
  session.pump();
  EXPECT_EQ(testing_support::DamageCheck(&form, "bars-out-of-sight"), "");
  EXPECT_EQ(box->ScrollBarParts(sbVertical).thumb, (gfx::Rect{84, 16, 100, 38}));
  // Back inside: the bar goes, and the next read says so before any paint.
  shapes[1]->SetTop(10);
  EXPECT_FALSE(box->VertScrollBar()->IsScrollBarVisible());
  EXPECT_EQ(box->ClientWidth(), 100);
  shapes[1]->SetTop(80);
  EXPECT_EQ(box->ClientWidth(), 84);
  EXPECT_EQ(testing_support::DamageCheck(&form, "bars-back-inside"), "");
}
