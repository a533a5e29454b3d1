#pragma once
// Accessibility: every control's accessible description (vcl/access/description.h says how a
// class gives its own), the accessible tree of the running program, the changes between two
// looks at it, and the platform adaptor that serves them (AT-SPI over D-Bus on Linux), which
// is loaded only when the desktop's accessibility is on.
//   Describe     a control's description, its own and what its containers add
//   NodeId       a stable number for a control or a part of one, while it lives
//   Tree         children, parent and index of nodes, from the application down
//   Watcher      the changes since its last look: focus, states, names, children, text, value
#include <cstdint>
#include <string>
#include <vector>

#include "vcl/access/description.h"

namespace vcl {
class TControl;
class TCustomForm;
}  // namespace vcl

namespace vcl::access {

// The full description: what the control already has, its class's DescribeAccessible, and
// what the controls it stands in add (DescribeAccessibleInside).
Description Describe(const TControl& c);
// A rectangle given in a control's window coordinates (origin at its top-left), on the screen
// in device pixels.
gfx::Rect ToScreen(const TControl& c, const gfx::Rect& r);
// The label whose FocusControl is c, or null.
const TControl* LabelFor(const TControl& c);

// Nodes: 1 is the application; every other node is a control (part 0) or a part of one,
// numbered while it lives: a number is never given to another control. 0 names nothing.
using NodeId = std::uint64_t;
constexpr NodeId kApplication = 1;
NodeId IdOf(const TControl* c, int part = 0);
// The control of a node (null for the application, or when the control is gone), and its part.
const TControl* ControlOf(NodeId id, int* part = nullptr);
// Whether the node still stands for something (the application always does).
bool Alive(NodeId id);
// The description of a live node (the application's is built from Application).
bool DescribeNode(NodeId id, Description& d);
std::vector<NodeId> ChildrenOf(NodeId id);
NodeId ParentOf(NodeId id);
int IndexInParent(NodeId id);  // -1 when it has no parent
// The deepest node under a screen point (device pixels) inside id, or 0.
NodeId NodeAtPoint(NodeId id, int x, int y);
// Requests of a client. Each is checked now and carried out later from the message loop,
// against the node as it is then (gone by then: nothing happens). False: no such node, action,
// value or child.
bool GrabFocus(NodeId id);
bool RunAction(NodeId id, int index);
bool SetValue(NodeId id, double v);
bool SelectChild(NodeId list, int index);  // runs the child's "select" action
bool SetText(NodeId id, const std::string& text);  // editable text only

// One change between two looks at the tree.
struct Change {
  enum Kind : std::uint8_t { Focus, StateChanged, NameChanged, DescriptionChanged, ChildAdded, ChildRemoved, TextChanged, CaretMoved, ValueChanged };
  Kind kind = Focus;
  NodeId node = 0;
  NodeId child = 0;  // ChildAdded, ChildRemoved
  int index = 0;     // ChildAdded, ChildRemoved: the child's index; CaretMoved: the caret
  State state = State::Enabled;  // StateChanged
  bool on = false;               // StateChanged
  std::string oldText, newText;  // TextChanged
};

// Looks at the whole tree each time it is polled and reports what changed since the time
// before: the one place where the toolkit's change notifications come from. The first poll
// only looks.
class Watcher {
 public:
  Watcher();
  ~Watcher();
  Watcher(const Watcher&) = delete;
  Watcher& operator=(const Watcher&) = delete;
  std::vector<Change> Poll();

 private:
  struct Impl;
  Impl* impl_;
};

// The toolkit's hooks: the message loop calls Service whenever it looks for events (it does
// nothing until an adaptor is running), TControl's destructor calls Forget.
void Service();
void Forget(const TControl* c);
// Ends the adaptor, if one runs; before the backend goes.
void Shutdown();
// Whether an adaptor runs (for tests and diagnostics).
bool AdaptorRunning();

// Runs fn from the message loop, after what is queued: actions asked for by a client run
// there, never inside the request.
void Later(std::function<void()> fn);

}  // namespace vcl::access
