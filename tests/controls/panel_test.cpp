// Panels: defaults, bevels and border, caption, children inside the bevel, size changes.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>

#include "headless.h"
#include "pixels.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/gfx/painter.h"

using namespace vcl;
using namespace controls_test;

namespace {

// Checks a panel's frame arithmetic and painting, from single bevel pixels up to metrics at the
// ends of the int range. Most tests change properties of one panel on a navy form, call Render,
// then compare client size, child bounds and framebuffer pixels with worked-out values. Bevels and
// border width lie inside the client area and shrink the space for aligned children, while the
// border style takes its pixels from the client area itself. The last test drives Frame3D on a
// bare framebuffer, with no form or session.
constexpr unsigned kNavy = 0x000080;

struct PanelFixture : ::testing::Test {
  testing_support::HeadlessSession session;
  // Declared after the session, so the form is built once the session exists and is destroyed
  // before it.
  TForm form{nullptr};
  TPanel* panel = nullptr;
  void SetUp() override {
    form.SetClientSize(200, 100);
    form.SetColor(clNavy);  // so that paint outside the panel would show
    panel = new TPanel(&form);
    panel->SetBounds(10, 10, 60, 40);
    panel->SetParent(&form);
  }
  void Render() {
    if (!form.Shown()) form.Show();
    session.pump();
  }
};

}  // namespace

TEST(PanelDefaults, AsConstructed) {
  TPanel p(nullptr);
  EXPECT_EQ(p.BevelOuter(), bvRaised);
  EXPECT_EQ(p.BevelInner(), bvNone);
  EXPECT_EQ(p.BevelWidth(), 1);
  EXPECT_EQ(p.BorderWidth(), 0);
  EXPECT_EQ(p.BorderStyle(), bsNone);
  EXPECT_EQ(p.Alignment(), taCenter);
  EXPECT_EQ(p.Color(), clBtnFace);
  EXPECT_FALSE(p.ParentColor());
  EXPECT_TRUE(p.FullRepaint());
  EXPECT_TRUE(p.ControlStyle() & csCaptureMouse);
  EXPECT_TRUE(p.ControlStyle() & csAcceptsControls);
  EXPECT_EQ(p.BoundsRect(), (TRect{0, 0, 185, 41}));
  // Equal to the full width although the default outer bevel is one pixel wide: a bevel is painted
  // within the client area and does not reduce it.
  EXPECT_EQ(p.ClientWidth(), 185);
}

