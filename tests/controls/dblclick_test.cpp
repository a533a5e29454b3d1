// Double clicks as the message loop tells them: the second press of a pair (same button, same
// control, soon and near enough) carries ssDouble and, for the left button, runs DblClick
// before its mouse down; everything else is an ordinary press.
#include <gtest/gtest.h>

#include <string>

#include "headless.h"
#include "vcl/automation/script.h"
#include "vcl/comctrls.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using vcl::backend::Button;

namespace {

struct DoubleClicks : ::testing::Test {
  testing_support::HeadlessSession session;
  TForm form{nullptr};
  TPanel* a = nullptr;      // x 10 to 69
  TPanel* b = nullptr;      // x 70 to 129, touching a
  TPanel* plain = nullptr;  // without csDoubleClicks
  std::string log;

  TPanel* Panel(const char* name, int x, int y) {
    auto* p = new TPanel(&form);
    p->SetName(name);
    p->SetBounds(x, y, 60, 40);
    p->SetParent(&form);
    const std::string n = name;
    auto add = [this, n](const std::string& what) { log += (log.empty() ? "" : " ") + n + " " + what; };
    p->OnMouseDown = [add](TObject*, TMouseButton btn, TShiftState s, int, int) {
      add(std::string(btn == mbLeft ? "down" : "rdown") + (s & ssDouble ? "2" : ""));
    };
    p->OnMouseUp = [add](TObject*, TMouseButton btn, TShiftState s, int, int) {
      add(std::string(btn == mbLeft ? "up" : "rup") + (s & ssDouble ? "2" : ""));
    };
    p->OnClick = [add](TObject*) { add("click"); };
    p->OnDblClick = [add](TObject*) { add("dbl"); };
    return p;
  }
  void SetUp() override {
    form.SetBounds(0, 0, 208, 127);
    a = Panel("a", 10, 10);
    b = Panel("b", 70, 10);
    plain = Panel("plain", 10, 60);
    plain->SetControlStyle(plain->ControlStyle() & ~csDoubleClicks);
    form.Show();
    session.pump();
  }
};

}  // namespace

TEST_F(DoubleClicks, TheSecondPressOfAPairInTimeAndPlace) {
  struct Press {
    int waitMs, x, y;
    Button button = Button::Left;
  };
  struct Case {
    const char* what;
    std::vector<Press> presses;
    const char* expected;
  } cases[] = {
      {"in time and place", {{0, 30, 30}, {100, 31, 29}}, "a down a click a up a dbl a down2 a up"},
      {"at the limits", {{0, 30, 30}, {500, 32, 28}}, "a down a click a up a dbl a down2 a up"},
      {"too slow", {{0, 30, 30}, {501, 30, 30}}, "a down a click a up a down a click a up"},
      {"too far across", {{0, 30, 30}, {0, 33, 30}}, "a down a click a up a down a click a up"},
      {"too far down", {{0, 30, 30}, {0, 30, 27}}, "a down a click a up a down a click a up"},
      {"another button", {{0, 30, 30}, {0, 30, 30, Button::Right}}, "a down a click a up a rdown a rup"},
      {"another button between", {{0, 30, 30}, {0, 30, 30, Button::Right}, {0, 30, 30}},
       "a down a click a up a rdown a rup a down a click a up"},
      {"right twice: ssDouble, no DblClick", {{0, 30, 30, Button::Right}, {0, 30, 30, Button::Right}},
       "a rdown a rup a rdown2 a rup"},
      {"another control beside", {{0, 69, 30}, {0, 70, 30}}, "a down a click a up b down b click b up"},
      {"a control without csDoubleClicks", {{0, 30, 70}, {0, 30, 70}},
       "plain down plain click plain up plain down plain click plain up"},
      {"three presses: a double, then a single", {{0, 30, 30}, {0, 30, 30}, {0, 30, 30}},
       "a down a click a up a dbl a down2 a up a down a click a up"},
      {"four presses: two doubles", {{0, 30, 30}, {0, 30, 30}, {0, 30, 30}, {0, 30, 30}},
       "a down a click a up a dbl a down2 a up a down a click a up a dbl a down2 a up"},
  };
  for (const Case& c : cases) {
    session.advance(1000);  // nothing pairs with the case before
    log.clear();
    for (const Press& p : c.presses) {
      session.advance(p.waitMs);
      session.click(&form, p.x, p.y, p.button);
    }
    EXPECT_EQ(log, c.expected) << c.what;
  }
}

