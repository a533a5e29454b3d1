// Popup windows through the real loop on the headless backend: where they open, what the
// screenshots compose, where the mouse and the keys go while they are open, what closes them,
// and a second form shown beside the first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless.h"
#include "vcl/automation/dump.h"
#include "vcl/automation/script.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

// A list of rows drawn by the popup itself, as a drop-down list is: the row under the pointer
// is highlighted, a release on a row chooses it and closes the list, Up and Down move the
// highlight.
class TRowsPopup : public TCustomPopup {
  VCL_CLASS(TRowsPopup)
 public:
  static constexpr int kRow = 16;
  explicit TRowsPopup(TComponent* AOwner) : TCustomPopup(AOwner) {}
  int rows = 4;
  int hot = -1;
  int chosen = -1;
  std::vector<std::string> log;

  int RowAt(int y) const { return y >= 1 && y < 1 + rows * kRow ? (y - 1) / kRow : -1; }
  void SetHot(int r) {
    if (r == hot) return;
    hot = r;
    Invalidate();
  }
  void MouseMove(TShiftState, int X, int Y) override {
    log.push_back("move " + std::to_string(X) + "," + std::to_string(Y));
    SetHot(X >= 0 && X < Width() ? RowAt(Y) : -1);
  }
  void MouseUp(TMouseButton, TShiftState, int X, int Y) override {
    log.push_back("up " + std::to_string(X) + "," + std::to_string(Y));
    const int r = X >= 0 && X < Width() ? RowAt(Y) : -1;
    if (r < 0) return;  // a release outside the rows leaves the list open
    chosen = r;
    CloseUp();
  }
  bool PopupKeyDown(std::uint16_t Key, TShiftState Shift) override {
    if (Key == VK_DOWN || Key == VK_UP) {
      SetHot(std::clamp(hot + (Key == VK_DOWN ? 1 : -1), 0, rows - 1));
      return true;
    }
    return TCustomPopup::PopupKeyDown(Key, Shift);
  }

 protected:
  void PaintPopup(TCanvas& canvas) override {
    if (hot < 0) return;
    canvas.Brush()->SetColor(clHighlight);
    canvas.FillRect(TRect{1, 1 + hot * kRow, Width() - 1, 1 + (hot + 1) * kRow});
  }
};

// A form 200 x 100 at (100, 50) with a focused button and a panel that counts clicks and moves.
struct Fixture {
  testing_support::HeadlessSession session;
  std::vector<std::string> closed;
  TForm form{nullptr};
  TButton* button;
  TPanel* panel;
  TRowsPopup* popup;
  int panelClicks = 0, panelMoves = 0;

  explicit Fixture(int scale = 1) {
    session.backend().setDefaultScale(scale);
    form.SetBounds(100, 50, 208, 127);
    button = new TButton(&form);
    button->SetParent(&form);
    button->SetBounds(10, 10, 75, 25);
    button->SetCaption("Open");
    panel = new TPanel(&form);
    panel->SetParent(&form);
    panel->SetBounds(0, 50, 200, 50);
    panel->SetColor(clGreen);
    panel->OnClick = [this](TObject*) { ++panelClicks; };
    panel->OnMouseMove = [this](TObject*, TShiftState, int, int) { ++panelMoves; };
    popup = new TRowsPopup(&form);
    popup->SetName("Rows");
    popup->OnCloseUp = [this](TObject*) { closed.push_back(Reason(popup->CloseReason())); };
    form.Show();
    session.pump();
  }
  static std::string Reason(TPopupCloseReason r) {
    const char* names[] = {"program", "click outside", "escape", "focus lost", "owner gone"};
    return names[r];
  }
  // Opens the rows below the button: the form's client (10, 35) to (110, 101), past its bottom.
  void Open() {
    popup->DropDown(button, 100, 2 + popup->rows * TRowsPopup::kRow);
    session.pump();
  }
};