TEST_F(PanelFixture, BevelsAndBorderPixels) {
  struct Case {
    const char* name;
    TPanelBevel outer, inner;
    // From the edge inwards come the outer bevel, the border and the inner bevel. With width 2 and
    // border 1 the outer rings are pixels 0 and 1, the border is pixel 2, the inner rings are 3
    // and 4, and the face starts at 5. The top-right and bottom-left corners of a ring take the
    // colour of its bottom and right sides.
    int bevelWidth, borderWidth;
    TBorderStyle border;
    bool ctl3d;
    // A bsSingle border takes two pixels a side in 3-D and one when flat, so a width of 60 leaves
    // 60 - 4 = 56 or 60 - 2 = 58.
    int clientWidth;
    std::vector<PixelCheck> pixels;  // relative to the panel's top-left pixel
  } cases[] = {
      {"default raised", bvRaised, bvNone, 1, 0, bsNone, true, 60,
       {{0, 0, kWhite, "top-left"}, {30, 0, kWhite, "top"}, {0, 20, kWhite, "left"},
        {59, 39, kShadow, "bottom-right"}, {30, 39, kShadow, "bottom"}, {59, 20, kShadow, "right"},
        {59, 0, kShadow, "top-right corner"}, {0, 39, kShadow, "bottom-left corner"}, {1, 1, kFace, "face"},
        {-1, -1, kNavy, "outside"}, {60, 40, kNavy, "outside"}}},
      {"lowered", bvLowered, bvNone, 1, 0, bsNone, true, 60,
       {{0, 0, kShadow, "top-left"}, {59, 39, kWhite, "bottom-right"}, {59, 0, kWhite, "top-right corner"},
        {0, 39, kWhite, "bottom-left corner"}, {1, 1, kFace, "face"}}},
      {"raised 2, border 1, lowered inner 2", bvRaised, bvLowered, 2, 1, bsNone, true, 60,
       {{1, 1, kWhite, "outer ring 2"}, {58, 38, kShadow, "outer ring 2"}, {58, 1, kShadow, "outer top-right"},
        {2, 2, kFace, "border"}, {57, 37, kFace, "border"}, {3, 3, kShadow, "inner ring 1"},
        {4, 4, kShadow, "inner ring 2"}, {56, 36, kWhite, "inner ring 1"}, {56, 3, kWhite, "inner top-right"},
        {5, 5, kFace, "face"}}},
      {"single border, 3-D", bvRaised, bvNone, 1, 0, bsSingle, true, 56,
       {{0, 0, kShadow, "edge outer"}, {1, 1, kBlack, "edge inner"}, {59, 39, kWhite, "edge outer"},
        {58, 38, kFace, "edge inner (light)"}, {59, 0, kWhite, "edge top-right"}, {2, 2, kWhite, "bevel"},
        {57, 37, kShadow, "bevel"}, {3, 3, kFace, "face"}}},
      {"single border, flat", bvRaised, bvNone, 1, 0, bsSingle, false, 58,
       {{0, 0, kBlack, "line"}, {59, 39, kBlack, "line"}, {59, 0, kBlack, "line"}, {1, 1, kWhite, "bevel"},
        {58, 38, kShadow, "bevel"}}},
      {"space bevel", bvSpace, bvNone, 1, 0, bsNone, true, 60, {{0, 0, kFace, "top-left"}, {59, 39, kFace, "bottom-right"}}},
      {"no bevel", bvNone, bvNone, 1, 0, bsNone, true, 60, {{0, 0, kFace, "top-left"}, {59, 39, kFace, "bottom-right"}}},
  };
  // One panel passes through the whole table. Every property that varies is set in each round, so
  // no case inherits a frame from the one before.
  for (const Case& c : cases) {
    panel->SetBevelOuter(c.outer);
    panel->SetBevelInner(c.inner);
    panel->SetBevelWidth(c.bevelWidth);
    panel->SetBorderWidth(c.borderWidth);
    panel->SetBorderStyle(c.border);
    panel->SetCtl3D(c.ctl3d);
    Render();
    EXPECT_EQ(panel->ClientWidth(), c.clientWidth) << c.name;
    // The origin is the panel's place on the form: check (0, 0) reads form pixel (10, 10), and
    // (-1, -1) reads (9, 9), where the navy form must show.
    ExpectPixels(&form, 10, 10, c.pixels, c.name);
    EXPECT_EQ(testing_support::DamageCheck(&form, "panel-bevels"), "") << c.name;
  }
}

TEST_F(PanelFixture, AlignedChildrenStayInsideBevelsAndBorder) {
  struct Case {
    const char* name;
    TPanelBevel outer, inner;
    int bevelWidth, borderWidth;
    TBorderStyle border;
    // The inset is the border width plus the bevel width for each bevel that is not bvNone: 2 + 3
    // + 2 = 7 in the third case. The column in the framebuffer adds the panel's left edge and any
    // single border, so the last case gives 10 + 2 + 1 = 13.
    TRect child;      // in the panel's client coordinates
    int deviceLeft;   // the child's first column in the framebuffer
  } cases[] = {
      {"default", bvRaised, bvNone, 1, 0, bsNone, {1, 1, 59, 39}, 11},
      {"no bevel", bvNone, bvNone, 1, 0, bsNone, {0, 0, 60, 40}, 10},
      {"bevels 2 and border 3", bvRaised, bvLowered, 2, 3, bsNone, {7, 7, 53, 33}, 17},
      {"single border", bvRaised, bvNone, 1, 0, bsSingle, {1, 1, 55, 35}, 13},
  };
  auto* child = new TPanel(&form);
  // Without a bevel of its own the child is red from its first column, which the probe pair below
  // depends on.
  child->SetBevelOuter(bvNone);
  child->SetColor(clRed);
  child->SetAlign(alClient);
  child->SetParent(panel);
  for (const Case& c : cases) {
    panel->SetBevelOuter(c.outer);
    panel->SetBevelInner(c.inner);
    panel->SetBevelWidth(c.bevelWidth);
    panel->SetBorderWidth(c.borderWidth);
    panel->SetBorderStyle(c.border);
    Render();
    EXPECT_EQ(child->BoundsRect(), c.child) << c.name;
    EXPECT_EQ(Hex(testing_support::Pixel(&form, c.deviceLeft, 25)), Hex(kRed)) << c.name;
    EXPECT_NE(Hex(testing_support::Pixel(&form, c.deviceLeft - 1, 25)), Hex(kRed)) << c.name;
    EXPECT_EQ(testing_support::DamageCheck(&form, "panel-children"), "") << c.name;
  }
}

