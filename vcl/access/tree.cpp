// The accessible tree: descriptions built from what every control has, node numbers, and the
// walks a client makes (children, parent, the node at a point).
#include <algorithm>
#include <unordered_map>

#include "vcl/access.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"

namespace vcl::access {

// ---- Descriptions -------------------------------------------------------------------------
namespace {

// A label (TLabel, or TStaticText in a window of its own) and its FocusControl.
const TWinControl* Focuses(const TControl* k) {
  // Null for other controls and for a label without a FocusControl, so neither can match a target
  // in FindLabel.
  if (auto* l = dynamic_cast<const TCustomLabel*>(k)) return l->FocusControl();
  if (auto* t = dynamic_cast<const TStaticText*>(k)) return t->FocusControl();
  return nullptr;
}

bool ShowsAccel(const TControl* k) {
  if (auto* l = dynamic_cast<const TCustomLabel*>(k)) return l->ShowAccelChar();
  if (auto* t = dynamic_cast<const TStaticText*>(k)) return t->ShowAccelChar();
  return false;
}

const TControl* FindLabel(const TWinControl& w, const TControl& target) {
  const TControl* found = nullptr;
  // Goes depth first in child order. ForEachChild is not stopped early, so the test of found keeps
  // a later sibling from replacing the first match.
  w.ForEachChild([&](TControl* k) {
    if (found) return;
    if (Focuses(k) == &target)
      found = k;
    else if (k->IsWindowed())
      found = FindLabel(*static_cast<const TWinControl*>(k), target);
  });
  return found;
}

std::string Accelerator(const TAccelText& t) {
  // An accelerator can take several bytes, hence accelLength. Only a single ASCII letter is
  // raised, 'd' to "Alt+D"; anything else is kept as written.
  if (t.accel == std::string::npos) return {};
  std::string ch = t.text.substr(t.accel, t.accelLength);
  if (ch.size() == 1 && ch[0] >= 'a' && ch[0] <= 'z') ch[0] = static_cast<char>(ch[0] - 'a' + 'A');
  return "Alt+" + ch;
}

bool EnabledUp(const TControl& c) {
  // A control counts as enabled only if all its parents are too, whatever its own flag says.
  for (const TControl* p = &c; p; p = p->Parent())
    if (!p->Enabled()) return false;
  return true;
}

}  // namespace

const TControl* LabelFor(const TControl& c) {
  const TCustomForm* f = c.ParentForm();
  // Only a windowed control can be a FocusControl, so for the others the search of the whole form
  // is saved.
  if (!f || !c.IsWindowed()) return nullptr;
  return FindLabel(*f, c);
}

// Takes r in logical pixels relative to the control's top-left. With scale 2, a client origin at x
// = 100 and a control at 10, the span 0 to 30 becomes 100 + 10 * 2 = 120 to 100 + 40 * 2 = 180.
// Without a form the scale is 1 and the origin 0.
gfx::Rect ToScreen(const TControl& c, const gfx::Rect& r) {
  const TCustomForm* f = dynamic_cast<const TCustomForm*>(&c);
  if (!f) f = c.ParentForm();
  gfx::Point origin{0, 0};   // the form's client area on the screen, device pixels
  int scale = 1;
  if (f) {
    scale = f->Scale();
    if (f->Window()) origin = f->Window()->clientOrigin();
  }
  // The control's top-left in its form's client area, logical pixels.
  long long x = 0, y = 0;
  if (&c != f && c.Parent()) {
    const TPoint p = c.Parent()->ClientToForm(TPoint{c.Left(), c.Top()});
    x = p.X;
    y = p.Y;
  } else if (&c == f) {
    // The form's window coordinates start at its frame; its client area is what is on screen.
    const TRect in = f->WindowFrameInsets();
    // With a left inset of 4, x is -4, so the form's own 0 falls 4 logical pixels left of the
    // client origin.
    x = -in.Left;
    y = -in.Top;
  }
  // Worked out in long long and clamped at the end, so that large coordinates do not overflow an
  // int.
  auto dev = [&](long long base, long long v, long long o) { return gfx::clampToInt(o + (base + v) * scale); };
  return gfx::Rect{dev(x, r.left, origin.x), dev(y, r.top, origin.y), dev(x, r.right, origin.x), dev(y, r.bottom, origin.y)};
}

// The order matters: the defaults come first so that the class can change them, then the
// containers from the nearest outwards, which see the result of both.
Description Describe(const TControl& c) {
  Description d;
  d.subject = &c;
  d.id = c.Name();
  const TAccelText caption = ParseAccel(c.Caption());
  d.name = caption.text;
  d.accelerator = Accelerator(caption);
  if (const TControl* label = LabelFor(c)) {
    // Where the label does not show accelerators, an '&' in its caption is ordinary text and must
    // stay in the name.
    const TAccelText t = ShowsAccel(label) ? ParseAccel(label->Caption()) : TAccelText{label->Caption()};
    d.labelledBy = label;
    d.name = t.text;
    // The control's own accelerator wins over the label's, although the label's caption has
    // replaced the name.
    if (d.accelerator.empty()) d.accelerator = Accelerator(t);
  }
  const std::string& hint = c.Hint();
  // Without a '|' find gives npos, and substr then takes the whole hint.
  d.description = hint.substr(0, hint.find('|'));
  const bool enabled = EnabledUp(c);
  d.states.Set(State::Enabled, enabled);
  d.states.Set(State::Sensitive, enabled);
  d.states.Set(State::Visible, c.Visible());
  d.states.Set(State::Showing, c.Showing());
  if (c.IsWindowed()) {
    const auto& w = static_cast<const TWinControl&>(c);
    d.states.Set(State::Focusable, (w.TabStop() || w.TakesFocusOnClick()) && w.CanFocus());
    d.states.Set(State::Focused, w.Focused());
  }
  d.bounds = ToScreen(c, gfx::Rect::fromXYWH(0, 0, c.Width(), c.Height()));
  c.DescribeAccessible(d);
  for (const TControl* p = c.Parent(); p; p = p->Parent()) p->DescribeAccessibleInside(d);
  // Done last, so that parts added by a container's override get their subject too.
  for (Description& part : d.parts) part.subject = &c;
  return d;
}

// ---- Node numbers -------------------------------------------------------------------------
namespace {

// The two maps mirror each other and must change together. next only grows, so a number held for a
// forgotten control finds nothing, even if a new control gets the same address.
struct Registry {
  std::unordered_map<const TControl*, std::uint64_t> ids;
  std::unordered_map<std::uint64_t, const TControl*> controls;
  std::uint64_t next = 1;
};
Registry* gRegistry = nullptr;

// Four bits hold the parts 0 to 15, where 0 is the control itself.
constexpr int kPartBits = 4;

}  // namespace

// The control's number sits above the part's bits. The first control gets number 2, so its id is 2
// * 16 = 32 and its part 3 is 35. Asking for an id registers the control; null gives 0.
NodeId IdOf(const TControl* c, int part) {
  if (!c) return 0;
  if (!gRegistry) gRegistry = new Registry;
  auto [it, added] = gRegistry->ids.try_emplace(c, 0);
  if (added) {
    it->second = ++gRegistry->next;
    gRegistry->controls[it->second] = c;
  }
  return (it->second << kPartBits) | static_cast<NodeId>(part & ((1 << kPartBits) - 1));
}

const TControl* ControlOf(NodeId id, int* part) {
  // Undoes IdOf: 35 gives part 3 and control number 2. The part is set even when no control is
  // found.
  if (part) *part = static_cast<int>(id & ((1 << kPartBits) - 1));
  if (!gRegistry || id == kApplication) return nullptr;
  auto it = gRegistry->controls.find(id >> kPartBits);
  return it == gRegistry->controls.end() ? nullptr : it->second;
}

void Forget(const TControl* c) {
  if (!gRegistry) return;
  auto it = gRegistry->ids.find(c);
  if (it == gRegistry->ids.end()) return;
  // The number is read through it, so this entry must go before the one that it points to.
  gRegistry->controls.erase(it->second);
  gRegistry->ids.erase(it);
}

// ---- The tree -----------------------------------------------------------------------------
namespace {

const Description* FindPart(const Description& d, int part) {
  for (const Description& p : d.parts)
    if (p.part == part) return &p;
  return nullptr;
}

}  // namespace

bool Alive(NodeId id) {
  if (id == kApplication) return true;
  int part = 0;
  const TControl* c = ControlOf(id, &part);
  if (!c) return false;
  if (part == 0) return true;
  // Parts exist only in a description, so the control is described afresh to see whether this one
  // is still there.
  return FindPart(Describe(*c), part) != nullptr;
}

// When it returns false, d has not been touched.
bool DescribeNode(NodeId id, Description& d) {
  if (id == kApplication) {
    d = Description{};
    d.role = Role::Application;
    d.name = Application ? Application->Title() : std::string();
    if (d.name.empty() && Application && Application->MainForm()) d.name = Application->MainForm()->Caption();
    return true;
  }
  int part = 0;
  const TControl* c = ControlOf(id, &part);
  if (!c) return false;
  Description all = Describe(*c);
  if (part == 0) {
    d = std::move(all);
    return true;
  }
  const Description* p = FindPart(all, part);
  if (!p) return false;
  // A copy, because p points into all, which ends with this call.
  d = *p;
  return true;
}

std::vector<NodeId> ChildrenOf(NodeId id) {
  std::vector<NodeId> out;
  if (id == kApplication) {
    if (Application)
      for (TCustomForm* f : Application->Forms())
        if (f->Shown()) out.push_back(IdOf(f));
    return out;
  }
  int part = 0;
  const TControl* c = ControlOf(id, &part);
  if (!c || part != 0) return out;
  if (c->IsWindowed())
    static_cast<const TWinControl*>(c)->ForEachChild([&](TControl* k) {
      // An ignored child is left out together with its contents; they are not moved up to this
      // node.
      if (!Describe(*k).ignored) out.push_back(IdOf(k));
    });
  // The loop keeps the temporary Description alive, since parts is a member of it.
  for (const Description& p : Describe(*c).parts) out.push_back(IdOf(c, p.part));
  return out;
}

NodeId ParentOf(NodeId id) {
  if (id == kApplication) return 0;
  int part = 0;
  const TControl* c = ControlOf(id, &part);
  if (!c) return 0;
  // The parent of a part is its own control, not the control's parent.
  if (part != 0) return IdOf(c);
  if (dynamic_cast<const TCustomForm*>(c)) return kApplication;
  return c->Parent() ? IdOf(c->Parent()) : 0;
}

int IndexInParent(NodeId id) {
  const NodeId parent = ParentOf(id);
  if (!parent) return -1;
  const std::vector<NodeId> siblings = ChildrenOf(parent);
  auto it = std::find(siblings.begin(), siblings.end(), id);
  // A node may have a parent and still not be listed under it, such as an ignored control or a
  // form that is not shown; that gives -1.
  return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
}

NodeId NodeAtPoint(NodeId id, int x, int y) {
  Description d;
  // Right and bottom are outside: bounds from 10 to 20 take in 10 to 19. A miss ends the search
  // here, so a child reaching beyond its parent is not found there. The application has no bounds
  // and skips the test.
  if (id != kApplication && (!DescribeNode(id, d) || !d.states.Has(State::Showing) || x < d.bounds.left ||
                             y < d.bounds.top || x >= d.bounds.right || y >= d.bounds.bottom))
    return 0;
  // Front to back: the last child is on top.
  const std::vector<NodeId> kids = ChildrenOf(id);
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (NodeId hit = NodeAtPoint(*it, x, y)) return hit;
  return id == kApplication ? 0 : id;
}

bool GrabFocus(NodeId id) {
  int part = 0;
  const TControl* c = ControlOf(id, &part);
  if (!c || part != 0 || !c->IsWindowed()) return false;
  auto* w = const_cast<TWinControl*>(static_cast<const TWinControl*>(c));
  if (!w->CanFocus()) return false;
  // Captures the id, not the pointer, because the control may be gone when this runs. The cast
  // needs no new IsWindowed test: an id is not given to another control.
  Later([id] {
    if (const TControl* k = ControlOf(id); k && static_cast<const TWinControl*>(k)->CanFocus())
      const_cast<TWinControl*>(static_cast<const TWinControl*>(k))->SetFocus();
  });
  return true;
}

// True means that the action was accepted, not that it has run. The description is built again
// later, so that the function called belongs to the control as it is then.
bool RunAction(NodeId id, int index) {
  Description d;
  if (!DescribeNode(id, d) || index < 0 || static_cast<std::size_t>(index) >= d.actions.size()) return false;
  Later([id, index] {
    Description now;
    if (DescribeNode(id, now) && static_cast<std::size_t>(index) < now.actions.size() && now.actions[index].run)
      now.actions[index].run();
  });
  return true;
}

bool SetValue(NodeId id, double v) {
  Description d;
  // v == v is false only for NaN, which clamp could not bring into range.
  if (!DescribeNode(id, d) || !d.value || !d.value->set || !(v == v)) return false;
  Later([id, v] {
    Description now;
    // clamp needs a lower bound that is not above the upper one. For a range of 0 to -1 the upper
    // bound becomes 0 and the value 0; in 0 to 100, 150 becomes 100.
    if (DescribeNode(id, now) && now.value && now.value->set)
      now.value->set(std::clamp(v, now.value->minimum, std::max(now.value->minimum, now.value->maximum)));
  });
  return true;
}

bool SetText(NodeId id, const std::string& text) {
  Description d;
  if (!DescribeNode(id, d) || !d.text || !d.text->setText) return false;
  // text is captured by copy, as the caller's string may not last until this runs.
  Later([id, text] {
    Description now;
    if (DescribeNode(id, now) && now.text && now.text->setText) now.text->setText(text);
  });
  return true;
}

// index counts as ChildrenOf does, without ignored children. Selecting is left to the child's own
// "select" action; a child without one gives false.
bool SelectChild(NodeId list, int index) {
  const std::vector<NodeId> kids = ChildrenOf(list);
  if (index < 0 || static_cast<std::size_t>(index) >= kids.size()) return false;
  Description d;
  if (!DescribeNode(kids[index], d)) return false;
  for (std::size_t i = 0; i < d.actions.size(); ++i)
    if (d.actions[i].name == "select") return RunAction(kids[index], static_cast<int>(i));
  return false;
}

void Later(std::function<void()> fn) {
  // Without an Application there is no message loop, and fn is dropped.
  if (Application) Application->Post(std::move(fn));
}

}  // namespace vcl::access