TEST(Popup, OpensAsAPopupWindowBelowItsControlAndLeavesTheFocusAlone) {
  Fixture t;
  ASSERT_TRUE(t.button->Focused());
  t.Open();
  ASSERT_TRUE(t.popup->IsOpen());
  auto* w = t.session.window(t.popup);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->params().kind, backend::WindowKind::Popup);
  EXPECT_EQ(w->params().owner, t.form.Window());
  // The headless screen puts a client area at its window's position.
  const gfx::Point o = t.form.Window()->clientOrigin();
  EXPECT_EQ(w->clientOrigin().x, o.x + 10);
  EXPECT_EQ(w->clientOrigin().y, o.y + 35);
  EXPECT_EQ(t.popup->ClientWidth(), 100);
  EXPECT_EQ(t.popup->ClientHeight(), 66);
  EXPECT_TRUE(t.form.Active());
  EXPECT_TRUE(t.button->Focused());
  EXPECT_EQ(Application->Popups(), (std::vector<TCustomPopup*>{t.popup}));
  // Opening it again moves it.
  t.popup->Popup(&t.form, TRect{20, 5, 120, 71});
  EXPECT_EQ(w->clientOrigin().x, o.x + 20);
  EXPECT_EQ(Application->Popups().size(), 1u);
  EXPECT_EQ(testing_support::DamageCheck(t.popup, "popup-open"), "");
}

TEST(Popup, ADropDownTurnsUpOrLeftWhereTheScreenEnds) {
  // The form's client area is at (100, 50) of the screen, the button at its (10, 10) to (85, 35).
  struct Case {
    gfx::Rect work;
    int left, top;  // where the 100 x 66 list lands, in the form's client coordinates
  } cases[] = {
      {{0, 0, 1920, 1080}, 10, 35},  // room below
      {{0, 0, 1920, 140}, 10, -56},  // 55 below, 60 above: above
      {{0, 40, 1920, 130}, 10, 35},  // 45 below, 20 above: below all the same
      {{0, 0, 180, 1080}, -20, 35},  // the right edge moves it left
      {{150, 0, 180, 1080}, 50, 35}, // but never past the left edge
  };
  for (const Case& c : cases) {
    Fixture t;
    t.session.backend().setWorkArea(c.work);
    t.Open();
    const TPoint at = t.form.ScreenToClient(t.popup->ClientOriginOnScreen());
    EXPECT_EQ(at.X, c.left) << c.work.right << " x " << c.work.bottom;
    EXPECT_EQ(at.Y, c.top) << c.work.right << " x " << c.work.bottom;
  }
}

TEST(Popup, ScreenshotsComposeItOverTheFormAndWholeBeyondIt) {
  for (int scale : {1, 2}) {
    Fixture t(scale);
    t.Open();
    t.session.setEventScale(scale);
    t.session.move(&t.form, 20, 60);  // over the second row
    ASSERT_EQ(t.popup->hot, 1);
    const gfx::Framebuffer shot = script::ComposeScreen(&t.form);
    const gfx::Framebuffer whole = script::ComposeScreen(&t.form, true);
    const std::string tag = "popup-scale" + std::to_string(scale);
    testing_support::SavePng(shot, tag + "-form");
    testing_support::SavePng(whole, tag + "-screen");
    const int s = scale;
    ASSERT_EQ(shot.width(), 200 * s);
    ASSERT_EQ(shot.height(), 100 * s);
    ASSERT_EQ(whole.width(), 200 * s);
    ASSERT_EQ(whole.height(), 101 * s);  // the list ends one pixel below the form
    struct Probe {
      int x, y;
      unsigned rgb;
    } probes[] = {
        {10, 35, 0x000000},   // the list's frame
        {109, 100, 0x000000},  // its bottom-right corner, beyond the form (screen only)
        {50, 40, 0xFFFFFF},   // a row
        {50, 60, 0x000080},   // the highlighted row
        {150, 70, 0x008000},  // the panel beside the list
        {5, 100, 0x008080},   // the desktop below the form (screen only)
    };
    for (const Probe& p : probes) {
      if (p.y < 100) {
        EXPECT_EQ(shot.pixel(p.x * s, p.y * s) & 0xFFFFFF, p.rgb) << p.x << "," << p.y << " at scale " << s;
      }
      EXPECT_EQ(whole.pixel(p.x * s, p.y * s) & 0xFFFFFF, p.rgb) << p.x << "," << p.y << " at scale " << s;
    }
    // The form's own framebuffer holds no popup pixels.
    EXPECT_EQ(testing_support::Pixel(&t.form, 50 * s, 60 * s), 0x008000u);
    t.popup->CloseUp();
    t.session.pump();
    const gfx::Framebuffer after = script::ComposeScreen(&t.form, true);
    EXPECT_EQ(after.height(), 100 * s);
    EXPECT_EQ(after.pixel(50 * s, 60 * s) & 0xFFFFFF, 0x008000u);
  }
}

