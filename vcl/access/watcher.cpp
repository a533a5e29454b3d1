// The changes between two looks at the accessible tree: every node's role, name, states,
// text, caret, value and children, compared with what they were.
#include <unordered_map>
#include <unordered_set>

#include "vcl/access.h"
#include "vcl/forms.h"

namespace vcl::access {

namespace {

struct Snap {
  Role role = Role::Unknown;
  std::string name, description;
  States states;
  bool hasText = false;
  std::string text;
  int caret = -1;
  bool hasValue = false;
  double value = 0;
  std::vector<NodeId> children;
};

Change Make(Change::Kind kind, NodeId node, NodeId child = 0, int index = 0) {
  Change c;
  c.kind = kind;
  c.node = node;
  c.child = child;
  c.index = index;
  return c;
}

struct Snaps {
  std::unordered_map<NodeId, Snap> nodes;
  std::vector<NodeId> order;  // tree order, parents first
};

void Walk(NodeId id, const Description& d, const TControl* c, Snaps& out) {
  out.order.push_back(id);
  Snap s;
  s.role = d.role;
  s.name = d.name;
  s.description = d.description;
  s.states = d.states;
  if (d.text) {
    s.hasText = true;
    s.text = d.text->text;
    s.caret = d.text->caret;
  }
  if (d.value) {
    s.hasValue = true;
    s.value = d.value->current;
  }
  if (c && c->IsWindowed())
    static_cast<const TWinControl*>(c)->ForEachChild([&](TControl* k) {
      const Description kd = Describe(*k);
      if (kd.ignored) return;
      const NodeId kid = IdOf(k);
      s.children.push_back(kid);
      Walk(kid, kd, k, out);
    });
  if (c)
    for (const Description& p : d.parts) {
      const NodeId pid = IdOf(c, p.part);
      s.children.push_back(pid);
      Walk(pid, p, nullptr, out);
    }
  out.nodes[id] = std::move(s);
}

Snaps Look() {
  Snaps out;
  out.order.push_back(kApplication);
  Snap app;
  app.role = Role::Application;
  if (Application)
    for (TCustomForm* f : Application->Forms()) {
      if (!f->Shown()) continue;
      const NodeId id = IdOf(f);
      app.children.push_back(id);
      Walk(id, Describe(*f), f, out);
    }
  out.nodes[kApplication] = std::move(app);
  return out;
}

void DiffChildren(NodeId id, const Snap& was, const Snap& now, std::vector<Change>& out) {
  const std::unordered_set<NodeId> before(was.children.begin(), was.children.end());
  const std::unordered_set<NodeId> after(now.children.begin(), now.children.end());
  for (std::size_t i = was.children.size(); i-- > 0;)
    if (!after.count(was.children[i])) out.push_back(Make(Change::ChildRemoved, id, was.children[i], static_cast<int>(i)));
  for (std::size_t i = 0; i < now.children.size(); ++i)
    if (!before.count(now.children[i])) out.push_back(Make(Change::ChildAdded, id, now.children[i], static_cast<int>(i)));
}

void DiffNode(NodeId id, const Snap& was, const Snap& now, std::vector<Change>& out) {
  if (was.name != now.name) out.push_back(Make(Change::NameChanged, id));
  if (was.description != now.description) out.push_back(Make(Change::DescriptionChanged, id));
  for (unsigned i = 0; i < static_cast<unsigned>(State::Count_); ++i) {
    const State st = static_cast<State>(i);
    if (was.states.Has(st) != now.states.Has(st)) {
      Change c = Make(Change::StateChanged, id);
      c.state = st;
      c.on = now.states.Has(st);
      out.push_back(c);
    }
  }
  if (now.states.Has(State::Focused) && !was.states.Has(State::Focused)) out.push_back(Make(Change::Focus, id));
  if (was.text != now.text) {
    Change c = Make(Change::TextChanged, id);
    c.oldText = was.text;
    c.newText = now.text;
    out.push_back(c);
  }
  if (now.hasText && was.caret != now.caret) out.push_back(Make(Change::CaretMoved, id, 0, now.caret));
  if (now.hasValue && (!was.hasValue || was.value != now.value)) out.push_back(Make(Change::ValueChanged, id));
}

}  // namespace

struct Watcher::Impl {
  Snaps last;
  bool looked = false;
};

Watcher::Watcher() : impl_(new Impl) {}
Watcher::~Watcher() { delete impl_; }

std::vector<Change> Watcher::Poll() {
  Snaps now = Look();
  std::vector<Change> out;
  if (impl_->looked) {
    for (const NodeId id : now.order) {
      const Snap& snap = now.nodes[id];
      auto it = impl_->last.nodes.find(id);
      if (it == impl_->last.nodes.end()) {
        if (snap.states.Has(State::Focused)) out.push_back(Make(Change::Focus, id));
        continue;
      }
      DiffChildren(id, it->second, snap, out);
      DiffNode(id, it->second, snap, out);
    }
  }
  impl_->last = std::move(now);
  impl_->looked = true;
  return out;
}

}  // namespace vcl::access