TEST_F(PanelFixture, CaptionIsCentredOrJustifiedInsideTheBevel) {
  panel->SetBounds(10, 10, 120, 40);
  panel->SetBevelWidth(2);
  panel->SetCaption("Hello");
  const gfx::Rect inner{12, 12, 128, 48};  // inside the 2-pixel bevel
  struct Case {
    TAlignment alignment;
    const char* name;
  } cases[] = {{taCenter, "centre"}, {taLeftJustify, "left"}, {taRightJustify, "right"}};
  for (const Case& c : cases) {
    panel->SetAlignment(c.alignment);
    Render();
    // The scan stays inside the bevel, because white and shadow bevel pixels differ from the face
    // and would count as ink.
    gfx::Rect ink = InkBounds(&form, inner, kFace);
    ASSERT_FALSE(ink.empty()) << c.name;
    // Vertically centred in every case (the capitals sit a little above the line's middle).
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 30, 3) << c.name;
    if (c.alignment == taCenter) {
      EXPECT_NEAR((ink.left + ink.right) / 2.0, 70, 1.5) << c.name;
    } else if (c.alignment == taLeftJustify) {
      EXPECT_NEAR(ink.left, 12, 1) << c.name;
    } else {
      // The right edge of the ink rectangle is exclusive, so text touching the bevel gives 128,
      // not 127.
      EXPECT_NEAR(ink.right, 128, 1) << c.name;
    }
    EXPECT_GT(CountColor(&form, ink, kBlack), 5) << c.name << ": drawn in the font's colour (window text)";
  }
  panel->SetCaption("");
  Render();
  EXPECT_TRUE(InkBounds(&form, inner, kFace).empty()) << "an empty caption draws no text";
}

TEST_F(PanelFixture, ASizeChangeRepaintsTheWholeFaceThenReportsExceptWhileLoading) {
  // The first paint must be over before the handler is attached. Like the pump at the start of
  // each case, it clears old damage that could make the panel look wholly invalid for the wrong
  // reason.
  Render();
  int calls = 0;
  bool wholeInvalid = false;
  panel->OnResize = [&](TObject* s) {
    ++calls;
    EXPECT_EQ(s, panel);
    // Read inside the handler because the order is what matters: the face has to be invalid
    // already when OnResize runs, and a later paint would clear the region.
    wholeInvalid = panel->InvalidRegion().contains(gfx::Rect{0, 0, panel->Width(), panel->Height()});
  };
  struct Case {
    const char* name;
    bool loading;
    TRect bounds;
    // The size decides, not the position: the second case moves an 80 x 40 panel without resizing
    // it, so no call is due. The last shrinks it from 80 x 60 to 30 x 30, and changing both
    // dimensions still gives a single call.
    int calls;
  } cases[] = {
      {"wider", false, {10, 10, 90, 50}, 1},
      {"moved only", false, {20, 20, 100, 60}, 0},
      {"same bounds", false, {20, 20, 100, 60}, 0},
      {"taller while loading", true, {20, 20, 100, 80}, 0},
      {"smaller again", false, {20, 20, 50, 50}, 1},
  };
  for (const Case& c : cases) {
    session.pump();
    calls = 0;
    wholeInvalid = false;
    panel->SetLoading(c.loading);
    panel->SetBoundsRect(c.bounds);
    panel->SetLoading(false);
    EXPECT_EQ(calls, c.calls) << c.name;
    if (c.calls) {
      EXPECT_TRUE(wholeInvalid) << c.name << ": the face is invalid when OnResize runs";
    }
  }
  EXPECT_EQ(testing_support::DamageCheck(&form, "panel-resize"), "");
}

namespace {
constexpr int kExtremes[] = {INT_MIN, INT_MIN + 1, -1, 0, 1, 2, INT_MAX - 1, INT_MAX};
}  // namespace

