// Invalidation and the paint cycle.
#include <gtest/gtest.h>

#include "headless.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"

using namespace vcl;
using testing_support::DamageCheck;
using testing_support::Pixel;

namespace {

// A window that fills itself with one colour and counts its paints.
struct Box : TCustomControl {
  explicit Box(TComponent* owner, TColor c) : TCustomControl(owner) {
    // The opaque style promises that the box covers its whole area, and Paint keeps that promise
    // by filling all of ClientRect.
    SetControlStyle(ControlStyle() | csOpaque);
    SetColor(c);
  }
  void Paint() override {
    ++paints;
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
    // The hook runs after the count and the fill, so it may move children while the paint is still
    // under way.
    if (onPaint) onPaint();
  }
  int paints = 0;
  std::function<void()> onPaint;
};

struct Fixture : ::testing::Test {
  // Declared before the form so that it is destroyed after it, members being destroyed in reverse
  // order.
  testing_support::HeadlessSession session;
  TForm form{nullptr};
  Box* box = nullptr;
  void SetUp() override {
    // The frame and caption take 8 pixels across and 27 down from the outer size.
    form.SetBounds(0, 0, 208, 127);  // 200 x 100 client
    box = new Box(&form, clNavy);
    box->SetBounds(10, 10, 50, 40);
    box->SetParent(&form);
  }
  // Needs the form's window, so call it only after Show.
  long long presented() { return session.window(&form)->presentedPixels(); }
};

}  // namespace

TEST_F(Fixture, NothingIsInvalidatedBeforeTheFormHasAWindow) {
  box->Invalidate();
  box->SetBounds(20, 20, 30, 30);
  EXPECT_TRUE(box->InvalidRegion().empty());
  EXPECT_FALSE(form.NeedsPaint());
  session.pump();
  EXPECT_EQ(box->paints, 0);
}

TEST_F(Fixture, SeveralRequestsMergeIntoOnePaint) {
  form.Show();
  session.pump();
  ASSERT_EQ(box->paints, 1);
  box->Invalidate();
  box->Invalidate();
  // This rectangle lies inside the area already marked, so it must not add a paint.
  box->InvalidateRect(gfx::Rect{0, 0, 5, 5});
  EXPECT_EQ(box->paints, 1) << "a request only marks the window";
  session.pump();
  EXPECT_EQ(box->paints, 2);
}

TEST_F(Fixture, AMovedChildRepaintsWhatItUncovered) {
  auto* shape = new TShape(&form);
  shape->SetBounds(100, 10, 20, 20);
  shape->SetParent(&form);
  form.Show();
  session.pump();
  EXPECT_EQ(Pixel(&form, 30, 30), 0x000080u);
  // The box leaves x 10 to 59, y 10 to 49, so (30, 30) falls back to the form's grey. The point
  // (105, 15) does the same once the shape has left.
  box->SetBounds(120, 50, 50, 40);
  shape->SetBounds(20, 60, 20, 20);
  session.pump();
  EXPECT_EQ(Pixel(&form, 30, 30), 0xC0C0C0u) << "the old place shows the form again";
  EXPECT_EQ(Pixel(&form, 130, 60), 0x000080u);
  EXPECT_EQ(Pixel(&form, 105, 15), 0xC0C0C0u);
  EXPECT_EQ(Pixel(&form, 25, 65), 0xFFFFFFu);
  EXPECT_EQ(DamageCheck(&form), "");
}

TEST_F(Fixture, ABoundSetToItsValueCausesNoPaint) {
  form.Show();
  session.pump();
  long long before = presented();
  int paints = box->paints;
  box->SetBounds(10, 10, 50, 40);
  box->SetLeft(10);
  box->SetWidth(50);
  // Asked before the pump, which would clear a pending request and hide it.
  EXPECT_FALSE(form.NeedsPaint());
  session.pump();
  EXPECT_EQ(box->paints, paints);
  EXPECT_EQ(presented(), before);
}

TEST_F(Fixture, APaintThatMovesAChildConvergesAndEndsTheCycle) {
  auto* child = new Box(&form, clRed);
  child->SetBounds(0, 0, 10, 10);
  child->SetParent(box);
  // The parent lays its child out while it paints, as the page browser does.
  box->onPaint = [&] { child->SetBounds(30, 20, 10, 10); };
  form.Show();
  // The first paint moves the child from 0,0 to 30,20. A further paint sets the same bounds, which
  // marks nothing, and so the cycle ends.
  session.pump();
  EXPECT_EQ(child->Left(), 30);
  // The box stands at 10,10, so the child covers x 40 to 49, y 30 to 39 of the form, and its old
  // place at (15, 15) is navy again.
  EXPECT_EQ(Pixel(&form, 45, 35), 0xFF0000u);
  EXPECT_EQ(Pixel(&form, 15, 15), 0x000080u);
  EXPECT_FALSE(form.NeedsPaint());
  int paints = box->paints;
  EXPECT_LE(paints, 3);
  // Moving the child away marks the box beneath it, whose paint puts the child back at 30.
  child->SetBounds(0, 0, 10, 10);
  session.pump();
  EXPECT_EQ(child->Left(), 30);
  EXPECT_FALSE(form.NeedsPaint());
  EXPECT_EQ(DamageCheck(&form), "");
}

TEST_F(Fixture, AScriptedSequenceAlwaysPaintsLikeAFullRepaint) {
  auto* panel = new TPanel(&form);
  panel->SetBounds(60, 5, 100, 60);
  panel->SetCaption("P");
  panel->SetParent(&form);
  auto* inner = new Box(&form, clLime);
  inner->SetBounds(5, 5, 20, 20);
  inner->SetParent(panel);
  auto* shape = new TShape(&form);
  shape->SetBounds(30, 30, 30, 30);
  shape->SetParent(panel);
  // There is no pump here, so step 0 changes the layout before the first paint.
  form.Show();
  // The steps build on one another, so their order matters: no step after the one that deletes the
  // box may use it. Captures are by reference, so the steps work on the fixture's own members.
  const std::function<void()> steps[] = {
      [&] { box->SetBounds(70, 20, 50, 40); },
      [&] { panel->BringToFront(); },
      [&] { shape->SetBounds(-10, 40, 200, 5); },
      [&] { inner->Hide(); },
      [&] { panel->SetBounds(0, 50, 300, 80); },
      [&] { inner->Show(); },
      [&] { box->BringToFront(); },
      [&] { panel->SendToBack(); },
      [&] { shape->SetParent(&form); },
      [&] { panel->SetColor(clYellow); },
      [&] { inner->SetParent(&form); },
      [&] { delete box; box = nullptr; },
      [&] { session.resize(&form, 150, 60); },
      [&] { session.resize(&form, 300, 200); },
  };
  int i = 0;
  for (const auto& step : steps) {
    step();
    session.pump();
    // Comparing after every step names the first one whose partial paint differs from a full
    // repaint, before later steps can paint over the difference.
    EXPECT_EQ(DamageCheck(&form, "sequence-" + std::to_string(i)), "") << "step " << i;
    ++i;
  }
}
