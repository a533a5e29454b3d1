// The focus: tab order, Tab and Shift+Tab through the message loop, the first focus, the
// active control from a description, OnEnter and OnExit, and the focus moving on.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "headless.h"
#include "vcl/buttons.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/streaming/loader.h"

using namespace vcl;

namespace {

// form: A, P (a panel holding B and C), D; all buttons, created in this order.
struct Scene {
  testing_support::HeadlessSession& session;
  TForm form{nullptr};
  TButton *A = nullptr, *B = nullptr, *C = nullptr, *D = nullptr;
  TPanel* P = nullptr;
  std::vector<std::string> log;

  // The handlers keep this and the name pointer, so a Scene must stay where it was built and names
  // must outlive it, as the literals used here do. The order of the calls sets the initial tab
  // order among siblings.
  TButton* Button(const char* name, TWinControl* parent, int left) {
    auto* b = new TButton(&form);
    b->SetName(name);
    b->SetBounds(left, 10, 40, 24);
    b->SetParent(parent);
    b->OnEnter = [this, name](TObject*) { log.push_back(std::string("enter ") + name); };
    b->OnExit = [this, name](TObject*) { log.push_back(std::string("exit ") + name); };
    return b;
  }
  // The tests click at fixed points that depend on these bounds. P starts at x 50, so B covers x
  // 60 to 100 of the form and C 110 to 150, both from y 10 to 34, which leaves bare panel below
  // them.
  explicit Scene(testing_support::HeadlessSession& s) : session(s) {
    form.SetClientSize(400, 100);
    A = Button("A", &form, 0);
    P = new TPanel(&form);
    P->SetName("P");
    P->SetBounds(50, 0, 200, 60);
    P->SetParent(&form);
    P->OnEnter = [this](TObject*) { log.push_back("enter P"); };
    P->OnExit = [this](TObject*) { log.push_back("exit P"); };
    B = Button("B", P, 10);
    C = Button("C", P, 60);
    D = Button("D", &form, 300);
  }
  // Also checks that the active control really holds the focus, so it suits a shown form; on a
  // hidden one the active control is remembered without being focused.
  std::string FocusedName() {
    TWinControl* c = form.ActiveControl();
    EXPECT_TRUE(!c || c->Focused());
    return c ? c->Name() : "none";
  }
  // The focus, then after each of n presses of Tab (or Shift+Tab).
  std::string Walk(int n, bool back) {
    // The starting focus comes first, so n presses give n + 1 names.
    std::string out = FocusedName();
    for (int i = 0; i < n; ++i) {
      if (back) {
        // Shift goes down and up as a key of its own around the Tab, besides being passed as its
        // shift state, so no press leaves it held for the next.
        session.keyDown(&form, VK_SHIFT, ssShift);
        session.key(&form, VK_TAB, ssShift);
        session.keyUp(&form, VK_SHIFT, 0);
      } else {
        session.key(&form, VK_TAB);
      }
      out += " " + FocusedName();
    }
    return out;
  }
};

// A base class rather than a member of Tree: bases are built in the order they are listed and
// destroyed in reverse, while members come after the bases. As a member the session would not
// exist yet when Scene's constructor takes it.
struct SessionHolder {
  testing_support::HeadlessSession held;
};

// The session comes first and goes last.
struct Tree : ::testing::Test, SessionHolder, Scene {
  Tree() : Scene(held) {}
};

}  // namespace