// The pair is told in logical pixels: at scale 2 the box is 4 x 4 logical, 8 x 8 device pixels.
TEST_F(DoubleClicks, TheBoxIsInLogicalPixelsAtEveryScale) {
  session.setEventScale(2);
  form.SetScale(2);
  session.pump();
  session.click(&form, 30, 30);
  session.click(&form, 32, 30);
  EXPECT_EQ(log, "a down a click a up a dbl a down2 a up");
  session.advance(1000);
  log.clear();
  session.click(&form, 30, 30);
  session.click(&form, 33, 30);
  EXPECT_EQ(log, "a down a click a up a down a click a up");
}

// A handler that frees the control ends the press there; the pointer forgets the control.
TEST_F(DoubleClicks, ADblClickHandlerMayFreeTheControl) {
  a->OnDblClick = [this](TObject*) {
    log += " freed";
    delete a;
    a = nullptr;
  };
  session.click(&form, 30, 30);
  session.click(&form, 30, 30);
  EXPECT_EQ(log, "a down a click a up freed");
  EXPECT_EQ(Application->CaptureControl(), nullptr);
  session.click(&form, 30, 30);  // the form is there now: no pair with the freed panel
  EXPECT_EQ(log, "a down a click a up freed");
}

// The script's dblclick is two clicks with no time between; two clicks a wait apart are not.
TEST_F(DoubleClicks, TheScriptsDblClickStep) {
  script::Run(&form, script::Parse("dblclick 30 30\n"));
  EXPECT_EQ(log, "a down a click a up a dbl a down2 a up");
  log.clear();
  script::Run(&form, script::Parse("wait 600\nclick 30 30\nwait 600\nclick 30 30\n"));
  EXPECT_EQ(log, "a down a click a up a down a click a up");
  EXPECT_THROW(script::Parse("dblclick 30\n"), script::ScriptError);
}

// Buttons take a double click as two presses: each one clicks.
TEST_F(DoubleClicks, AButtonClicksOnEachPressOfADoubleClick) {
  auto* button = new TButton(&form);
  button->SetBounds(140, 60, 60, 25);
  button->SetParent(&form);
  auto* check = new TCheckBox(&form);
  check->SetBounds(140, 90, 60, 20);
  check->SetParent(&form);
  int clicks = 0;
  button->OnClick = [&clicks](TObject*) { ++clicks; };
  session.pump();
  session.click(&form, 160, 70);
  session.click(&form, 160, 70);
  EXPECT_EQ(clicks, 2);
  session.click(&form, 150, 100);
  session.click(&form, 150, 100);
  EXPECT_FALSE(check->Checked()) << "checked and unchecked again";
}

// The edit selects the word under a double click, before OnDblClick; a third quick press puts
// the caret back.
TEST_F(DoubleClicks, AnEditSelectsAWordAndFiresOnDblClick) {
  auto* edit = new TEdit(&form);
  edit->SetBounds(75, 60, 125, 21);
  edit->SetParent(&form);
  edit->SetText("alpha beta");
  int dbl = 0;
  edit->OnDblClick = [&](TObject*) {
    ++dbl;
    EXPECT_EQ(edit->SelText(), "alpha") << "the word is selected before OnDblClick";
  };
  session.pump();
  session.click(&form, 79, 70);
  session.click(&form, 79, 70);
  EXPECT_EQ(edit->SelText(), "alpha");
  EXPECT_EQ(dbl, 1);
  session.click(&form, 79, 70);
  EXPECT_EQ(edit->SelLength(), 0);
  EXPECT_EQ(dbl, 1);
}

