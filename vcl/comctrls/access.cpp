// How the common controls describe themselves to screen readers: roles, states, values, and
// the tabs of a tab strip as its parts.
#include <algorithm>

#include "vcl/access.h"
#include "vcl/access/description.h"
#include "vcl/comctrls.h"

namespace vcl {

using access::Role;
using access::State;

namespace {
constexpr int kMaxParts = 15;  // the slots a control has for its parts
}  // namespace

// The strip is a list of page tabs; each shown tab is a part (slot 1 the first), selected or not.
void TCustomTabControl::DescribeAccessible(access::Description& d) const {
  d.role = Role::PageTabList;
  d.name.clear();
  const int sel = SelectedTab();
  auto* self = const_cast<TCustomTabControl*>(this);
  for (int i = 0; i < std::min(TabCount(), kMaxParts); ++i) {
    const TRect r = TabRect(i);
    if (r.Right <= r.Left) continue;
    access::Description t;
    t.part = i + 1;
    t.id = Name() + ".Tab" + std::to_string(i);
    t.role = Role::PageTab;
    t.name = ParseAccel(TabCaption(i)).text;
    t.states = d.states;
    t.states.Set(State::Focusable, false);
    t.states.Set(State::Focused, false);
    t.states.Set(State::Selectable);
    t.states.Set(State::Selected, i == sel);
    t.bounds = access::ToScreen(*this, r.ToGfx());
    t.actions.push_back({"select", "Shows this tab's page", [self, i] { self->ChangeTabTo(i); }});
    d.parts.push_back(std::move(t));
  }
}

void TStatusBar::DescribeAccessible(access::Description& d) const {
  d.role = Role::StatusBar;
  // What it says: the simple text, or the panels' texts one after the other.
  std::string text = FSimplePanel ? FSimpleText : std::string();
  if (!FSimplePanel)
    for (int i = 0; i < FPanels->Count(); ++i) {
      const std::string& t = FPanels->Items(i)->Text();
      if (t.empty()) continue;
      if (!text.empty()) text += " ";
      text += t;
    }
  d.name = text;
  d.text = access::Text{text, -1, 0, 0, {}, {}, {}};
}

void TToolBar::DescribeAccessible(access::Description& d) const {
  d.role = Role::ToolBar;
  d.states.Set(State::Horizontal);
}

void TToolButton::DescribeAccessible(access::Description& d) const {
  if (FStyle == tbsSeparator || FStyle == tbsDivider) {
    d.role = Role::Separator;
    d.name.clear();
    return;
  }
  // Named by its caption, else by its hint.
  if (d.name.empty()) d.name = Hint().substr(0, Hint().find('|'));
  auto* self = const_cast<TToolButton*>(this);
  if (FStyle == tbsCheck) {
    d.role = Role::ToggleButton;
    d.states.Set(State::Checkable);
    d.states.Set(State::Checked, FDown);
  } else {
    d.role = Role::PushButton;
  }
  d.states.Set(State::Pressed, Pressed() || FDown);
  d.actions.push_back({"click", "Presses the button", [self] { self->Click(); }});
  if (FStyle == tbsDropDown) d.actions.push_back({"drop down", "Opens its menu", [self] { self->OnDropDown(self); }});
}

void TProgressBar::DescribeAccessible(access::Description& d) const {
  d.role = Role::ProgressBar;
  d.states.Set(FOrientation == pbHorizontal ? State::Horizontal : State::Vertical);
  d.value = access::Value{static_cast<double>(std::min(FMin, FMax)), static_cast<double>(std::max(FMin, FMax)),
                          static_cast<double>(FPosition), static_cast<double>(FStep), {}};
}

void TTrackBar::DescribeAccessible(access::Description& d) const {
  d.role = Role::Slider;
  d.states.Set(FOrientation == trHorizontal ? State::Horizontal : State::Vertical);
  auto* self = const_cast<TTrackBar*>(this);
  d.value = access::Value{static_cast<double>(FMin), static_cast<double>(std::max(FMin, FMax)),
                          static_cast<double>(FPosition), static_cast<double>(FLineSize),
                          [self](double v) { self->MoveTo(static_cast<int>(std::clamp(v, -2147483648.0, 2147483647.0))); }};
}

void TUpDown::DescribeAccessible(access::Description& d) const {
  d.role = Role::SpinButton;
  d.states.Set(FOrientation == udVertical ? State::Vertical : State::Horizontal);
  auto* self = const_cast<TUpDown*>(this);
  d.value = access::Value{static_cast<double>(std::min(FMin, FMax)), static_cast<double>(std::max(FMin, FMax)),
                          static_cast<double>(FPosition), static_cast<double>(FIncrement),
                          [self](double v) { self->SetPosition(static_cast<int>(std::clamp(v, -2147483648.0, 2147483647.0))); }};
  d.actions.push_back({"increment", "Steps up", [self] { self->Step(btNext); }});
  d.actions.push_back({"decrement", "Steps down", [self] { self->Step(btPrev); }});
}

// A tree; the selected node's text is its text, expandable and expanded as that node is.
void TTreeView::DescribeAccessible(access::Description& d) const {
  d.role = Role::Tree;
  d.states.Set(State::ReadOnly, FReadOnly);
  if (FSelected) {
    d.text = access::Text{FSelected->Text(), -1, 0, 0, {}, {}, {}};
    d.states.Set(State::Expandable, FSelected->HasChildren());
    d.states.Set(State::Expanded, FSelected->Expanded());
  }
}

}  // namespace vcl