TEST(TabOrder, IsDenseAndTabWalksItBothWays) {
  // The backward walk starts where the forward one ended. As created, five Tabs end on B, and five
  // Shift+Tabs from there give A D C B A. Orders out of range are clamped among siblings: 9 for B
  // within P, which has two children, puts it at 1, and -4 for C puts it at 0.
  struct Case {
    const char* what;
    std::function<void(Scene&)> change;  // before the form is shown
    const char* forward;                // from the first focus, five presses of Tab
    const char* backward;               // then after each of five presses of Shift+Tab
  } cases[] = {
      {"as created", [](Scene&) {}, "A B C D A B", "A D C B A"},
      {"hidden skipped", [](Scene& t) { t.C->Hide(); }, "A B D A B D", "B A D B A"},
      {"disabled skipped", [](Scene& t) { t.B->SetEnabled(false); }, "A C D A C D", "C A D C A"},
      {"no tab stop skipped", [](Scene& t) { t.C->SetTabStop(false); }, "A B D A B D", "B A D B A"},
      {"hidden container skipped", [](Scene& t) { t.P->Hide(); }, "A D A D A D", "A D A D A"},
      {"order changed", [](Scene& t) { t.D->SetTabOrder(0); }, "D A B C D A", "D C B A D"},
      {"order past the end: last", [](Scene& t) { t.B->SetTabOrder(9); }, "A C B D A C", "A D B C A"},
      {"negative order: first", [](Scene& t) { t.C->SetTabOrder(-4); }, "A C B D A C", "A D B C A"},
      {"moved to another parent: last there", [](Scene& t) { t.B->SetParent(&t.form); }, "A C D B A C", "A B D C A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::HeadlessSession session;
    Scene t(session);
    // Applied before Show, because showing the form picks the first focus: with D moved to order 0
    // the walk starts at D.
    c.change(t);
    t.form.Show();
    session.pump();
    // Unique and dense among siblings.
    for (TWinControl* parent : {static_cast<TWinControl*>(&t.form), static_cast<TWinControl*>(t.P)}) {
      const auto& list = parent->TabList();
      for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i]->TabOrder(), static_cast<int>(i));
    }
    EXPECT_EQ(t.Walk(5, false), c.forward);
    const std::string back = t.Walk(5, true);
    // Drops the first name, the starting focus, which the forward walk has already reported.
    EXPECT_EQ(back.substr(back.find(' ') + 1), c.backward);
    EXPECT_EQ(testing_support::DamageCheck(&t.form, "focus-walk"), "");
  }
}

TEST_F(Tree, EnterAndExitFollowTheContainersAndTheFocusMovesOnWhenItsControlGoes) {
  form.Show();
  session.pump();
  EXPECT_EQ(FocusedName(), "A");
  EXPECT_EQ(log, (std::vector<std::string>{"enter A"})) << "the first tab stop gets the focus when shown";
  // The steps build on one another and can't be reordered. B is hidden in the third, so destroying
  // C in the fourth leaves P without a tab stop and the focus leaves the panel for D. In the
  // seventh B and D are hidden and C is gone, so disabling A leaves nobody to take over.
  struct Step {
    const char* what;
    std::function<void(Scene&)> act;
    std::vector<std::string> log;
    const char* focused;
  } steps[] = {
      {"into the panel", [](Scene& t) { t.C->SetFocus(); }, {"exit A", "enter P", "enter C"}, "C"},
      {"within it", [](Scene& t) { t.B->SetFocus(); }, {"exit C", "enter B"}, "B"},
      {"hidden: the next tab stop", [](Scene& t) { t.B->Hide(); }, {"exit B", "enter C"}, "C"},
      {"destroyed: the next, without its exit", [](Scene& t) { delete t.C; t.C = nullptr; }, {"exit P", "enter D"},
       "D"},
      {"a click on a panel keeps the focus", [](Scene& t) { t.session.click(&t.form, 150, 50); }, {}, "D"},
      {"a click on a button takes it", [](Scene& t) { t.session.click(&t.form, 10, 20); }, {"exit D", "enter A"}, "A"},
      {"disabled, with no other tab stop left", [](Scene& t) { t.D->Hide(); t.A->SetEnabled(false); }, {"exit A"},
       "none"},
      {"a hidden form keeps its wish", [](Scene& t) { t.A->SetEnabled(true); t.form.SetActiveControl(t.A); t.form.Hide(); },
       {"enter A"}, "A"},
  };
  for (const Step& s : steps) {
    log.clear();
    s.act(*this);
    session.pump();
    EXPECT_EQ(log, s.log) << s.what;
    // Reads ActiveControl directly instead of calling FocusedName, whose check for the real focus
    // would fail in the last step, where the form is hidden and A is just remembered.
    EXPECT_EQ(form.ActiveControl() ? form.ActiveControl()->Name() : "none", s.focused) << s.what;
    if (form.Shown()) {
      EXPECT_EQ(testing_support::DamageCheck(&form, "focus-moves"), "") << s.what;
    }
  }
  // Hiding the form takes the real focus from A but leaves it the active control. Until the form
  // shows again, SetFocus throws instead of being ignored.
  EXPECT_FALSE(A->Focused()) << "the form is hidden";
  EXPECT_FALSE(A->CanFocus());
  EXPECT_THROW(A->SetFocus(), Exception);
  // The last step already logged "enter A", so the Show below has to return the focus without
  // logging it again.
  log.clear();
  form.Show();
  EXPECT_TRUE(A->Focused());
  EXPECT_TRUE(log.empty()) << "showing the form again enters nothing anew";
}

