// Alignment of children and the storing of bounds.
#include <climits>

#include <gtest/gtest.h>

#include "headless.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"

using namespace vcl;

namespace {

struct Expect {
  const char* name;
  TAlign align;
  int left, top, width, height;  // as created
  TRect bounds;                  // after alignment
};

}  // namespace

TEST(Alignment, GroupsInOrderInsideTheBevelWithTies) {
  TForm form(nullptr);
  auto* panel = new TPanel(&form);
  panel->SetParent(&form);
  panel->SetBorderWidth(2);  // with the raised bevel of width 1 the children start 3 pixels in
  panel->SetBounds(0, 0, 200, 100);
  // Created in this order; ties go to the control met first.
  const Expect table[] = {
      {"T1", alTop, 0, 50, 10, 10, {3, 8, 197, 18}},
      {"T2", alTop, 0, 0, 10, 5, {3, 3, 197, 8}},
      {"B1", alBottom, 0, 0, 10, 7, {3, 90, 197, 97}},
      {"L1", alLeft, 100, 0, 20, 10, {3, 18, 23, 90}},
      {"L2", alLeft, 100, 0, 15, 10, {23, 18, 38, 90}},
      {"R1", alRight, 0, 0, 30, 10, {167, 18, 197, 90}},
      {"C", alClient, 0, 0, 1, 1, {38, 18, 167, 90}},
  };
  std::vector<TControl*> made;
  panel->DisableAlign();
  for (const Expect& e : table) {
    auto* c = new TPanel(&form);
    c->SetName(e.name);
    c->SetBounds(e.left, e.top, e.width, e.height);
    c->SetAlign(e.align);
    c->SetParent(panel);
    made.push_back(c);
  }
  EXPECT_EQ(made[0]->BoundsRect(), (TRect{0, 50, 10, 60})) << "held off while alignment is disabled";
  panel->EnableAlign();
  for (std::size_t i = 0; i < made.size(); ++i) EXPECT_EQ(made[i]->BoundsRect(), table[i].bounds) << table[i].name;

  // A control being resized goes first in its group.
  made[4]->SetWidth(25);
  EXPECT_EQ(made[4]->BoundsRect(), (TRect{3, 18, 28, 90}));
  EXPECT_EQ(made[3]->BoundsRect(), (TRect{28, 18, 48, 90}));
  EXPECT_EQ(made[6]->BoundsRect(), (TRect{48, 18, 167, 90}));

  // A hidden control gives its place back; the parent's new size re-aligns everything.
  made[5]->Hide();
  EXPECT_EQ(made[6]->BoundsRect(), (TRect{48, 18, 197, 90}));
  panel->SetBounds(0, 0, 300, 100);
  EXPECT_EQ(made[0]->BoundsRect(), (TRect{3, 8, 297, 18}));
  EXPECT_EQ(made[6]->BoundsRect(), (TRect{48, 18, 297, 90}));
}

TEST(Bounds, ExtremeValuesAreStoredUnchangedAndPaintNothingOutside) {
  testing_support::HeadlessSession session;
  TForm form(nullptr);
  form.SetBounds(0, 0, 208, 127);  // 200 x 100 client
  auto* panel = new TPanel(&form);
  panel->SetParent(&form);
  panel->SetBounds(0, 0, 50, 50);
  form.Show();
  session.pump();
  struct Case {
    int l, t, w, h;
  } cases[] = {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
               {-5, -5, -10, -10}, {190, 90, INT_MAX, INT_MAX}, {0, 0, 0, 0}, {WrapSub(100, INT_MIN), 3, 20, 20}};
  for (const Case& c : cases) {
    panel->SetBounds(c.l, c.t, c.w, c.h);
    EXPECT_EQ(panel->Left(), c.l);
    EXPECT_EQ(panel->Top(), c.t);
    EXPECT_EQ(panel->Width(), c.w);
    EXPECT_EQ(panel->Height(), c.h);
    EXPECT_EQ(testing_support::DamageCheck(&form, "extreme"), "");
  }
}

TEST(Bounds, RenderedPanelWithAlignedChildren) {
  testing_support::HeadlessSession session;
  TForm form(nullptr);
  form.SetBounds(10, 10, 208, 127);
  auto* panel = new TPanel(&form);
  panel->SetParent(&form);
  panel->SetAlign(alClient);
  auto* top = new TPanel(&form);
  top->SetHeight(20);
  top->SetAlign(alTop);
  top->SetColor(clRed);
  top->SetParent(panel);
  auto* left = new TPanel(&form);
  left->SetWidth(30);
  left->SetAlign(alLeft);
  left->SetBevelOuter(bvNone);
  left->SetColor(clNavy);
  left->SetParent(panel);
  form.Show();
  session.pump();
  testing_support::SavePng(&form, "aligned-panel");
  using testing_support::Pixel;
  EXPECT_EQ(panel->BoundsRect(), (TRect{0, 0, 200, 100}));
  EXPECT_EQ(top->BoundsRect(), (TRect{1, 1, 199, 21}));
  EXPECT_EQ(left->BoundsRect(), (TRect{1, 21, 31, 99}));
  EXPECT_EQ(Pixel(&form, 0, 0), 0xFFFFFFu) << "outer bevel: highlight at the top left";
  EXPECT_EQ(Pixel(&form, 199, 99), 0x808080u) << "outer bevel: shadow at the bottom right";
  EXPECT_EQ(Pixel(&form, 199, 0), 0x808080u) << "top-right corner takes the shadow";
  EXPECT_EQ(Pixel(&form, 1, 1), 0xFFFFFFu) << "the top child's own bevel";
  EXPECT_EQ(Pixel(&form, 100, 10), 0xFF0000u);
  EXPECT_EQ(Pixel(&form, 10, 50), 0x000080u);
  EXPECT_EQ(Pixel(&form, 100, 50), 0xC0C0C0u);
  EXPECT_EQ(testing_support::DamageCheck(&form), "");
}

TEST(Alignment, AScrollBarThatGoesAwayDuringAlignmentGivesItsRoomBack) {
  // A child wider than the form brings a horizontal bar; aligning it to the top takes the bar
  // away again in the middle of the alignment, and the client-aligned sibling must get the
  // full height back.
  TForm form(nullptr);
  form.SetClientSize(312, 213);
  auto* client = new TPanel(&form);
  client->SetAlign(alClient);
  client->SetParent(&form);
  auto* wide = new TPanel(&form);
  wide->SetParent(&form);
  wide->SetWidth(601);
  ASSERT_TRUE(form.HorzScrollBar()->IsScrollBarVisible());
  wide->SetAlign(alTop);
  EXPECT_FALSE(form.HorzScrollBar()->IsScrollBarVisible());
  EXPECT_EQ(wide->BoundsRect(), (TRect{0, 0, 312, 41}));
  EXPECT_EQ(client->BoundsRect(), (TRect{0, 41, 312, 213}));
}