TEST(Popup, TakesTheMouseAndAPressOutsideClosesItWithoutReachingTheForm) {
  Fixture t;
  t.Open();
  t.session.move(&t.form, 150, 70);  // over the panel, outside the list
  EXPECT_EQ(t.panelMoves, 0);
  EXPECT_EQ(t.popup->log.back(), "move 140,35");  // the list's coordinates, outside it
  t.session.move(&t.form, 30, 56);
  EXPECT_EQ(t.popup->hot, 1);
  t.session.click(&t.form, 150, 70);
  EXPECT_FALSE(t.popup->IsOpen());
  EXPECT_EQ(t.closed, (std::vector<std::string>{"click outside"}));
  EXPECT_EQ(t.panelClicks, 0);  // the press that closed it went no further, nor did its release
  EXPECT_TRUE(Application->Popups().empty());
  t.session.click(&t.form, 150, 70);
  EXPECT_EQ(t.panelClicks, 1);  // closed, the form has the mouse again
  EXPECT_EQ(testing_support::DamageCheck(&t.form, "popup-closed"), "");
}

TEST(Popup, AClickOnARowChoosesItAndADragFromTheOwnerEndsInThePopup) {
  Fixture t;
  t.Open();
  t.session.click(&t.form, 40, 72);  // the list's (30, 37): row 2
  EXPECT_EQ(t.popup->chosen, 2);
  EXPECT_EQ(t.closed, (std::vector<std::string>{"program"}));

  // Pressed on the owner, the list opens; the drag into it and the release there choose.
  t.button->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { t.Open(); };
  t.popup->chosen = -1;
  t.session.move(&t.form, 20, 20);
  t.session.press(&t.form, 20, 20);
  ASSERT_TRUE(t.popup->IsOpen());
  EXPECT_EQ(Application->CaptureControl(), nullptr);  // the button's capture ended
  t.session.move(&t.form, 20, 40);
  EXPECT_EQ(t.popup->hot, 0);
  t.session.move(&t.form, 20, 58);
  t.session.release(&t.form, 20, 58);
  EXPECT_EQ(t.popup->chosen, 1);
  EXPECT_FALSE(t.popup->IsOpen());
  // A press in the list keeps the mouse there: moves onto the form reach the list.
  t.Open();
  t.session.press(&t.form, 20, 40);
  t.session.move(&t.form, 150, 80);
  EXPECT_EQ(t.popup->log.back(), "move 140,45");
  EXPECT_EQ(t.panelMoves, 0);
  t.session.release(&t.form, 150, 80);
  EXPECT_TRUE(t.popup->IsOpen());  // released outside the rows: still open
}

TEST(Popup, KeysGoToItFirstAndEscapeFocusLossAndTheOwnerGoingCloseIt) {
  Fixture t;
  std::vector<char32_t> typed;
  t.button->OnKeyPress = [&](TObject*, char32_t& ch) { typed.push_back(ch); };
  t.Open();
  t.session.key(&t.form, VK_DOWN);
  t.session.key(&t.form, VK_DOWN);
  EXPECT_EQ(t.popup->hot, 1);
  t.session.text(&t.form, U'x');  // a key the list leaves goes to the focused control
  EXPECT_EQ(typed, (std::vector<char32_t>{U'x'}));
  t.session.key(t.popup, VK_UP);  // a key that reaches the popup's own window is the same
  EXPECT_EQ(t.popup->hot, 0);
  t.session.key(&t.form, VK_ESCAPE);
  EXPECT_FALSE(t.popup->IsOpen());
  EXPECT_TRUE(t.button->Focused());

  t.Open();
  backend::Event lost;
  lost.type = backend::EventType::FocusLost;
  t.session.backend().inject(lost);
  t.session.pump();
  EXPECT_FALSE(t.popup->IsOpen());

  t.Open();
  t.form.Hide();
  EXPECT_FALSE(t.popup->IsOpen());
  EXPECT_EQ(t.closed, (std::vector<std::string>{"escape", "focus lost", "owner gone"}));
}