TEST_F(Tree, AnOnExitThatMovesTheFocusReplacesTheMove) {
  form.Show();
  session.pump();
  // Tab heads from A to B, and a SetFocus made inside OnExit wins over it. Sent to D, the log
  // reads exit A, enter D: P and B are never entered, and the nested move doesn't run A's OnExit a
  // second time.
  struct Case {
    const char* what;
    std::function<void(Scene&)> onExitA;  // A has the focus; then Tab
    std::vector<std::string> log;
    const char* focused;
  } cases[] = {
      {"taken back: the move is abandoned", [](Scene& t) { t.A->SetFocus(); }, {"exit A"}, "A"},
      {"sent elsewhere: no one leaves twice", [](Scene& t) { t.D->SetFocus(); }, {"exit A", "enter D"}, "D"},
      {"sent where Tab was going", [](Scene& t) { t.B->SetFocus(); }, {"exit A", "enter P", "enter B"}, "B"},
      {"nothing done", [](Scene&) {}, {"exit A", "enter P", "enter B"}, "B"},
  };
  for (const Case& c : cases) {
    // Cleared first so that returning the focus to A can't run the handler of the previous case.
    // What other controls log on the way is wiped before the Tab.
    A->OnExit = nullptr;
    A->SetFocus();
    A->OnExit = [this, &c](TObject*) {
      log.push_back("exit A");
      EXPECT_TRUE(A->Focused()) << "OnExit runs while the control still has the focus";
      c.onExitA(*this);
    };
    log.clear();
    session.key(&form, VK_TAB);
    EXPECT_EQ(log, c.log) << c.what;
    EXPECT_EQ(FocusedName(), c.focused) << c.what;
    EXPECT_EQ(testing_support::DamageCheck(&form, "exit-moves-focus"), "") << c.what;
  }
  // Taken back, the control leaves again on the next try, with its OnExit again.
  A->SetFocus();
  A->OnExit = [this](TObject*) {
    log.push_back("exit A");
    // The first exit brings the log to one entry, so the focus is taken back; the second brings it
    // to two and the move goes through. That gives two exits for two presses, then the entry into
    // P and B.
    if (log.size() < 2) A->SetFocus();
  };
  log.clear();
  session.key(&form, VK_TAB);
  session.key(&form, VK_TAB);
  EXPECT_EQ(log, (std::vector<std::string>{"exit A", "exit A", "enter P", "enter B"}));
}