// A double click on a node with children expands it, another collapses it; no edit starts.
TEST(DoubleClickTree, ExpandsAndCollapsesANodeWithChildren) {
  testing_support::HeadlessSession session;
  TForm form{nullptr};
  form.SetBounds(0, 0, 208, 127);
  auto* tree = new TTreeView(&form);
  tree->SetBounds(10, 10, 180, 100);
  tree->SetParent(&form);
  TTreeNode* root = tree->Items()->Add(nullptr, "Root");
  tree->Items()->AddChild(root, "Child");
  TTreeNode* leaf = tree->Items()->Add(nullptr, "Leaf");
  int dbl = 0;
  tree->OnDblClick = [&](TObject*) { ++dbl; };
  form.Show();
  session.pump();
  const int x = 12 + 19 + 8, y = 12 + tree->RowHeight() / 2;
  session.click(&form, x, y);
  session.click(&form, x, y);
  EXPECT_TRUE(root->Expanded());
  EXPECT_EQ(dbl, 1);
  session.advance(1000);
  EXPECT_FALSE(tree->IsEditing());
  session.click(&form, x, y);
  session.click(&form, x, y);
  EXPECT_FALSE(root->Expanded());
  EXPECT_EQ(tree->Selected(), root);
  session.advance(1000);
  EXPECT_FALSE(tree->IsEditing());
  // A leaf has nothing to expand; the double click still reaches OnDblClick.
  session.click(&form, x, 12 + tree->RowHeight() + tree->RowHeight() / 2);
  session.click(&form, x, 12 + tree->RowHeight() + tree->RowHeight() / 2);
  EXPECT_EQ(tree->Selected(), leaf);
  EXPECT_EQ(dbl, 3);
  EXPECT_EQ(testing_support::DamageCheck(&form, "dblclick-tree"), "");
}

// A press on a scroll bar is outside the control's client area: never a double click there,
// while one in the client area beside is.
TEST_F(DoubleClicks, NoneOnAScrollBar) {
  auto* box = new TScrollBox(&form);
  box->SetBorderStyle(bsNone);
  box->SetBounds(75, 55, 60, 40);
  box->SetParent(&form);
  auto* tall = new TPanel(&form);
  tall->SetBounds(0, 0, 30, 200);
  tall->SetParent(box);
  int dbl = 0;
  box->OnDblClick = [&](TObject*) { ++dbl; };
  session.pump();
  session.click(&form, 75 + 52, 55 + 36);  // the down arrow of the vertical bar
  session.click(&form, 75 + 52, 55 + 36);
  EXPECT_EQ(dbl, 0);
  EXPECT_EQ(box->VertScrollBar()->Position(), 16) << "two steps of the arrow";
  session.click(&form, 75 + 38, 55 + 20);  // the box's client area, beside the panel
  session.click(&form, 75 + 38, 55 + 20);
  EXPECT_EQ(dbl, 1);
}

// A list view's items take double clicks; its report header does not.
TEST(DoubleClickListView, AnItemFiresOnDblClickTheHeaderDoesNot) {
  testing_support::HeadlessSession session;
  TForm form{nullptr};
  form.SetClientSize(200, 120);
  auto* list = new TListView(&form);
  list->SetBounds(10, 10, 180, 100);
  list->SetParent(&form);
  list->Columns()->Add()->SetCaption("Name");
  list->SetViewStyle(vsReport);
  list->Items()->Add()->SetCaption("Item");
  int dbl = 0;
  list->OnDblClick = [&](TObject*) { ++dbl; };
  form.Show();
  session.pump();
  const TRect item = list->ItemRect(0);
  const int x = 10 + 2 + item.Left + 10, y = 10 + 2 + (item.Top + item.Bottom) / 2;
  session.click(&form, x, y);
  session.click(&form, x, y);
  EXPECT_EQ(dbl, 1);
  EXPECT_TRUE(list->Items()->Item(0)->Selected());
  session.advance(1000);
  EXPECT_FALSE(list->IsEditing());
  session.click(&form, x, 10 + 2 + 4);  // the header
  session.click(&form, x, 10 + 2 + 4);
  EXPECT_EQ(dbl, 1);
}