// Every metric of a panel at the ends of the int range (alone, and all at once): the client
// and alignment rectangles saturate instead of wrapping, the children follow them, and painting
// (bevels drawn ring by ring) finishes at once and matches a repaint from scratch.
TEST_F(PanelFixture, ExtremeMetricsSaturateAndPaintQuickly) {
  using Set = void (*)(TPanel*, int);
  const std::pair<const char*, Set> metrics[] = {
      {"Left", [](TPanel* p, int v) { p->SetLeft(v); }},
      {"Top", [](TPanel* p, int v) { p->SetTop(v); }},
      {"Width", [](TPanel* p, int v) { p->SetWidth(v); }},
      {"Height", [](TPanel* p, int v) { p->SetHeight(v); }},
      {"BevelWidth", [](TPanel* p, int v) { p->SetBevelWidth(v); }},
      {"BorderWidth", [](TPanel* p, int v) { p->SetBorderWidth(v); }},
      {"all", [](TPanel* p, int v) { p->SetBounds(v, v, v, v); p->SetBevelWidth(v); p->SetBorderWidth(v); }},
  };
  auto* child = new TPanel(&form);
  child->SetBevelOuter(bvNone);
  child->SetAlign(alClient);
  child->SetParent(panel);
  panel->SetBevelInner(bvLowered);
  panel->SetBorderStyle(bsSingle);
  panel->SetCaption("P");
  for (const auto& [name, set] : metrics) {
    for (int v : kExtremes) {
      SCOPED_TRACE(std::string(name) + " = " + std::to_string(v));
      // Back to ordinary metrics before each value, so that an extreme tried earlier cannot
      // influence this one.
      panel->SetBounds(10, 10, 100, 100);
      panel->SetBevelWidth(3);
      panel->SetBorderWidth(2);
      set(panel, v);
      Render();
      // Border plus two bevels, computed in 64 bits from the values the panel reports. With a
      // border of 2 and a bevel width of INT_MAX the sum is 4294967296, which an int cannot hold.
      const long long inset = static_cast<long long>(panel->BorderWidth()) + 2LL * panel->BevelWidth();
      const TRect client = panel->ClientRect();
      EXPECT_GE(panel->ClientWidth(), 0);
      EXPECT_LE(panel->ClientWidth(), std::max(panel->Width(), 0));
      // Each edge is clamped separately and the result is not put in order, so a wide inset may
      // leave the left edge beyond the right one.
      EXPECT_EQ(panel->AlignRect(), (TRect{gfx::clampToInt(inset), gfx::clampToInt(inset),
                                           gfx::clampToInt(client.Right - inset),
                                           gfx::clampToInt(client.Bottom - inset)}));
      EXPECT_EQ(child->Left(), panel->AlignRect().Left);
      EXPECT_EQ(child->Top(), panel->AlignRect().Top);
      EXPECT_EQ(testing_support::DamageCheck(&form, "panel-extremes"), "");
    }
  }
}

// Frame3D draws the rings that can show and leaves the rectangle inset by the whole width,
// saturated at the ends of the range.
TEST(Frame3D, WideFramesFillTheRectangleAndInsetItByTheirWidth) {
  gfx::Framebuffer fb(40, 30);
  gfx::Painter painter(fb);
  TCanvas canvas(&painter);
  struct Case {
    TRect r;
    int width;
    // The left and top edges gain the width and the right and bottom edges lose it, with a
    // negative width counting as 0. Saturation applies to each edge: 5 + INT_MAX stops at INT_MAX,
    // while INT_MIN + INT_MAX is exactly -1. Crossed edges are kept as they come out.
    TRect after;
  } cases[] = {
      {{0, 0, 40, 30}, 1, {1, 1, 39, 29}},
      {{0, 0, 40, 30}, 0, {0, 0, 40, 30}},
      {{0, 0, 40, 30}, -5, {0, 0, 40, 30}},
      {{0, 0, 40, 30}, INT_MAX, {INT_MAX, INT_MAX, 40 - INT_MAX, 30 - INT_MAX}},
      {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, INT_MAX, {-1, -1, 0, 0}},
      {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, INT_MAX - 1, {-2, -2, 1, 1}},
      {{-1000000, 5, 1000000, 25}, INT_MAX, {INT_MAX - 1000000, INT_MAX, 1000000 - INT_MAX, 25 - INT_MAX}},
      {{INT_MAX - 1, INT_MAX - 1, INT_MAX, INT_MAX}, INT_MAX, {INT_MAX, INT_MAX, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.r.Left) + "," + std::to_string(c.r.Top) + " width " + std::to_string(c.width));
    // A fill that is neither of the two frame colours, so a pixel the rings missed can be
    // recognised.
    fb.fill(0xFF123456u);
    TRect r = c.r;
    canvas.Frame3D(r, clWhite, clBlack, c.width);
    EXPECT_EQ(r, c.after);
    // What of the rectangle lies on the framebuffer is all rings when the frame is wide enough.
    const gfx::Rect on = c.r.ToGfx().intersected(fb.bounds());
    if (c.width == INT_MAX) {
      for (int y = on.top; y < on.bottom; ++y)
        for (int x = on.left; x < on.right; ++x) ASSERT_NE(fb.pixel(x, y), 0xFF123456u) << x << "," << y;
    }
  }
}