TEST(FocusInAScrollBox, TheFocusedControlIsScrolledIntoView) {
  testing_support::HeadlessSession session;
  TForm form(nullptr);
  form.SetClientSize(300, 200);
  auto* box = new TScrollBox(&form);
  // Without a border no frame is taken out of the 200 by 100 bounds, and with the box at 0,0 a
  // point in the form is the same point in the box.
  box->SetBorderStyle(bsNone);
  box->SetBounds(0, 0, 200, 100);
  box->SetParent(&form);
  // Buttons at the top-left, far down, far right, and taller than the box.
  const TRect where[] = {{0, 0, 60, 24}, {10, 300, 70, 324}, {400, 40, 460, 64}, {20, 150, 80, 400}};
  std::vector<TButton*> b;
  for (const TRect& r : where) {
    b.push_back(new TButton(&form));
    b.back()->SetBoundsRect(r);
    b.back()->SetParent(box);
  }
  form.Show();
  session.pump();
  // Carries the control's corner through form coordinates into the box's client area and compares
  // it with the edges there. The tall button is 250 pixels high in a box of 100 and can't fit, so
  // for it just the corner is required.
  auto shows = [&](TButton* c, bool whole) {
    const TPoint tl = box->FormToClient(c->Parent()->ClientToForm({c->Left(), c->Top()}));
    const bool top = tl.X >= 0 && tl.Y >= 0;
    return whole ? top && tl.X + c->Width() <= box->ClientWidth() && tl.Y + c->Height() <= box->ClientHeight() : top;
  };
  // The steps run on from the first button, which has the focus once the form shows. The last one
  // focuses button 2 and then button 1, so that a single Shift+Tab lands on button 0.
  struct Step {
    const char* what;
    std::function<void()> act;
    int focused;
    bool whole;  // all of it shows, else its top-left corner
  } steps[] = {
      {"Tab to the one far down", [&] { session.key(&form, VK_TAB); }, 1, true},
      {"Tab to the one far right", [&] { session.key(&form, VK_TAB); }, 2, true},
      {"SetFocus on the tall one: its top shows", [&] { b[3]->SetFocus(); }, 3, false},
      {"Shift+Tab back to the first", [&] { b[2]->SetFocus(); b[1]->SetFocus(); session.key(&form, VK_TAB, ssShift); }, 0,
       true},
  };
  for (const Step& s : steps) {
    s.act();
    session.pump();
    EXPECT_EQ(form.ActiveControl(), b[s.focused]) << s.what;
    EXPECT_TRUE(shows(b[s.focused], s.whole)) << s.what << ": at " << b[s.focused]->Left() << "," << b[s.focused]->Top();
    EXPECT_EQ(testing_support::DamageCheck(&form, "focus-scrolls"), "") << s.what;
  }
  // A click focuses without scrolling: the box stays where the user put it.
  b[0]->SetFocus();
  // Set after the SetFocus above, which may scroll the box itself. From y 150 the tall button
  // moves up to 50, and a click that scrolled its top to the edge would change the position from
  // 100 to 150.
  box->VertScrollBar()->SetPosition(100);
  box->HorzScrollBar()->SetPosition(0);
  session.pump();
  session.click(&form, 30, 60);  // the tall button, its top 50 pixels down the box
  EXPECT_EQ(form.ActiveControl(), b[3]);
  EXPECT_EQ(box->VertScrollBar()->Position(), 100);
}

TEST_F(Tree, SpeedButtonsTakeNoFocus) {
  auto* s = new TSpeedButton(&form);
  s->SetBounds(110, 20, 25, 25);
  s->SetParent(P);
  int clicks = 0;
  s->OnClick = [&](TObject*) { ++clicks; };
  form.Show();
  D->SetFocus();
  // The speed button sits at 110,20 in P, which starts at x 50, so on the form it covers 160,20 to
  // 185,45 and this point hits it. D has the focus beforehand, so a button that took it would
  // show.
  session.click(&form, 170, 35);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(FocusedName(), "D");
}

