// The standard controls' accessible descriptions, through the real loop on the headless
// backend: roles, names, states and values, and what a client's actions and values do (the
// same events as the mouse and keyboard give).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "controls_form.h"
#include "headless.h"
#include "vcl/access.h"
#include "vcl/forms/popup.h"

using namespace vcl;
using access::Change;
using access::Description;
using access::NodeId;
using access::Role;
using access::State;
using testing_support::ControlsForm;
using testing_support::HeadlessSession;

namespace {

Description Node(NodeId id) {
  Description d;
  EXPECT_TRUE(access::DescribeNode(id, d)) << id;
  return d;
}

int ActionIndex(const Description& d, const std::string& name) {
  for (std::size_t i = 0; i < d.actions.size(); ++i)
    if (d.actions[i].name == name) return static_cast<int>(i);
  return -1;
}

class ControlsAccess : public ::testing::Test {
 protected:
  void SetUp() override {
    form = new ControlsForm;
    form->Show();
    s.pump();
  }
  void TearDown() override { delete form; }
  NodeId Id(const TControl* c) { return access::IdOf(c); }
  HeadlessSession s;
  ControlsForm* form = nullptr;
};

TEST_F(ControlsAccess, RolesNamesAndStates) {
  struct Want {
    TControl* control;
    Role role;
    const char* name;
    const char* accelerator;
  };
  for (const Want& w : {Want{form->Options, Role::Grouping, "Options", "Alt+O"},
                        Want{form->Grid, Role::CheckBox, "Show grid", "Alt+G"},
                        Want{form->ZoomLabel, Role::Label, "Zoom", "Alt+Z"},
                        Want{form->Zoom, Role::ScrollBar, "Zoom", "Alt+Z"},  // named by its static text
                        Want{form->Size, Role::Grouping, "Size", ""},
                        Want{form->Size->Buttons(1), Role::RadioButton, "Medium", ""}}) {
    SCOPED_TRACE(w.name);
    const Description d = Node(Id(w.control));
    EXPECT_EQ(d.role, w.role);
    EXPECT_EQ(d.name, w.name);
    EXPECT_EQ(d.accelerator, w.accelerator);
    EXPECT_TRUE(d.states.Has(State::Enabled) && d.states.Has(State::Showing));
  }
  EXPECT_EQ(Node(Id(form->Zoom)).labelledBy, form->ZoomLabel);
  EXPECT_EQ(Node(Id(form->ZoomLabel)).labelFor, form->Zoom);
  ASSERT_TRUE(Node(Id(form->ZoomLabel)).text.has_value());
  EXPECT_EQ(Node(Id(form->ZoomLabel)).text->text, "Zoom");

  // The radio group's children are its buttons, the checked one says so.
  const std::vector<NodeId> radios = access::ChildrenOf(Id(form->Size));
  ASSERT_EQ(radios.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const Description r = Node(radios[i]);
    EXPECT_EQ(r.role, Role::RadioButton);
    EXPECT_TRUE(r.states.Has(State::Checkable));
    EXPECT_EQ(r.states.Has(State::Checked), i == 0) << i;
    EXPECT_GE(ActionIndex(r, "click"), 0);
  }

  // A check box's three states.
  form->Grid->SetAllowGrayed(true);
  struct Mark { TCheckBoxState state; bool checked, indeterminate; };
  for (const Mark& m : {Mark{cbUnchecked, false, false}, Mark{cbChecked, true, false}, Mark{cbGrayed, false, true}}) {
    form->Grid->SetState(m.state);
    const Description d = Node(Id(form->Grid));
    EXPECT_TRUE(d.states.Has(State::Checkable));
    EXPECT_EQ(d.states.Has(State::Checked), m.checked) << m.state;
    EXPECT_EQ(d.states.Has(State::Indeterminate), m.indeterminate) << m.state;
    ASSERT_EQ(d.actions.size(), 1u);
    EXPECT_EQ(d.actions[0].name, "toggle");
  }

  // The scroll bar: Position in Min..Max - PageSize + 1, a page's move, its direction.
  form->Zoom->SetParams(30, 10, 100);
  Description z = Node(Id(form->Zoom));
  ASSERT_TRUE(z.value.has_value());
  EXPECT_EQ(z.value->minimum, 10);
  EXPECT_EQ(z.value->maximum, 91);
  EXPECT_EQ(z.value->current, 30);
  EXPECT_EQ(z.value->step, 2);
  EXPECT_EQ(z.value->page, 10);
  EXPECT_TRUE(z.states.Has(State::Horizontal) && !z.states.Has(State::Vertical));
  EXPECT_TRUE(z.states.Has(State::Focusable));
  form->Zoom->SetKind(sbVertical);
  EXPECT_TRUE(Node(Id(form->Zoom)).states.Has(State::Vertical));
}

TEST_F(ControlsAccess, ActionsRunAsTheMouseDoes) {
  // Toggling the check box through its action runs OnClick, as a click on it does.
  const NodeId grid = Id(form->Grid);
  ASSERT_TRUE(access::RunAction(grid, 0));
  EXPECT_EQ(form->clicks, 0);  // later, from the loop
  s.pump();
  EXPECT_TRUE(form->Grid->Checked());
  EXPECT_EQ(form->clicks, 1);
  EXPECT_TRUE(Node(grid).states.Has(State::Checked));
  s.click(form, form->Options->Left() + form->Grid->Left() + 5, form->Options->Top() + form->Grid->Top() + 8);
  EXPECT_FALSE(form->Grid->Checked());
  EXPECT_EQ(form->clicks, 2);
  EXPECT_FALSE(access::RunAction(grid, 1));

  // Clicking a radio button through its action checks it, unchecks the others and sets the
  // group's ItemIndex, running the group's OnClick.
  const std::vector<NodeId> radios = access::ChildrenOf(Id(form->Size));
  ASSERT_TRUE(access::RunAction(radios[2], ActionIndex(Node(radios[2]), "click")));
  s.pump();
  EXPECT_EQ(form->Size->ItemIndex(), 2);
  EXPECT_TRUE(Node(radios[2]).states.Has(State::Checked));
  EXPECT_FALSE(Node(radios[0]).states.Has(State::Checked));
  EXPECT_EQ(form->Status->Caption(), "clicks 2 size 2 zoom 0 scrolls 0 presses 0");

  // A value set on the scroll bar is a thumb dropped there: OnScroll, then OnChange; kept in
  // its range; a value that is no number is refused.
  const NodeId zoom = Id(form->Zoom);
  struct Set { double v; int position; int changes; };
  int changes = 0;
  for (const Set& t : {Set{40, 40, 1}, Set{40, 40, 0}, Set{1e12, 91, 1}, Set{-5, 0, 1}, Set{33.6, 33, 1}}) {
    SCOPED_TRACE(t.v);
    const int scrolls = form->scrolls;
    changes = form->changes;
    ASSERT_TRUE(access::SetValue(zoom, t.v));
    s.pump();
    EXPECT_EQ(form->Zoom->Position(), t.position);
    EXPECT_EQ(form->changes - changes, t.changes);
    EXPECT_EQ(form->scrolls, scrolls + 1);
  }
  EXPECT_FALSE(access::SetValue(zoom, std::nan("")));
  EXPECT_EQ(Node(zoom).value->current, 33);
}

TEST_F(ControlsAccess, WatcherSeesStatesAndValues) {
  access::Watcher w;
  w.Poll();
  form->Grid->SetChecked(true);
  form->Zoom->SetPosition(20);
  form->Size->SetItemIndex(1);
  const std::vector<Change> cs = w.Poll();
  auto has = [&](Change::Kind kind, const TControl* c, State st, bool on) {
    return std::any_of(cs.begin(), cs.end(), [&](const Change& x) {
      return x.kind == kind && x.node == access::IdOf(c) && (kind != Change::StateChanged || (x.state == st && x.on == on));
    });
  };
  EXPECT_TRUE(has(Change::StateChanged, form->Grid, State::Checked, true));
  EXPECT_TRUE(has(Change::ValueChanged, form->Zoom, State::Enabled, false));
  EXPECT_TRUE(has(Change::StateChanged, form->Size->Buttons(1), State::Checked, true));
  EXPECT_TRUE(has(Change::StateChanged, form->Size->Buttons(0), State::Checked, false));
  EXPECT_TRUE(has(Change::NameChanged, form->Status, State::Enabled, false));

  // A control that is gone: its actions and values are refused, none runs late.
  const NodeId grid = access::IdOf(form->Grid);
  ASSERT_TRUE(access::RunAction(grid, 0));
  const int clicks = form->clicks;
  delete form->Grid;
  form->Grid = nullptr;
  s.pump();
  EXPECT_EQ(form->clicks, clicks);
  EXPECT_FALSE(access::RunAction(grid, 0));
  const NodeId zoom = access::IdOf(form->Zoom);
  ASSERT_TRUE(access::SetValue(zoom, 50));
  delete form->Zoom;
  form->Zoom = nullptr;
  s.pump();
  EXPECT_FALSE(access::SetValue(zoom, 50));
}

// Bevels, paint boxes, splitters and popups.
TEST(Access, ExtraControlsAndPopups) {
  HeadlessSession s;
  TForm form(nullptr);
  form.SetBounds(0, 0, 400, 300);
  struct Line { TBevelShape shape; Role role; State direction; };
  for (const Line& l : {Line{bsTopLine, Role::Separator, State::Horizontal},
                        Line{bsBottomLine, Role::Separator, State::Horizontal},
                        Line{bsLeftLine, Role::Separator, State::Vertical},
                        Line{bsRightLine, Role::Separator, State::Vertical}, Line{bsBox, Role::Filler, State::Count_},
                        Line{bsFrame, Role::Filler, State::Count_}, Line{bsSpacer, Role::Filler, State::Count_}}) {
    TBevel bevel(nullptr);
    bevel.SetShape(l.shape);
    const Description d = access::Describe(bevel);
    EXPECT_EQ(d.role, l.role) << l.shape;
    EXPECT_EQ(d.states.Has(State::Horizontal), l.direction == State::Horizontal) << l.shape;
    EXPECT_EQ(d.states.Has(State::Vertical), l.direction == State::Vertical) << l.shape;
  }
  // Aligned once all three are in, by their places.
  form.DisableAlign();
  auto* left = new TPanel(&form);
  left->SetParent(&form);
  left->SetBounds(0, 0, 120, 100);
  left->SetAlign(alLeft);
  auto* split = new TSplitter(&form);
  split->SetParent(&form);
  split->SetBounds(120, 0, 3, 100);
  auto* paint = new TPaintBox(&form);
  paint->SetParent(&form);
  paint->SetBounds(123, 0, 100, 100);
  paint->SetAlign(alClient);
  form.EnableAlign();
  int moved = 0;
  split->OnMoved = [&](TObject*) { ++moved; };
  form.Show();
  s.pump();
  EXPECT_EQ(access::Describe(*paint).role, Role::Canvas);

  // The splitter's value is the size of the panel it resizes; a value set moves it as a drag
  // does, within MinSize of both sides, and runs OnMoved.
  const NodeId sid = access::IdOf(split);
  Description d = Node(sid);
  EXPECT_EQ(d.role, Role::Splitter);
  EXPECT_TRUE(d.states.Has(State::Vertical));
  ASSERT_TRUE(d.value.has_value());
  EXPECT_EQ(d.value->current, 120);
  EXPECT_EQ(d.value->minimum, 0);
  EXPECT_EQ(d.value->maximum, form.ClientWidth() - split->Width() - 30);
  ASSERT_TRUE(access::SetValue(sid, 200));
  s.pump();
  EXPECT_EQ(left->Width(), 200);
  EXPECT_EQ(split->Left(), 200);
  EXPECT_EQ(moved, 1);
  EXPECT_EQ(Node(sid).value->current, 200);
  ASSERT_TRUE(access::SetValue(sid, 1e9));
  s.pump();
  EXPECT_EQ(left->Width(), d.value->maximum);
  ASSERT_TRUE(access::SetValue(sid, 10));  // below MinSize: snaps shut
  s.pump();
  EXPECT_EQ(left->Width(), 0);
  EXPECT_EQ(moved, 3);
  ASSERT_TRUE(access::SetValue(sid, 0));  // no change, no OnMoved
  s.pump();
  EXPECT_EQ(moved, 3);
  // With nothing beside it to resize it has no value.
  left->SetAlign(alNone);
  s.pump();
  EXPECT_FALSE(Node(sid).value.has_value());
  EXPECT_FALSE(access::SetValue(sid, 50));

  // A popup is a window of its own kind, a child of the application while it is open.
  TCustomPopup popup(&form);
  auto* item = new TCheckBox(&popup);
  item->SetParent(&popup);
  item->SetCaption("Wrap");
  popup.Popup(&form, TRect{10, 10, 150, 60});
  s.pump();
  const NodeId pid = access::IdOf(&popup);
  const std::vector<NodeId> top = access::ChildrenOf(access::kApplication);
  EXPECT_NE(std::find(top.begin(), top.end(), pid), top.end());
  const Description p = Node(pid);
  EXPECT_EQ(p.role, Role::Window);
  EXPECT_FALSE(p.states.Has(State::Active) || p.states.Has(State::Resizable));
  EXPECT_EQ(access::ParentOf(pid), access::kApplication);
  ASSERT_EQ(access::ChildrenOf(pid).size(), 1u);
  EXPECT_EQ(Node(access::ChildrenOf(pid)[0]).name, "Wrap");
  const gfx::Rect fb = Node(access::IdOf(&form)).bounds;
  EXPECT_EQ(p.bounds, (gfx::Rect{fb.left + 10, fb.top + 10, fb.left + 150, fb.top + 60}));
  popup.CloseUp();
  s.pump();
  const std::vector<NodeId> after = access::ChildrenOf(access::kApplication);
  EXPECT_EQ(std::find(after.begin(), after.end(), pid), after.end());
}

}  // namespace
