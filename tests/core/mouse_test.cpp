// Hit testing, capture and cursors through the message loop.
#include <gtest/gtest.h>

#include "headless.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/controls/pointer.h"

using namespace vcl;
using vcl::backend::Button;

namespace {

// One line for each event in the order it was delivered, so a test can compare a whole sequence
// with one expected vector.
struct Log {
  std::vector<std::string> lines;
  void add(const std::string& s) { lines.push_back(s); }
};

// Replaces the control's four mouse handlers. The name is copied into each closure here, so
// SetName has to come first. The log is held by reference and must live as long as events can
// still arrive.
void Watch(TControl* c, Log& log) {
  std::string n = c->Name();
  c->OnMouseDown = [n, &log](TObject*, TMouseButton b, TShiftState, int x, int y) {
    log.add(n + " down " + std::to_string(b) + " " + std::to_string(x) + "," + std::to_string(y));
  };
  c->OnMouseMove = [n, &log](TObject*, TShiftState, int x, int y) {
    log.add(n + " move " + std::to_string(x) + "," + std::to_string(y));
  };
  c->OnMouseUp = [n, &log](TObject*, TMouseButton b, TShiftState, int x, int y) {
    log.add(n + " up " + std::to_string(b) + " " + std::to_string(x) + "," + std::to_string(y));
  };
  c->OnClick = [n, &log](TObject*) { log.add(n + " click"); };
}

// In form coordinates the panel covers 20,20 to 120,80, "under" starts at 30,30 and "over" at
// 50,50, so the two shapes overlap from 50,50 to 70,70. The session is declared before the form so
// that the backend is there first and goes last.
struct Mouse : ::testing::Test {
  testing_support::HeadlessSession session;
  TForm form{nullptr};
  TPanel* panel = nullptr;
  TShape* under = nullptr;
  TShape* over = nullptr;
  Log log;
  void SetUp() override {
    form.SetBounds(0, 0, 208, 127);
    panel = new TPanel(&form);
    panel->SetName("panel");
    panel->SetBounds(20, 20, 100, 60);
    panel->SetParent(&form);
    under = new TShape(&form);
    under->SetName("under");
    under->SetBounds(10, 10, 40, 40);
    under->SetParent(panel);
    over = new TShape(&form);
    over->SetName("over");
    over->SetBounds(30, 30, 40, 40);
    over->SetParent(panel);
    // The casts give the braced list a single element type; pointers to different classes would
    // not deduce one.
    for (TControl* c : {static_cast<TControl*>(panel), static_cast<TControl*>(under), static_cast<TControl*>(over)})
      Watch(c, log);
    form.Show();
    session.pump();
  }
};

}  // namespace

// The expected positions are relative to the control hit: 55,55 less the panel's 20,20 and the
// shape's 30,30 gives 5,5. Hidden or disabled, "over" lets the press through to "under", where the
// same point is 25,25.
TEST_F(Mouse, TheTopmostVisibleEnabledControlGetsThePress) {
  struct Case {
    const char* setup;
    int x, y;
    const char* expected;
  } cases[] = {
      {"", 55, 55, "over down 0 5,5"},     // overlap: the later child is on top
      {"", 35, 35, "under down 0 5,5"},
      {"", 110, 70, "panel down 0 90,50"},  // nothing but the panel there
      {"hide over", 55, 55, "under down 0 25,25"},
      {"disable over", 55, 55, "under down 0 25,25"},
  };
  for (const Case& c : cases) {
    // The rows share one fixture, so what the previous row hid or disabled is undone first.
    over->Show();
    over->SetEnabled(true);
    if (std::string(c.setup) == "hide over") over->Hide();
    if (std::string(c.setup) == "disable over") over->SetEnabled(false);
    log.lines.clear();
    session.press(&form, c.x, c.y);
    // Ends the capture the left press began, which would otherwise reach into the next row.
    session.release(&form, c.x, c.y);
    ASSERT_FALSE(log.lines.empty()) << c.setup;
    EXPECT_EQ(log.lines.front(), c.expected) << c.setup;
  }
}

// The shape fills the whole client area and was added last, so if the order of adding alone
// decided, it would take the press at 60,60. At 5,5 there is no panel above it.
TEST_F(Mouse, AWindowLiesAboveTheGraphicControlsOfItsParent) {
  auto* shape = new TShape(&form);
  shape->SetName("shape");
  shape->SetBounds(0, 0, 200, 100);
  shape->SetParent(&form);  // later than the panel, yet beneath it
  Watch(shape, log);
  session.press(&form, 60, 60);
  session.release(&form, 60, 60);
  EXPECT_EQ(log.lines.front(), "over down 0 10,10");
  log.lines.clear();
  session.press(&form, 5, 5);
  EXPECT_EQ(log.lines.front(), "shape down 0 5,5");
}