// ---- From a description --------------------------------------------------------------------
TEST(FocusDescription, ActiveControlAndTabOrderAreReadAndWritten) {
  testing_support::HeadlessSession session;
  // The orders are stored against the order of creation. Applied one by one, B1's 2 would be
  // clamped to 0 while it is alone, B2 would follow at 1, and B3 going first would leave B1 at 1
  // and B2 at 2. ActiveControl likewise names a control that is created further down.
  const char* text =
      "object F: TForm\n"
      "  ActiveControl = B2\n"
      "  object Bar: TPanel\n"
      "    TabOrder = 1\n"
      "    object B1: TButton\n      TabOrder = 2\n    end\n"
      "    object B2: TButton\n      TabOrder = 1\n    end\n"
      "    object B3: TButton\n      TabOrder = 0\n    end\n"
      "  end\n"
      "  object B0: TButton\n    TabOrder = 0\n  end\n"
      "end\n";
  TForm form(nullptr);
  ReadComponentFromBytes(&form, std::span(reinterpret_cast<const std::uint8_t*>(text), std::strlen(text)));
  // The cast is unchecked, so this is for names of windowed controls in the text. The form finds
  // the buttons inside the panel too.
  auto named = [&](const char* n) { return static_cast<TWinControl*>(form.FindComponent(n)); };
  EXPECT_EQ(named("B3")->TabOrder(), 0) << "the stored orders apply after loading, not one by one";
  EXPECT_EQ(named("B2")->TabOrder(), 1);
  EXPECT_EQ(named("B1")->TabOrder(), 2);
  EXPECT_EQ(named("B0")->TabOrder(), 0);
  EXPECT_EQ(named("Bar")->TabOrder(), 1);
  // Already set before the form is shown; the real focus follows with Show.
  EXPECT_EQ(form.ActiveControl(), named("B2"));
  form.Show();
  EXPECT_TRUE(named("B2")->Focused());
  const std::string written = WriteComponentText(&form);
  EXPECT_NE(written.find("ActiveControl = B2"), std::string::npos) << written;

  // Without one, the first tab stop in depth-first order: B0, then the panel's own.
  TForm plain(nullptr);
  // The 21 characters are the whole line: two spaces, the 18 of "ActiveControl = B2" and the
  // newline. The string is kept in a variable because the span below points into it.
  const std::string noActive = std::string(text).replace(std::string(text).find("  ActiveControl = B2\n"), 21, "");
  ReadComponentFromBytes(&plain, std::span(reinterpret_cast<const std::uint8_t*>(noActive.data()), noActive.size()));
  plain.Show();
  // Bar comes first in the text, but its order is 1 and B0's is 0, so tab order decides, not
  // creation order.
  EXPECT_EQ(plain.ActiveControl(), plain.FindComponent("B0"));

  // Three ways a reference fails: a name nobody has, a quoted string where a bare name belongs,
  // and a component that exists but is of the wrong type.
  struct Bad {
    const char* text;
    const char* error;
  } bad[] = {
      {"object F: TForm\n  ActiveControl = Nobody\nend\n", "F.ActiveControl: no component named 'Nobody'"},
      {"object F: TForm\n  ActiveControl = 'B'\nend\n", "F.ActiveControl: expected a component name, found a string"},
      {"object F: TForm\n  ActiveControl = H\n  object H: TComponent\n  end\nend\n",
       "F.ActiveControl: 'H' is a TComponent, not a TWinControl"},
  };
  for (const Bad& b : bad) {
    TForm f(nullptr);
    try {
      ReadComponentFromBytes(&f, std::span(reinterpret_cast<const std::uint8_t*>(b.text), std::strlen(b.text)));
      ADD_FAILURE() << "read: " << b.text;
    } catch (const EReadError& e) {
      // The whole message is compared, so the path to the property and the wording are fixed here
      // as well.
      EXPECT_STREQ(e.what(), b.error);
    }
  }
}
