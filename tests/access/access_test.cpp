// The accessible tree of the demo and of small forms, driven through the message loop on the
// headless backend: roles, names, states and bounds as a client sees them, the actions and
// values a client sets, the changes the watcher reports, and requests about controls that
// are gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Unit1/Unit1.h"
#include "headless.h"
#include "vcl/access.h"
#include "vcl/buttons.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using access::Change;
using access::Description;
using access::NodeId;
using access::Role;
using access::State;
using testing_support::HeadlessSession;

namespace {

Description Node(NodeId id) {
  Description d;
  EXPECT_TRUE(access::DescribeNode(id, d)) << id;
  return d;
}

// The child of id with the given name, or 0.
NodeId Child(NodeId id, const std::string& name) {
  for (NodeId k : access::ChildrenOf(id))
    if (Node(k).name == name) return k;
  return 0;
}

// The first node below id (depth first) with the given role and name, or 0.
NodeId Find(NodeId id, Role role, const std::string& name) {
  for (NodeId k : access::ChildrenOf(id)) {
    const Description d = Node(k);
    if (d.role == role && d.name == name) return k;
    if (NodeId hit = Find(k, role, name)) return hit;
  }
  return 0;
}

std::vector<std::string> ChildNames(NodeId id) {
  std::vector<std::string> out;
  for (NodeId k : access::ChildrenOf(id)) out.push_back(Node(k).name);
  return out;
}

bool Has(const std::vector<Change>& cs, Change::Kind kind, NodeId node) {
  return std::any_of(cs.begin(), cs.end(), [&](const Change& c) { return c.kind == kind && c.node == node; });
}

class DemoAccess : public ::testing::Test {
 protected:
  void SetUp() override {
    Application->CreateForm(Form1);
    Form1->Show();
    s.pump();
    form = access::IdOf(Form1);
  }
  void TearDown() override {
    delete Form1;
    Form1 = nullptr;
  }
  NodeId Strip() { return Find(form, Role::List, ""); }
  NodeId Divider() { return Find(form, Role::Splitter, ""); }
  HeadlessSession s;
  NodeId form = 0;
};

TEST_F(DemoAccess, TreeGivesRolesNamesAndStates) {
  EXPECT_EQ(access::ChildrenOf(access::kApplication), std::vector<NodeId>{form});
  EXPECT_EQ(access::ParentOf(form), access::kApplication);
  const Description f = Node(form);
  EXPECT_EQ(f.role, Role::Frame);
  EXPECT_EQ(f.name, "Form1");
  EXPECT_TRUE(f.states.Has(State::Active));

  // Every control of the toolbar, with its role; the focused one says so.
  struct Want { Role role; const char* name; bool focused; };
  for (const Want& w : {Want{Role::PushButton, "+", false}, Want{Role::PushButton, "-", false},
                        Want{Role::PushButton, "Aggiunge pagina", false}, Want{Role::PushButton, "Dispone", true},
                        Want{Role::PushButton, "Rimuove pagina", false}, Want{Role::Panel, "Panel1", false},
                        Want{Role::Label, "Pagina 1", false}, Want{Role::Label, "Pagina numero 2", false}}) {
    SCOPED_TRACE(w.name);
    const NodeId id = Find(form, w.role, w.name);
    ASSERT_NE(id, 0u);
    const Description d = Node(id);
    EXPECT_TRUE(d.states.Has(State::Enabled) && d.states.Has(State::Sensitive) && d.states.Has(State::Showing));
    EXPECT_EQ(d.states.Has(State::Focused), w.focused);
    if (w.role == Role::PushButton) {
      ASSERT_EQ(d.actions.size(), 1u);
      EXPECT_EQ(d.actions[0].name, "click");
    }
  }
  const Description dispone = Node(Find(form, Role::PushButton, "Dispone"));
  EXPECT_TRUE(dispone.states.Has(State::Focusable));
  EXPECT_FALSE(Node(Find(form, Role::PushButton, "+")).states.Has(State::Focusable));  // speed buttons never take it

  // The component: a list of pages (the frame left out), a scroll pane, a splitter.
  const NodeId strip = Strip();
  ASSERT_NE(strip, 0u);
  EXPECT_EQ(ChildNames(strip), (std::vector<std::string>{"Page 1", "Page 2"}));
  const Description p1 = Node(Child(strip, "Page 1")), p2 = Node(Child(strip, "Page 2"));
  EXPECT_EQ(p1.role, Role::ListItem);
  EXPECT_TRUE(p1.states.Has(State::Selectable) && p1.states.Has(State::Selected));
  EXPECT_FALSE(p2.states.Has(State::Selected));
  const Description divider = Node(Divider());
  ASSERT_TRUE(divider.value.has_value());
  EXPECT_EQ(divider.value->current, 100);
  EXPECT_EQ(divider.value->maximum, Form1->OutBox1->Width() - 4);
  EXPECT_TRUE(divider.states.Has(State::Vertical));
  EXPECT_EQ(Node(access::ParentOf(strip)).role, Role::Panel);
  const NodeId pageArea = access::IdOf(Form1->OutBox1->PageBox());
  EXPECT_EQ(Node(pageArea).role, Role::ScrollPane);
  // Index in parent agrees with the parent's child list, for every node.
  std::vector<NodeId> todo{form};
  while (!todo.empty()) {
    const NodeId id = todo.back();
    todo.pop_back();
    const std::vector<NodeId> kids = access::ChildrenOf(id);
    for (std::size_t i = 0; i < kids.size(); ++i) {
      EXPECT_EQ(access::IndexInParent(kids[i]), static_cast<int>(i));
      EXPECT_EQ(access::ParentOf(kids[i]), id);
      todo.push_back(kids[i]);
    }
  }
}

TEST_F(DemoAccess, BoundsAreOnTheScreenAtTheDeviceScale) {
  for (int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    Form1->SetScale(scale);
    s.window(Form1)->setPosition(30, 40);
    s.pump();
    for (TControl* c : std::vector<TControl*>{Form1->BitBtn1, Form1->SpeedButton1, Form1->OutBox1,
                                              Form1->OutBox1->PageBox()}) {
      const TPoint p = c->Parent()->ClientToForm(TPoint{c->Left(), c->Top()});
      const gfx::Rect want{30 + p.X * scale, 40 + p.Y * scale, 30 + (p.X + c->Width()) * scale,
                           40 + (p.Y + c->Height()) * scale};
      EXPECT_EQ(Node(access::IdOf(c)).bounds, want) << c->Name();
    }
    const gfx::Rect f = Node(form).bounds;
    EXPECT_EQ(f, (gfx::Rect{30, 40, 30 + Form1->ClientWidth() * scale, 40 + Form1->ClientHeight() * scale}));
    // The node at a point is the deepest control there.
    const gfx::Rect b = Node(access::IdOf(Form1->BitBtn1)).bounds;
    EXPECT_EQ(access::NodeAtPoint(access::kApplication, b.left + 2, b.top + 2), access::IdOf(Form1->BitBtn1));
    EXPECT_EQ(access::NodeAtPoint(access::kApplication, b.left - 100000, b.top), 0u);
  }
}

TEST_F(DemoAccess, ActionsAndValuesRunFromTheLoop) {
  int changes = 0, last = 0;
  auto host = Form1->OutBox1->OnChangePage;
  Form1->OutBox1->OnChangePage = [&](TObject* sender, int page) {
    ++changes;
    last = page;
    host(sender, page);
  };
  // "Dispone" moves the strip on top: only once the loop runs.
  const NodeId dispone = Find(form, Role::PushButton, "Dispone");
  ASSERT_TRUE(access::RunAction(dispone, 0));
  EXPECT_EQ(Form1->OutBox1->Disposizione(), Verticale);
  s.pump();
  EXPECT_EQ(Form1->OutBox1->Disposizione(), Orizzontale);
  EXPECT_TRUE(Node(Divider()).states.Has(State::Horizontal));
  EXPECT_FALSE(access::RunAction(dispone, 1));
  EXPECT_FALSE(access::RunAction(dispone, -1));

  // Selecting page 2 in the list is a click on its thumbnail.
  changes = 0;
  ASSERT_TRUE(access::SelectChild(Strip(), 1));
  s.pump();
  EXPECT_EQ(Form1->OutBox1->CurrentPage(), 2);
  EXPECT_GE(changes, 1);
  EXPECT_EQ(last, 2);
  EXPECT_TRUE(Node(Child(Strip(), "Page 2")).states.Has(State::Selected));
  EXPECT_FALSE(Node(Child(Strip(), "Page 1")).states.Has(State::Selected));
  EXPECT_EQ(Form1->OutBox1->PageBox()->Controls(Form1->OutBox1->PageBox()->ControlCount() - 1), Form1->Panel4);
  EXPECT_FALSE(access::SelectChild(Strip(), 2));
  EXPECT_FALSE(access::SelectChild(Strip(), 0x7fffffff));
  EXPECT_FALSE(access::SelectChild(Strip(), -1));

  // The divider's value is the strip size, kept inside its range.
  ASSERT_TRUE(access::SetValue(Divider(), 60));
  s.pump();
  EXPECT_EQ(Form1->OutBox1->Dimensione_Sx(), 60);
  ASSERT_TRUE(access::SetValue(Divider(), 1e12));
  s.pump();
  EXPECT_EQ(Form1->OutBox1->Dimensione_Sx(), Form1->OutBox1->Height() - 4);
  EXPECT_FALSE(access::SetValue(Find(form, Role::PushButton, "+"), 3));  // no value
  Form1->OutBox1->OnChangePage = host;
}

TEST_F(DemoAccess, WatcherReportsWhatChanged) {
  access::Watcher w;
  EXPECT_TRUE(w.Poll().empty());
  EXPECT_TRUE(w.Poll().empty());  // nothing moved

  // Tab moves the focus from "Dispone" to "Rimuove pagina".
  const NodeId dispone = access::IdOf(Form1->BitBtn1), rimuove = access::IdOf(Form1->BitBtn2);
  s.key(Form1, VK_TAB);
  std::vector<Change> cs = w.Poll();
  EXPECT_TRUE(Has(cs, Change::Focus, rimuove));
  EXPECT_FALSE(Has(cs, Change::Focus, dispone));
  auto lost = std::find_if(cs.begin(), cs.end(), [&](const Change& c) {
    return c.kind == Change::StateChanged && c.node == dispone && c.state == State::Focused;
  });
  ASSERT_NE(lost, cs.end());
  EXPECT_FALSE(lost->on);

  // A page added and one removed: children of the list; the selection follows.
  const NodeId strip = Strip();
  s.click(Form1, Form1->SpeedButton3->Left() + 3, Form1->SpeedButton3->Top() + 3);
  cs = w.Poll();
  ASSERT_TRUE(Has(cs, Change::ChildAdded, strip));
  const auto added = std::find_if(cs.begin(), cs.end(), [](const Change& c) { return c.kind == Change::ChildAdded; });
  EXPECT_EQ(added->index, 2);
  EXPECT_EQ(Node(added->child).name, "Page 3");
  const NodeId page3 = added->child;
  Form1->OutBox1->RemovePage(3);
  s.pump();
  cs = w.Poll();
  EXPECT_TRUE(Has(cs, Change::ChildRemoved, strip));
  EXPECT_FALSE(access::Alive(page3));
  Description gone;
  EXPECT_FALSE(access::DescribeNode(page3, gone));
  EXPECT_FALSE(access::RunAction(page3, 0));
  EXPECT_TRUE(access::ChildrenOf(page3).empty());
  EXPECT_EQ(access::ParentOf(page3), 0u);
  EXPECT_EQ(access::IndexInParent(page3), -1);

  // Names, descriptions, states and values.
  Form1->BitBtn1->SetCaption("&Ordina");
  Form1->BitBtn1->SetHint("Dispone le pagine|Sposta la striscia");
  Form1->SpeedButton1->SetEnabled(false);
  Form1->OutBox1->SetDimensione_Sx(80);
  s.pump();
  cs = w.Poll();
  EXPECT_TRUE(Has(cs, Change::NameChanged, dispone));
  EXPECT_TRUE(Has(cs, Change::DescriptionChanged, dispone));
  EXPECT_TRUE(Has(cs, Change::StateChanged, access::IdOf(Form1->SpeedButton1)));
  EXPECT_TRUE(Has(cs, Change::ValueChanged, Divider()));
  const Description d = Node(dispone);
  EXPECT_EQ(d.name, "Ordina");
  EXPECT_EQ(d.accelerator, "Alt+O");
  EXPECT_EQ(d.description, "Dispone le pagine");
  EXPECT_FALSE(Node(access::IdOf(Form1->SpeedButton1)).states.Has(State::Sensitive));
}

// A label names the control it focuses; a scroll box's bars are parts with values.
TEST(Access, LabelsAndScrollBars) {
  HeadlessSession s;
  TForm form(nullptr);
  form.SetBounds(0, 0, 300, 200);
  auto* label = new TLabel(&form);
  label->SetParent(&form);
  label->SetCaption("&Nome del file");
  auto* button = new TButton(&form);
  button->SetParent(&form);
  button->SetBounds(10, 30, 80, 25);
  button->SetDefault(true);
  label->SetFocusControl(button);
  auto* box = new TScrollBox(&form);
  box->SetParent(&form);
  box->SetBounds(100, 30, 120, 100);
  auto* big = new TPanel(&form);
  big->SetParent(box);
  big->SetBounds(0, 0, 400, 300);
  auto* frame = new TFrame(&form);
  frame->SetParent(&form);
  frame->SetBounds(230, 30, 60, 60);
  form.Show();
  s.pump();
  EXPECT_EQ(access::Describe(*frame).role, Role::Panel);
  EXPECT_EQ(access::Describe(form).role, Role::Frame);

  const Description b = access::Describe(*button);
  EXPECT_EQ(b.name, "Nome del file");
  EXPECT_EQ(b.labelledBy, label);
  EXPECT_EQ(b.accelerator, "Alt+N");
  EXPECT_TRUE(b.states.Has(State::Default));
  const Description l = access::Describe(*label);
  EXPECT_EQ(l.role, Role::Label);
  EXPECT_EQ(l.labelFor, button);
  ASSERT_TRUE(l.text.has_value());
  EXPECT_EQ(l.text->text, "Nome del file");

  const NodeId boxId = access::IdOf(box);
  const std::vector<NodeId> kids = access::ChildrenOf(boxId);
  ASSERT_EQ(kids.size(), 3u);  // the panel, then the two bars
  const Description h = Node(kids[1]), v = Node(kids[2]);
  EXPECT_EQ(h.role, Role::ScrollBar);
  EXPECT_TRUE(h.states.Has(State::Horizontal));
  EXPECT_TRUE(v.states.Has(State::Vertical));
  ASSERT_TRUE(v.value.has_value());
  EXPECT_EQ(v.value->maximum, 300 - box->ClientHeight());
  EXPECT_EQ(v.value->page, box->ClientHeight());  // a page is what shows
  EXPECT_EQ(access::ParentOf(kids[2]), boxId);
  EXPECT_EQ(access::IndexInParent(kids[2]), 2);
  const gfx::Rect bar = access::ToScreen(*box, box->VertBarRect());
  EXPECT_EQ(v.bounds, bar);
  EXPECT_EQ(access::NodeAtPoint(access::IdOf(&form), bar.left + 1, bar.top + 20), kids[2]);
  ASSERT_TRUE(access::SetValue(kids[2], 50));
  s.pump();
  EXPECT_EQ(box->VertScrollBar()->Position(), 50);
  EXPECT_EQ(Node(kids[2]).value->current, 50);
  // A bar that goes is a stale node; its number is not reused for the other bar.
  box->VertScrollBar()->SetPosition(0);
  big->SetBounds(0, 0, 400, 50);
  s.pump();
  EXPECT_FALSE(access::Alive(kids[2]));
  EXPECT_FALSE(access::SetValue(kids[2], 10));

  // A destroyed control: every request about it fails, none crashes.
  const NodeId id = access::IdOf(button);
  delete button;
  Description d;
  EXPECT_FALSE(access::DescribeNode(id, d));
  EXPECT_FALSE(access::GrabFocus(id));
  EXPECT_FALSE(access::RunAction(id, 0));
  EXPECT_EQ(access::NodeAtPoint(id, 15, 35), 0u);
  EXPECT_EQ(access::Describe(*label).labelFor, nullptr);
}

// A control of the kind the standard controls still to come are: one override gives it its
// role, states and text, and the toolkit does the rest (name from its label, changes, edits).
class TProbeEdit : public TCustomControl {
 public:
  explicit TProbeEdit(TComponent* owner) : TCustomControl(owner) { SetTabStop(true); }
  std::string text;
  int caret = 0;
  void DescribeAccessible(access::Description& d) const override {
    d.role = Role::Text;
    if (!d.labelledBy) d.name.clear();
    d.states.Set(State::Editable);
    d.states.Set(State::SingleLine);
    auto* self = const_cast<TProbeEdit*>(this);
    d.text = access::Text{text, caret, 0, 0, {}, [self](const std::string& t) { self->text = t; }, {}};
  }
};

TEST(Access, ANewClassGetsItsDescriptionFromOneOverride) {
  HeadlessSession s;
  TForm form(nullptr);
  form.SetBounds(0, 0, 300, 200);
  auto* label = new TLabel(&form);
  label->SetParent(&form);
  label->SetCaption("&Titolo");
  auto* edit = new TProbeEdit(&form);
  edit->SetParent(&form);
  edit->SetBounds(10, 30, 120, 21);
  edit->SetCaption("not a name");
  form.Show();
  s.pump();
  const NodeId id = access::IdOf(edit);
  EXPECT_EQ(Node(id).name, "");  // its caption is not its name
  label->SetFocusControl(edit);
  Description d = Node(id);
  EXPECT_EQ(d.role, Role::Text);
  EXPECT_EQ(d.name, "Titolo");
  EXPECT_EQ(d.accelerator, "Alt+T");
  EXPECT_TRUE(d.states.Has(State::Editable) && d.states.Has(State::Focusable) && d.states.Has(State::Focused));

  access::Watcher w;
  w.Poll();
  edit->text = "ciao";
  edit->caret = 4;
  std::vector<Change> cs = w.Poll();
  auto text = std::find_if(cs.begin(), cs.end(), [&](const Change& c) { return c.kind == Change::TextChanged; });
  ASSERT_NE(text, cs.end());
  EXPECT_EQ(text->node, id);
  EXPECT_EQ(text->oldText, "");
  EXPECT_EQ(text->newText, "ciao");
  auto caret = std::find_if(cs.begin(), cs.end(), [&](const Change& c) { return c.kind == Change::CaretMoved; });
  ASSERT_NE(caret, cs.end());
  EXPECT_EQ(caret->index, 4);

  // An edit asked for by a client happens from the loop.
  ASSERT_TRUE(access::SetText(id, "mondo"));
  EXPECT_EQ(edit->text, "ciao");
  s.pump();
  EXPECT_EQ(edit->text, "mondo");
  EXPECT_FALSE(access::SetText(access::IdOf(label), "x"));  // a label's text is read only
}

}  // namespace