// The captured control keeps getting positions relative to itself, negative ones included: -30,-40
// in the form is -50,-60 in the panel. The release out there brings an up but no click.
TEST_F(Mouse, ALeftPressCapturesUntilReleasedOtherButtonsDoNot) {
  session.press(&form, 110, 70);  // on the panel, outside its children
  session.move(&form, 150, 90);   // outside the panel
  session.move(&form, -30, -40);  // outside the form
  session.release(&form, -30, -40);
  std::vector<std::string> expected = {"panel down 0 90,50", "panel move 130,70", "panel move -50,-60",
                                       "panel up 0 -50,-60"};
  EXPECT_EQ(log.lines, expected);
  EXPECT_EQ(Application->CaptureControl(), nullptr);

  log.lines.clear();
  session.press(&form, 110, 70, Button::Right);
  // 150,90 lies past the panel's corner at 120,80, on the bare form, which has no logging
  // handlers; hence only the press is in the log.
  session.move(&form, 150, 90);
  session.release(&form, 150, 90, Button::Right);
  expected = {"panel down 1 90,50"};
  EXPECT_EQ(log.lines, expected) << "without capture, moves and the release go where the pointer is";
}

// The release may be at another point than the press, as long as it is still inside the control.
// At 190,95 it is outside: capture still delivers the up, at 170,75, but there is no click.
TEST_F(Mouse, AClickNeedsTheReleaseInsideAndComesBeforeTheUp) {
  session.press(&form, 110, 70);
  session.release(&form, 112, 72);
  std::vector<std::string> expected = {"panel down 0 90,50", "panel click", "panel up 0 92,52"};
  EXPECT_EQ(log.lines, expected);
  log.lines.clear();
  session.press(&form, 110, 70);
  session.release(&form, 190, 95);
  expected = {"panel down 0 90,50", "panel up 0 170,75"};
  EXPECT_EQ(log.lines, expected);
}

TEST_F(Mouse, TheControlUnderThePointerSetsTheCursor) {
  panel->SetCursor(crHSplit);
  over->SetCursor(crVSplit);
  session.move(&form, 110, 70);
  EXPECT_EQ(session.window(&form)->cursor(), crHSplit);
  session.move(&form, 55, 55);
  EXPECT_EQ(session.window(&form)->cursor(), crVSplit);
  session.move(&form, 35, 35);
  EXPECT_EQ(session.window(&form)->cursor(), crHSplit) << "a default cursor defers to the parent";
  // Nothing but the form lies here, so the cursor must go back to the default and not stay at the
  // last one set.
  session.move(&form, 5, 5);
  EXPECT_EQ(session.window(&form)->cursor(), crDefault);
}

// The buttons held down belong to the pointer: they go with the form they were pressed in,
// and a new backend starts with none.
TEST(PointerState, HeldButtonsDoNotOutliveTheirFormOrBackend) {
  // The shift state can carry modifier keys too, so only the button bits are compared.
  const TShiftState kButtons = ssLeft | ssRight | ssMiddle;
  {
    testing_support::HeadlessSession session;
    // Starting from zero would let the check below pass even if no move reached the handler.
    TShiftState seen = 0xFF;
    {
      TForm a(nullptr);
      a.SetBounds(0, 0, 100, 100);
      a.Show();
      session.pump();
      // Never released: the form is destroyed with the button still down.
      session.press(&a, 50, 50, Button::Right);
      EXPECT_EQ(Pointer().Held(), ssRight);
    }
    TForm b(nullptr);
    b.SetBounds(0, 0, 100, 100);
    b.OnMouseMove = [&](TObject*, TShiftState s, int, int) { seen = s; };
    b.Show();
    session.pump();
    session.move(&b, 40, 40);
    EXPECT_EQ(seen & kButtons, 0) << "a button pressed in a form that is gone";
    session.press(&b, 40, 40, Button::Middle);
    EXPECT_EQ(Pointer().Held(), ssMiddle);
  }
  testing_support::HeadlessSession next;
  EXPECT_EQ(Pointer().Held(), 0) << "a button held under the previous backend";
  EXPECT_EQ(Pointer().Capture(), nullptr);
}
