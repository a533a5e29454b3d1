#pragma once
// The accessible description of one control, or of a part of one that has no control of its
// own (a scroll box's bars): what a screen reader, a magnifier or a test tool needs to know and
// can do. The toolkit builds it; the platform adaptors (AT-SPI on Linux) only translate it.
//
// How a control class describes itself
// ------------------------------------
// TControl has one virtual, DescribeAccessible(Description&). Before it is called the toolkit
// has filled in everything a control already knows (vcl/access.h, Describe):
//   name         the caption without '&', or the caption of the label whose FocusControl is
//                this control (labelledBy names that label)
//   description  the hint's short part (before '|')
//   accelerator  "Alt+D" for a caption "&Dispone", or from that label
//   states       Enabled, Sensitive, Visible, Showing, Focusable, Focused
//   bounds       the control's rectangle on the screen, in device pixels
// A class overrides DescribeAccessible to say its role and whatever is special about it, in
// that one place, calling its base class first when it builds on it:
//
//   void TCheckBox::DescribeAccessible(access::Description& d) const {
//     TButtonControl::DescribeAccessible(d);        // states of a button, its accelerator
//     d.role = access::Role::CheckBox;
//     d.states.Set(access::State::Checkable);
//     d.states.Set(access::State::Checked, Checked());
//     d.actions = {{"toggle", "Toggles the check box", [this] { const_cast<TCheckBox*>(this)->Toggle(); }}};
//   }
//   void TEdit::DescribeAccessible(access::Description& d) const {
//     TWinControl::DescribeAccessible(d);
//     d.role = access::Role::Text;
//     if (!d.labelledBy) d.name.clear();            // an edit's caption is its text, not its name
//     d.states.Set(access::State::Editable, !ReadOnly());
//     d.states.Set(access::State::SingleLine);
//     d.text = access::Text{Text(), SelStart() + SelLength(), SelStart(), SelStart() + SelLength(), {}};
//     d.text->setText = [this](const std::string& s) { const_cast<TEdit*>(this)->SetText(s); };
//   }
//   A track bar gives d.value = access::Value{Min(), Max(), Position(), 1, setter}.
//
// Nothing else is needed: the toolkit compares descriptions from one moment to the next and
// reports every change (focus, states, name, children, text, caret, value) to the adaptor
// itself (vcl/access.h, Watcher), so a new class sends no notifications of its own.
//
// Actions, value setters and text setters run later, from the message loop, never inside the
// request that asked for them; they capture the control and are used only while it lives.
//
// A control made of other controls (TOutBox) describes those as parts of itself in its
// own override of a second virtual, TControl::DescribeAccessibleInside(Description&), called
// for every control inside it, nearest container last, after that control's own description
// (d.subject names the control inside).
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "vcl/gfx/geometry.h"

namespace vcl {
class TControl;
}

namespace vcl::access {

// What a thing is, in the terms screen readers know.
enum class Role : std::uint8_t {
  Unknown, Application, Frame, Dialog, Panel, Filler, ScrollPane, ScrollBar, Label, PushButton, ToggleButton,
  CheckBox, RadioButton, Text, List, ListItem, PageTabList, PageTab, MenuBar, Menu, MenuItem, ToolBar,
  StatusBar, Image, Drawing, Separator, Splitter, ProgressBar, Slider, SpinButton, Tree, TreeItem, Table,
  TableCell, Grouping, Canvas, Window, Header, ColumnHeader,
};

enum class State : std::uint8_t {
  Enabled, Sensitive, Visible, Showing, Focusable, Focused, Active, Checkable, Checked, Indeterminate, Pressed,
  Selectable, Selected, Editable, ReadOnly, Expandable, Expanded, SingleLine, MultiLine, Default, Horizontal,
  Vertical, Resizable, Modal,
  Count_
};

class States {
 public:
  bool Has(State s) const { return (bits_ >> static_cast<unsigned>(s)) & 1u; }
  void Set(State s, bool on = true) {
    const std::uint32_t bit = 1u << static_cast<unsigned>(s);
    bits_ = on ? (bits_ | bit) : (bits_ & ~bit);
  }
  std::uint32_t Bits() const { return bits_; }
  bool operator==(const States&) const = default;

 private:
  std::uint32_t bits_ = 0;
};

// Something a client can make the control do: "click", "press", "toggle", "expand", "select".
struct Action {
  std::string name;
  std::string description;
  std::function<void()> run;
};

// A number with a range: a scroll bar's position, a divider's place.
struct Value {
  double minimum = 0, maximum = 0, current = 0, step = 1;
  std::function<void(double)> set;  // null: read only
  double page = 0;                  // how far a page moves it (a scroll bar's LargeChange); 0: none
};

// The text of a label or an edit. Offsets count characters (code points).
struct Text {
  std::string text;           // UTF-8
  int caret = -1;             // -1: no caret
  int selStart = 0, selEnd = 0;
  // A character's rectangle on the screen in device pixels; null: the text's own bounds.
  std::function<gfx::Rect(int)> characterBounds;
  std::function<void(const std::string&)> setText;  // editable text; null: read only
  std::function<void(int)> setCaret;
};

struct Description {
  // The control being described, and for a part the slot it has in its control (0: the
  // control itself).
  const TControl* subject = nullptr;
  int part = 0;

  Role role = Role::Unknown;
  std::string id;  // the component's name ("BitBtn1"), for test tools; a part adds its own
  std::string name;
  std::string description;
  std::string accelerator;  // "Alt+D"; empty: none
  States states;
  gfx::Rect bounds;         // on the screen, device pixels
  std::vector<Action> actions;
  std::optional<Value> value;
  std::optional<Text> text;
  const TControl* labelledBy = nullptr;
  const TControl* labelFor = nullptr;  // a label: the control it names
  // Left out of the tree, with everything inside it (a decoration, such as a selection frame).
  bool ignored = false;
  // Parts of the control without a control of their own, after its child controls. Each has
  // its slot (1 to 15) in part, kept while the part exists, so that clients keep their hold on it.
  std::vector<Description> parts;

  const Action* FindAction(const std::string& n) const {
    for (const Action& a : actions)
      if (a.name == n) return &a;
    return nullptr;
  }
};

// What roles and states are called (AT-SPI uses these names too).
inline const char* RoleName(Role r) {
  static const char* const names[] = {
      "unknown", "application", "frame", "dialog", "panel", "filler", "scroll pane", "scroll bar", "label",
      "push button", "toggle button", "check box", "radio button", "text", "list", "list item", "page tab list",
      "page tab", "menu bar", "menu", "menu item", "tool bar", "status bar", "image", "drawing", "separator",
      "splitter", "progress bar", "slider", "spin button", "tree", "tree item", "table", "table cell", "grouping", "canvas",
      "window", "header", "table column header"};
  const auto i = static_cast<std::size_t>(r);
  return i < std::size(names) ? names[i] : "unknown";
}

inline const char* StateName(State s) {
  static const char* const names[] = {
      "enabled", "sensitive", "visible", "showing", "focusable", "focused", "active", "checkable", "checked",
      "indeterminate", "pressed", "selectable", "selected", "editable", "read-only", "expandable", "expanded",
      "single-line", "multi-line", "default", "horizontal", "vertical", "resizable", "modal"};
  const auto i = static_cast<std::size_t>(s);
  return i < std::size(names) ? names[i] : "?";
}

}  // namespace vcl::access