TEST(Popup, ASubPopupClosesFirstAndAClickInItsParentKeepsTheParentOpen) {
  Fixture t;
  t.Open();
  auto* sub = new TRowsPopup(&t.form);
  std::vector<std::string> order;
  t.popup->OnCloseUp = [&](TObject*) { order.push_back("parent"); };
  sub->OnCloseUp = [&](TObject*) { order.push_back("sub"); };
  sub->Popup(t.popup, TRect{100, 0, 160, 34});  // beside the parent's top rows
  t.session.pump();
  ASSERT_EQ(Application->Popups(), (std::vector<TCustomPopup*>{t.popup, sub}));
  EXPECT_EQ(sub->RootForm(), &t.form);
  t.session.move(&t.form, 120, 40);  // over the sub-popup: its (10, 5)
  EXPECT_EQ(sub->hot, 0);
  t.session.key(&t.form, VK_ESCAPE);  // one level only
  EXPECT_EQ(order, (std::vector<std::string>{"sub"}));
  EXPECT_TRUE(t.popup->IsOpen());

  sub->Popup(t.popup, TRect{100, 0, 160, 34});
  t.session.press(&t.form, 30, 40);  // in the parent: it gets the press, nothing closes
  EXPECT_TRUE(sub->IsOpen());
  t.session.release(&t.form, 150, 90);  // beside the rows: nothing chosen
  t.session.click(&t.form, 190, 90);  // outside both: both close, the last opened first
  EXPECT_EQ(order, (std::vector<std::string>{"sub", "sub", "parent"}));
  EXPECT_TRUE(Application->Popups().empty());
  delete t.popup;  // freed while closed: nothing dangles
  t.session.click(&t.form, 150, 70);
  EXPECT_EQ(t.panelClicks, 1);
}

TEST(Popup, AFreedPopupLeavesTheOpenOnesAndScriptsReachIt) {
  Fixture t;
  t.Open();
  delete t.popup;
  EXPECT_TRUE(Application->Popups().empty());
  t.popup = new TRowsPopup(&t.form);
  t.popup->SetName("Rows");
  t.Open();
  const std::string dump = DumpState(&t.form);
  EXPECT_NE(dump.find("\"popups\": [\n    {\n      \"name\": \"Rows\",\n      \"class\": \"TRowsPopup\",\n"
                      "      \"left\": 10,\n      \"top\": 35,\n      \"width\": 100,\n      \"height\": 66"),
            std::string::npos)
      << dump;
  script::Run(&t.form, script::Parse("move 40 58\nclick 40 58\n"));
  EXPECT_EQ(t.popup->chosen, 1);
  EXPECT_EQ(DumpState(&t.form).find("popups"), std::string::npos);
  EXPECT_THROW(script::Parse("screenshot a.png whole\n"), script::ScriptError);
}

TEST(Forms, TwoFormsShownAtOnceEachGetTheirOwnEvents) {
  testing_support::HeadlessSession session;
  TForm first{nullptr}, second{nullptr};
  int clicks[2] = {0, 0};
  TForm* forms[2] = {&first, &second};
  for (int i = 0; i < 2; ++i) {
    forms[i]->SetBounds(100 + 300 * i, 50, 208, 127);
    auto* p = new TPanel(forms[i]);
    p->SetParent(forms[i]);
    p->SetBounds(0, 0, 100, 50);
    p->OnClick = [&clicks, i](TObject*) { ++clicks[i]; };
    forms[i]->Show();
  }
  session.pump();
  ASSERT_NE(first.Window()->id(), second.Window()->id());
  session.click(&second, 10, 10);
  session.advance(600);  // slower than a double click
  session.click(&second, 10, 10);
  session.click(&first, 10, 10);
  EXPECT_EQ(clicks[0], 1);
  EXPECT_EQ(clicks[1], 2);
  EXPECT_TRUE(first.Active());
  EXPECT_EQ(testing_support::DamageCheck(&second, "second-form"), "");

  // A popup over the first form, the second active: when the second hides, the keyboard
  // goes back to the first form, never to the popup, which closes.
  auto* popup = new TCustomPopup(&first);
  popup->Popup(&first, TRect{10, 10, 60, 40});
  session.click(&second, 10, 10);  // closes the popup: a press outside
  popup->Popup(&first, TRect{10, 10, 60, 40});
  second.FocusControl(nullptr);
  ASSERT_TRUE(second.Active());
  second.Hide();
  EXPECT_FALSE(popup->IsOpen());
  EXPECT_EQ(popup->CloseReason(), pcrFocusLost);
  EXPECT_TRUE(first.Active());
}

}  // namespace
