// The requests of AT-SPI clients: Accessible, Application, Component, Action, Value, Text and
// Selection on every exported node, and their properties. A request about a node that is gone
// gets an unknown-object error; arguments out of range get an invalid-arguments error.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "vcl/access/atspi/adaptor.h"

namespace vcl::access::atspi {
namespace {

// A node's object path is kPrefix followed by its id in decimal, so node 42 is
// ".../accessible/42". kRoot starts with the same prefix but stands for the application alone, and
// kNull goes out wherever a reference has no node to name. PathOf and IdOfPath must stay inverses
// of each other, since clients send back the paths they were given.
constexpr const char* kRoot = "/org/a11y/atspi/accessible/root";
constexpr const char* kPrefix = "/org/a11y/atspi/accessible/";
constexpr const char* kNull = "/org/a11y/atspi/null";
constexpr const char* kAccessible = "org.a11y.atspi.Accessible";
constexpr const char* kApplicationIface = "org.a11y.atspi.Application";
constexpr const char* kComponent = "org.a11y.atspi.Component";
constexpr const char* kAction = "org.a11y.atspi.Action";
constexpr const char* kValue = "org.a11y.atspi.Value";
constexpr const char* kText = "org.a11y.atspi.Text";
constexpr const char* kSelection = "org.a11y.atspi.Selection";
constexpr const char* kEditableText = "org.a11y.atspi.EditableText";
constexpr std::uint32_t kRelationLabelFor = 1, kRelationLabelledBy = 2;
constexpr std::uint32_t kLayerWidget = 3, kLayerWindow = 7;
constexpr std::uint32_t kCoordScreen = 0, kCoordWindow = 1, kCoordParent = 2;

// The null check matters because a D-Bus method call may leave out its interface, and Handle
// passes that pointer straight in; a missing name then matches nothing.
bool Is(const char* a, const char* b) { return a && std::strcmp(a, b) == 0; }

// With no DBusError to fill, a wrong or missing argument shows only in the false result, which
// callers turn into an invalid-arguments error.
bool ArgInt(DBusMessage* m, std::int32_t& v) {
  return dbus_message_get_args(m, nullptr, DBUS_TYPE_INT32, &v, DBUS_TYPE_INVALID);
}

// The code points of UTF-8 text, as byte offsets: starts[i] is where character i begins.
std::vector<std::size_t> CharStarts(const std::string& s) {
  std::vector<std::size_t> out;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so each other byte starts a
  // character. For "aé" (61 C3 A9) the result is {0, 1}, and its size is the character count.
  for (std::size_t i = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) out.push_back(i);
  return out;
}

// Characters [start, end) of s (end -1: to the end), clamped to the text.
std::string Slice(const std::string& s, int start, int end) {
  // Offsets in the protocol count characters while std::string counts bytes, so both ends go
  // through the table. In "héllo" the starts are {0, 1, 3, 4, 5}; Slice(s, 1, 3) takes bytes 1 up
  // to 4, which is "él".
  const std::vector<std::size_t> at = CharStarts(s);
  const int n = static_cast<int>(at.size());
  if (end < 0 || end > n) end = n;
  start = std::clamp(start, 0, n);
  // An empty or reversed range ends here, which also guarantees that start is below n and
  // at[start] exists.
  if (start >= end) return {};
  const std::size_t b = at[start];
  // The table has no entry for the position after the last character, so a slice reaching the end
  // takes the byte size instead.
  const std::size_t e = end < n ? at[end] : s.size();
  return s.substr(b, e - b);
}

// Decodes one character by slicing it out and joining its payload bits. An offset at or past the
// end, short of the largest int, gives an empty slice and so 0.
std::int32_t CodePointAt(const std::string& s, int offset) {
  const std::string ch = Slice(s, offset, offset + 1);
  if (ch.empty()) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(ch.data());
  if (p[0] < 0x80) return p[0];
  // The sequence length comes from the lead byte, but a longer form is chosen only if that many
  // bytes are present.
  const int len = ch.size() >= 4 && p[0] >= 0xF0 ? 4 : ch.size() >= 3 && p[0] >= 0xE0 ? 3 : 2;
  // The mask strips the length marker from the lead byte, and each further byte adds six bits. For
  // é (C3 A9), len is 2, C3 & 1F is 3, and (3 << 6) | 29 hex gives E9 hex.
  std::int32_t v = p[0] & (0x7F >> len);
  for (int i = 1; i < len && i < static_cast<int>(ch.size()); ++i) v = (v << 6) | (p[i] & 0x3F);
  return v;
}

// "Alt+D" as AT-SPI writes key bindings: "<Alt>d".
std::string KeyBinding(const std::string& accel) {
  // An accelerator that does not begin with "Alt+" is passed on unchanged.
  if (accel.rfind("Alt+", 0) != 0) return accel;
  std::string key = accel.substr(4);
  // Just a single capital letter is lowered; a longer key name keeps its case, so "Alt+F4" becomes
  // "<Alt>F4".
  if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z') key[0] = static_cast<char>(key[0] - 'A' + 'a');
  return "<Alt>" + key;
}

// Writes left, top, width and height as four bare integers. The caller decides whether they sit in
// a struct, as in GetExtents, or stand alone in the reply, as in the text extents.
void Rect4(Writer& w, const gfx::Rect& r) {
  w.Int(r.left);
  w.Int(r.top);
  w.Int(r.right - r.left);
  w.Int(r.bottom - r.top);
}

}  // namespace

std::string AtspiAdaptor::PathOf(NodeId id) const {
  if (id == kApplication) return kRoot;
  return kPrefix + std::to_string(id);
}

// Turns a request's path back into an id, with 0 for whatever is not a path of this tree. Handle
// answers 0 with the unknown-object error.
NodeId AtspiAdaptor::IdOfPath(const char* path) const {
  if (!path) return 0;
  if (std::strcmp(path, kRoot) == 0) return kApplication;
  const std::size_t n = std::strlen(kPrefix);
  if (std::strncmp(path, kPrefix, n) != 0) return 0;
  const char* digits = path + n;
  const std::size_t len = std::strlen(digits);
  // Checking the digits first keeps out signs, spaces and trailing text that strtoull would
  // accept. Nineteen digits are at most 9999999999999999999, which is below 2^64, so the
  // conversion cannot overflow.
  if (len == 0 || len > 19 || !std::all_of(digits, digits + len, [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  const NodeId id = std::strtoull(digits, nullptr, 10);
  // The application's own number is refused in this form, because the application is exported
  // under kRoot.
  return id > kApplication ? id : 0;
}

// Id 0 means "no such node" and is written as the null path, so a reply always carries a
// well-formed reference.
void AtspiAdaptor::AppendRef(Writer& w, NodeId id) { w.Ref(unique_, id ? PathOf(id) : std::string(kNull)); }

// This list is more than an answer to GetInterfaces: Handle and Properties refuse requests for
// interfaces that are not in it. The handlers rely on that, for example when TextIface
// dereferences d.text without a test.
std::vector<std::string> AtspiAdaptor::Interfaces(NodeId id, const Description& d) {
  std::vector<std::string> out{kAccessible};
  // The application node has no Component interface, so Component and Extents are not reached for
  // it.
  if (id == kApplication) {
    out.push_back(kApplicationIface);
    return out;
  }
  out.push_back(kComponent);
  if (!d.actions.empty()) out.push_back(kAction);
  if (d.value) out.push_back(kValue);
  if (d.text) out.push_back(kText);
  // EditableText needs a way to set the text, so read-only text such as a label offers just Text.
  if (d.text && d.text->setText) out.push_back(kEditableText);
  // Selection goes by role, not by what the description holds. A new container role whose children
  // can be selected has to be added here before its requests get through.
  if (d.role == Role::List || d.role == Role::PageTabList || d.role == Role::Tree || d.role == Role::Table)
    out.push_back(kSelection);
  return out;
}

// Bounds are kept in screen coordinates; the other coordinate types subtract the top left corner
// of a base node. A control at left 130 in a window at left 100 gets left 30. With no base, or
// with the application as the base, the screen rectangle is returned as it is.
gfx::Rect AtspiAdaptor::Extents(NodeId id, const Description& d, std::uint32_t coordType) {
  gfx::Rect r = d.bounds;
  NodeId base = 0;
  if (coordType == kCoordParent) {
    base = host_->Parent(id);
  } else if (coordType == kCoordWindow) {
    // The top-level window: the node whose parent is the application.
    base = id;
    // Climbs until the next parent is the application or missing. A top-level window stops at once
    // and is its own base, so its window coordinates start at 0, 0. The counter ends the walk even
    // if the parent links should form a loop.
    for (int guard = 0; guard < 4096; ++guard) {
      const NodeId p = host_->Parent(base);
      if (p == kApplication || p == 0) break;
      base = p;
    }
  }
  Description b;
  if (base && base != kApplication && host_->Describe(base, b)) {
    const int dx = b.bounds.left, dy = b.bounds.top;
    r = gfx::Rect{r.left - dx, r.top - dy, r.right - dx, r.bottom - dy};
  }
  return r;
}

// ---- Dispatch ----------------------------------------------------------------------------
DBusHandlerResult AtspiAdaptor::Handle(DBusMessage* m) {
  // Signals, replies and errors are left to other handlers on the connection; from here on a call
  // is answered, unless memory for the reply runs out or the call names no member.
  if (dbus_message_get_type(m) != DBUS_MESSAGE_TYPE_METHOD_CALL) return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
  const char* iface = dbus_message_get_interface(m);
  const char* member = dbus_message_get_member(m);
  if (!member) return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
  const NodeId id = IdOfPath(dbus_message_get_path(m));
  DBusMessage* reply = dbus_message_new_method_return(m);
  if (!reply) return DBUS_HANDLER_RESULT_NEED_MEMORY;
  Error e = nullptr;
  Description d;
  // The description is taken afresh for each request and handed to the handlers, so they all work
  // from one snapshot. Id 0 is tested first and never reaches the host.
  if (!id || !host_->Describe(id, d)) {
    e = DBUS_ERROR_UNKNOWN_OBJECT;
  } else {
    // The writer lives in this block so that it is gone before the reply is sent or dropped below.
    Writer w(reply);
    const std::vector<std::string> ifs = Interfaces(id, d);
    const bool known = iface && std::find(ifs.begin(), ifs.end(), iface) != ifs.end();
    // Properties and Introspectable are tested before known, because Interfaces does not list them
    // and they would otherwise be turned away. Properties checks the interface named in its
    // arguments itself.
    if (Is(iface, DBUS_INTERFACE_PROPERTIES))
      e = Properties(m, member, id, d, w);
    else if (Is(iface, DBUS_INTERFACE_INTROSPECTABLE) && Is(member, "Introspect"))
      w.Str("<node/>");
    else if (!known)
      e = DBUS_ERROR_UNKNOWN_METHOD;
    else if (Is(iface, kAccessible))
      e = Accessible(m, member, id, d, w);
    else if (Is(iface, kApplicationIface))
      e = Application(m, member, w);
    else if (Is(iface, kComponent))
      e = Component(m, member, id, d, w);
    else if (Is(iface, kAction))
      e = Action(m, member, id, d, w);
    else if (Is(iface, kValue))
      e = ValueIface(m, member, id, d, w);
    else if (Is(iface, kText))
      e = TextIface(m, member, id, d, w);
    else if (Is(iface, kSelection))
      e = Selection(m, member, id, d, w);
    else if (Is(iface, kEditableText))
      e = EditableText(m, member, id, d, w);
    else
      e = DBUS_ERROR_UNKNOWN_METHOD;
  }
  // A handler may have written part of its answer before failing, so the reply is thrown away and
  // a new error message built in its place.
  if (e) {
    dbus_message_unref(reply);
    reply = dbus_message_new_error(m, e, Is(e, DBUS_ERROR_UNKNOWN_OBJECT) ? "no such accessible object (it may be gone)"
                                                                         : "the request does not apply here");
  }
  // A caller that wants no reply still has its request carried out; only the sending is skipped.
  // The connection takes its own reference when it queues the message, so ours is dropped in
  // either case.
  if (reply && !dbus_message_get_no_reply(m)) dbus_connection_send(bus_, reply, nullptr);
  if (reply) dbus_message_unref(reply);
  return DBUS_HANDLER_RESULT_HANDLED;
}

// ---- Accessible ---------------------------------------------------------------------------
AtspiAdaptor::Error AtspiAdaptor::Accessible(DBusMessage* m, const char* member, NodeId id, const Description& d,
                                             Writer& w) {
  if (Is(member, "GetChildAtIndex")) {
    std::int32_t i = 0;
    if (!ArgInt(m, i)) return DBUS_ERROR_INVALID_ARGS;
    const std::vector<NodeId> kids = host_->Children(id);
    // The sign is tested before the cast, since a negative index would become a huge unsigned
    // number.
    if (i < 0 || static_cast<std::size_t>(i) >= kids.size()) return DBUS_ERROR_INVALID_ARGS;
    AppendRef(w, kids[static_cast<std::size_t>(i)]);
  } else if (Is(member, "GetChildren")) {
    Writer a(w, DBUS_TYPE_ARRAY, "(so)");
    for (NodeId k : host_->Children(id)) AppendRef(a, k);
  } else if (Is(member, "GetIndexInParent")) {
    // The application's parent is the desktop, outside this tree, so no index can be given for it.
    w.Int(id == kApplication ? -1 : host_->Index(id));
  } else if (Is(member, "GetRelationSet")) {
    Writer a(w, DBUS_TYPE_ARRAY, "(ua(so))");
    // Labels are described by control, not by node, so NodeOf translates each target. A missing
    // relation is left out of the set entirely, and each one present has a single target.
    for (auto [type, target] : {std::pair{kRelationLabelledBy, d.labelledBy}, std::pair{kRelationLabelFor, d.labelFor}}) {
      if (!target) continue;
      Writer r(a, DBUS_TYPE_STRUCT, nullptr);
      r.UInt(type);
      Writer targets(r, DBUS_TYPE_ARRAY, "(so)");
      AppendRef(targets, host_->NodeOf(target));
    }
  } else if (Is(member, "GetRole")) {
    w.UInt(RoleNumber(d.role));
  } else if (Is(member, "GetRoleName") || Is(member, "GetLocalizedRoleName")) {
    w.Str(RoleName(d.role));
  } else if (Is(member, "GetState")) {
    // The state set is 64 bits sent as two 32-bit words, the low word first. State number 35 sets
    // bit 3 of bits[1]. StateNumber has to stay below 64, or the index leaves the array.
    std::uint32_t bits[2] = {0, 0};
    for (unsigned i = 0; i < static_cast<unsigned>(State::Count_); ++i)
      if (d.states.Has(static_cast<State>(i))) {
        const std::uint32_t n = StateNumber(static_cast<State>(i));
        bits[n / 32] |= 1u << (n % 32);
      }
    // Both words are written even when they are zero, as clients expect exactly two.
    Writer a(w, DBUS_TYPE_ARRAY, "u");
    a.UInt(bits[0]);
    a.UInt(bits[1]);
  } else if (Is(member, "GetAttributes")) {
    Writer a(w, DBUS_TYPE_ARRAY, "{ss}");
    Writer e(a, DBUS_TYPE_DICT_ENTRY, nullptr);
    e.Str("toolkit");
    e.Str("outbox");
  } else if (Is(member, "GetApplication")) {
    AppendRef(w, kApplication);
  } else if (Is(member, "GetInterfaces")) {
    Writer a(w, DBUS_TYPE_ARRAY, "s");
    for (const std::string& s : Interfaces(id, d)) a.Str(s);
  } else {
    return DBUS_ERROR_UNKNOWN_METHOD;
  }
  return nullptr;
}

AtspiAdaptor::Error AtspiAdaptor::Application(DBusMessage*, const char* member, Writer& w) {
  if (Is(member, "GetLocale")) {
    w.Str("");
    return nullptr;
  }
  return DBUS_ERROR_UNKNOWN_METHOD;  // GetApplicationBusAddress: no direct connections
}

// ---- Component ----------------------------------------------------------------------------
AtspiAdaptor::Error AtspiAdaptor::Component(DBusMessage* m, const char* member, NodeId id, const Description& d,
                                            Writer& w) {
  std::uint32_t type = kCoordScreen;
  std::int32_t x = 0, y = 0;
  if (Is(member, "GetExtents") || Is(member, "GetPosition")) {
    if (!dbus_message_get_args(m, nullptr, DBUS_TYPE_UINT32, &type, DBUS_TYPE_INVALID)) return DBUS_ERROR_INVALID_ARGS;
    const gfx::Rect r = Extents(id, d, type);
    if (Is(member, "GetPosition")) {
      w.Int(r.left);
      w.Int(r.top);
    } else {
      Writer s(w, DBUS_TYPE_STRUCT, nullptr);
      Rect4(s, r);
    }
  } else if (Is(member, "GetSize")) {
    w.Int(d.bounds.right - d.bounds.left);
    w.Int(d.bounds.bottom - d.bounds.top);
  } else if (Is(member, "Contains") || Is(member, "GetAccessibleAtPoint")) {
    if (!dbus_message_get_args(m, nullptr, DBUS_TYPE_INT32, &x, DBUS_TYPE_INT32, &y, DBUS_TYPE_UINT32, &type,
                               DBUS_TYPE_INVALID))
      return DBUS_ERROR_INVALID_ARGS;
    // The point on the screen: what the coordinates are relative to, added back.
    const gfx::Rect own = Extents(id, d, type);
    // The difference between the screen bounds and the same bounds in the caller's coordinates is
    // the origin of those coordinates. With the window at 100 and the node at 130, own.left is 30,
    // the origin is 100, and x = 35 becomes 135. The sum is 64-bit because x can be any 32-bit
    // value.
    const long long sx = static_cast<long long>(x) + (d.bounds.left - own.left);
    const long long sy = static_cast<long long>(y) + (d.bounds.top - own.top);
    // The right and bottom edges are outside, so adjoining nodes do not both claim a point. Being
    // inside also means sx and sy fit an int, which the casts for AtPoint depend on.
    const bool inside = sx >= d.bounds.left && sy >= d.bounds.top && sx < d.bounds.right && sy < d.bounds.bottom;
    if (Is(member, "Contains"))
      w.Bool(inside);
    else
      AppendRef(w, inside ? host_->AtPoint(id, static_cast<int>(sx), static_cast<int>(sy)) : 0);
  } else if (Is(member, "GetLayer")) {
    w.UInt(d.role == Role::Frame || d.role == Role::Dialog ? kLayerWindow : kLayerWidget);
  } else if (Is(member, "GetMDIZOrder")) {
    w.Short(-1);
  } else if (Is(member, "GrabFocus")) {
    w.Bool(host_->GrabFocus(id));
  } else if (Is(member, "GetAlpha")) {
    w.Double(1.0);
  } else if (Is(member, "SetExtents") || Is(member, "SetPosition") || Is(member, "SetSize") ||
             Is(member, "ScrollTo") || Is(member, "ScrollToPoint")) {
    // These are known requests that are not carried out, so they get a plain false and not an
    // unknown-method error.
    w.Bool(false);
  } else {
    return DBUS_ERROR_UNKNOWN_METHOD;
  }
  return nullptr;
}

// ---- Action -------------------------------------------------------------------------------
AtspiAdaptor::Error AtspiAdaptor::Action(DBusMessage* m, const char* member, NodeId id, const Description& d,
                                         Writer& w) {
  if (Is(member, "GetActions")) {
    Writer a(w, DBUS_TYPE_ARRAY, "(sss)");
    for (std::size_t i = 0; i < d.actions.size(); ++i) {
      Writer s(a, DBUS_TYPE_STRUCT, nullptr);
      s.Str(d.actions[i].name);
      s.Str(d.actions[i].description);
      // A description has one accelerator for the whole node, and it is reported for the first
      // action alone; the others get an empty binding.
      s.Str(i == 0 ? KeyBinding(d.accelerator) : std::string());
    }
    return nullptr;
  }
  // Every request from here on names an action by index, so the index is read and checked once for
  // all of them.
  std::int32_t i = 0;
  if (!ArgInt(m, i)) return DBUS_ERROR_INVALID_ARGS;
  if (i < 0 || static_cast<std::size_t>(i) >= d.actions.size()) return DBUS_ERROR_INVALID_ARGS;
  const access::Action& a = d.actions[static_cast<std::size_t>(i)];
  if (Is(member, "GetName") || Is(member, "GetLocalizedName"))
    w.Str(a.name);
  else if (Is(member, "GetDescription"))
    w.Str(a.description);
  else if (Is(member, "GetKeyBinding"))
    w.Str(i == 0 ? KeyBinding(d.accelerator) : std::string());
  else if (Is(member, "DoAction"))
    w.Bool(host_->RunAction(id, i));
  else
    return DBUS_ERROR_UNKNOWN_METHOD;
  return nullptr;
}

// ---- Value --------------------------------------------------------------------------------
AtspiAdaptor::Error AtspiAdaptor::ValueIface(DBusMessage* m, const char* member, NodeId id, const Description&,
                                             Writer& w) {
  if (!Is(member, "SetCurrentValue")) return DBUS_ERROR_UNKNOWN_METHOD;
  double v = 0;
  if (!dbus_message_get_args(m, nullptr, DBUS_TYPE_DOUBLE, &v, DBUS_TYPE_INVALID)) return DBUS_ERROR_INVALID_ARGS;
  w.Bool(host_->SetValue(id, v));
  return nullptr;
}

// ---- Text ---------------------------------------------------------------------------------
AtspiAdaptor::Error AtspiAdaptor::TextIface(DBusMessage* m, const char* member, NodeId id, const Description& d,
                                            Writer& w) {
  // The dereference holds because Handle comes here only when Interfaces listed Text, which
  // requires d.text.
  const access::Text& t = *d.text;
  const int count = static_cast<int>(CharStarts(t.text).size());
  std::int32_t a = 0, b = 0;
  std::uint32_t kind = 0;
  if (Is(member, "GetText")) {
    if (!dbus_message_get_args(m, nullptr, DBUS_TYPE_INT32, &a, DBUS_TYPE_INT32, &b, DBUS_TYPE_INVALID))
      return DBUS_ERROR_INVALID_ARGS;
    w.Str(Slice(t.text, a, b));
  } else if (Is(member, "GetCharacterAtOffset")) {
    if (!ArgInt(m, a)) return DBUS_ERROR_INVALID_ARGS;
    w.Int(CodePointAt(t.text, a));
  } else if (Is(member, "GetNSelections")) {
    // A text has at most one selection, and equal ends mean there is none.
    w.Int(t.selStart != t.selEnd ? 1 : 0);
  } else if (Is(member, "GetSelection")) {
    if (!ArgInt(m, a)) return DBUS_ERROR_INVALID_ARGS;
    // Only selection number 0 can exist; for other numbers, or with nothing selected, both ends
    // are reported as 0.
    const bool has = a == 0 && t.selStart != t.selEnd;
    w.Int(has ? t.selStart : 0);
    w.Int(has ? t.selEnd : 0);
  } else if (Is(member, "GetCharacterExtents") || Is(member, "GetRangeExtents")) {
    std::uint32_t type = kCoordScreen;
    const bool range = Is(member, "GetRangeExtents");
    if (range ? !dbus_message_get_args(m, nullptr, DBUS_TYPE_INT32, &a, DBUS_TYPE_INT32, &b, DBUS_TYPE_UINT32, &type,
                                       DBUS_TYPE_INVALID)
              : !dbus_message_get_args(m, nullptr, DBUS_TYPE_INT32, &a, DBUS_TYPE_UINT32, &type, DBUS_TYPE_INVALID))
      return DBUS_ERROR_INVALID_ARGS;
    // Without a character's own rectangle, the text's bounds stand for each of its characters.
    gfx::Rect r = Extents(id, d, type);
    // A character's rectangle comes in screen coordinates and is moved by the same shift that
    // Extents gave the whole text. If the text went from left 130 to 30, a character at 142 is
    // reported at 42. Ranges keep the whole bounds.
    if (!range && t.characterBounds && a >= 0 && a < count) {
      const gfx::Rect c = t.characterBounds(a);
      r = gfx::Rect{c.left + (r.left - d.bounds.left), c.top + (r.top - d.bounds.top),
                    c.right + (r.left - d.bounds.left), c.bottom + (r.top - d.bounds.top)};
    }
    Rect4(w, r);
  } else if (Is(member, "GetStringAtOffset") || Is(member, "GetTextAtOffset") ||
             Is(member, "GetTextBeforeOffset") || Is(member, "GetTextAfterOffset")) {
    if (!dbus_message_get_args(m, nullptr, DBUS_TYPE_INT32, &a, DBUS_TYPE_UINT32, &kind, DBUS_TYPE_INVALID))
      return DBUS_ERROR_INVALID_ARGS;
    // The text counts as a single line, so any unit other than a character yields all of it.
    int start = 0, end = count;
    if (Is(member, "GetTextBeforeOffset") || Is(member, "GetTextAfterOffset")) {
      start = end = 0;  // one line of text: nothing before or after it
    } else if (kind == 0) {  // a character
      // With 5 characters, offset 2 gives 2 to 3, while offset 9 is clamped to 5 and gives the
      // empty range 5 to 5.
      start = std::clamp(a, 0, count);
      end = std::min(start + 1, count);
    }
    w.Str(Slice(t.text, start, end));
    w.Int(start);
    w.Int(end);
  } else if (Is(member, "SetCaretOffset") || Is(member, "SetSelection") || Is(member, "AddSelection") ||
             Is(member, "RemoveSelection")) {
    w.Bool(false);
  } else if (Is(member, "GetOffsetAtPoint")) {
    w.Int(-1);
  } else if (Is(member, "GetDefaultAttributes")) {
    // The array is opened and closed with nothing in it, since the reply must carry its type even
    // when empty.
    Writer attrs(w, DBUS_TYPE_ARRAY, "{ss}");
  } else if (Is(member, "GetAttributes") || Is(member, "GetAttributeRun")) {
    { Writer attrs(w, DBUS_TYPE_ARRAY, "{ss}"); }
    // The array's writer ends with its inner block, because libdbus does not allow appending to a
    // message while a container in it is still open. The run then covers the whole text.
    w.Int(0);
    w.Int(count);
  } else {
    return DBUS_ERROR_UNKNOWN_METHOD;
  }
  return nullptr;
}

// ---- EditableText -------------------------------------------------------------------------
// Each edit becomes the whole new text, set from the loop; there is no clipboard here yet.
AtspiAdaptor::Error AtspiAdaptor::EditableText(DBusMessage* m, const char* member, NodeId id, const Description& d,
                                               Writer& w) {
  const std::string& now = d.text->text;
  const char* s = nullptr;
  std::int32_t a = 0, b = 0;
  std::string next;
  if (Is(member, "SetTextContents")) {
    if (!dbus_message_get_args(m, nullptr, DBUS_TYPE_STRING, &s, DBUS_TYPE_INVALID)) return DBUS_ERROR_INVALID_ARGS;
    next = s;
  } else if (Is(member, "InsertText")) {
    std::int32_t length = 0;
    if (!dbus_message_get_args(m, nullptr, DBUS_TYPE_INT32, &a, DBUS_TYPE_STRING, &s, DBUS_TYPE_INT32, &length,
                               DBUS_TYPE_INVALID))
      return DBUS_ERROR_INVALID_ARGS;
    // The length counts characters, not bytes: "héllo" with length 2 inserts "hé". A negative
    // length, or one beyond the end, takes the whole string.
    const std::string piece = length >= 0 ? Slice(s, 0, length) : std::string(s);
    // Inserting "XY" at 2 in "abcd" joins "ab", "XY" and "cd". A position past the end appends.
    next = Slice(now, 0, a) + piece + Slice(now, std::max(a, 0), -1);
  } else if (Is(member, "DeleteText") || Is(member, "CutText")) {
    if (!dbus_message_get_args(m, nullptr, DBUS_TYPE_INT32, &a, DBUS_TYPE_INT32, &b, DBUS_TYPE_INVALID))
      return DBUS_ERROR_INVALID_ARGS;
    if (Is(member, "CutText")) {
      w.Bool(false);
      return nullptr;
    }
    // Deleting 1 to 4 from "abcdef" joins "a" and "ef". Taking the larger of a and b keeps a
    // reversed range from repeating characters: with b below a, the text stays as it was.
    next = Slice(now, 0, a) + Slice(now, std::max(a, b), -1);
  } else if (Is(member, "CopyText") || Is(member, "PasteText")) {
    w.Bool(false);
    return nullptr;
  } else {
    return DBUS_ERROR_UNKNOWN_METHOD;
  }
  w.Bool(host_->SetText(id, next));
  return nullptr;
}

// ---- Selection ----------------------------------------------------------------------------
AtspiAdaptor::Error AtspiAdaptor::Selection(DBusMessage* m, const char* member, NodeId id, const Description&,
                                            Writer& w) {
  // Two views of the children are built: selected answers "the n-th selected child", isSelected
  // answers by position among all children. If only the third of three is selected,
  // GetSelectedChild takes 0 and IsChildSelected takes 2.
  const std::vector<NodeId> kids = host_->Children(id);
  std::vector<NodeId> selected;
  std::vector<bool> isSelected;
  for (NodeId k : kids) {
    Description kd;
    // A child that cannot be described counts as not selected but still gets its entry, which
    // keeps isSelected in step with kids.
    const bool s = host_->Describe(k, kd) && kd.states.Has(State::Selected);
    isSelected.push_back(s);
    if (s) selected.push_back(k);
  }
  // These two carry no argument, so they must be answered before the index is read.
  if (Is(member, "SelectAll") || Is(member, "ClearSelection")) {
    w.Bool(false);  // one page is always current
    return nullptr;
  }
  std::int32_t i = 0;
  if (!ArgInt(m, i)) return DBUS_ERROR_INVALID_ARGS;
  if (Is(member, "GetSelectedChild")) {
    if (i < 0 || static_cast<std::size_t>(i) >= selected.size()) return DBUS_ERROR_INVALID_ARGS;
    AppendRef(w, selected[static_cast<std::size_t>(i)]);
  } else if (Is(member, "SelectChild")) {
    // The index is passed on as it came, without a range check here, and the host's result becomes
    // the answer.
    w.Bool(host_->SelectChild(id, i));
  } else if (Is(member, "IsChildSelected")) {
    w.Bool(i >= 0 && static_cast<std::size_t>(i) < kids.size() && isSelected[static_cast<std::size_t>(i)]);
  } else if (Is(member, "DeselectSelectedChild") || Is(member, "DeselectChild")) {
    w.Bool(false);
  } else {
    return DBUS_ERROR_UNKNOWN_METHOD;
  }
  return nullptr;
}

// ---- Properties ---------------------------------------------------------------------------
namespace {
// GetAll walks this table, while Get asks Property directly. A new property therefore needs an
// entry here and a branch in Property, or GetAll will leave it out.
const std::vector<std::pair<const char*, std::vector<const char*>>>& PropertyNames() {
  static const std::vector<std::pair<const char*, std::vector<const char*>>> names = {
      {kAccessible, {"Name", "Description", "Parent", "ChildCount", "Locale", "AccessibleId", "HelpText"}},
      {kApplicationIface, {"ToolkitName", "Version", "AtspiVersion", "Id"}},
      {kAction, {"NActions"}},
      {kValue, {"MinimumValue", "MaximumValue", "MinimumIncrement", "CurrentValue", "Text"}},
      {kText, {"CharacterCount", "CaretOffset"}},
      {kSelection, {"NSelectedChildren"}},
      {kComponent, {}}};
  return names;
}
}  // namespace

// Writes one property as a variant and returns true, or returns false having written nothing. Both
// callers need that: Get turns false into an error, and AllProperties puts a substitute value in
// the same place.
bool AtspiAdaptor::Property(const std::string& iface, const std::string& name, NodeId id, const Description& d,
                            Writer& w) {
  auto str = [&](const std::string& s) { Writer v(w, DBUS_TYPE_VARIANT, "s"); v.Str(s); };
  auto num = [&](std::int32_t n) { Writer v(w, DBUS_TYPE_VARIANT, "i"); v.Int(n); };
  auto dbl = [&](double n) { Writer v(w, DBUS_TYPE_VARIANT, "d"); v.Double(n); };
  if (iface == kAccessible) {
    if (name == "Name") str(d.name);
    else if (name == "Description") str(d.description);
    else if (name == "HelpText") str("");
    else if (name == "Locale") str("");
    else if (name == "AccessibleId") str(d.id);
    else if (name == "ChildCount") num(static_cast<std::int32_t>(host_->Children(id).size()));
    else if (name == "Parent") {
      // The application's parent lives on another bus name, so the reference is written with the
      // desktop's name and path instead of through AppendRef, which always uses our own name.
      Writer v(w, DBUS_TYPE_VARIANT, "(so)");
      if (id == kApplication)
        v.Ref(desktopBus_, desktopPath_);
      else
        AppendRef(v, host_->Parent(id));
    } else return false;
  } else if (iface == kApplicationIface) {
    if (name == "ToolkitName") str("outbox");
    else if (name == "Version" ) str("1");
    else if (name == "AtspiVersion") str("2.1");
    else if (name == "Id") num(appId_);
    else return false;
  } else if (iface == kAction && name == "NActions") {
    num(static_cast<std::int32_t>(d.actions.size()));
  } else if (iface == kValue && d.value) {
    if (name == "MinimumValue") dbl(d.value->minimum);
    else if (name == "MaximumValue") dbl(d.value->maximum);
    else if (name == "MinimumIncrement") dbl(d.value->step);
    else if (name == "CurrentValue") dbl(d.value->current);
    else if (name == "Text") str("");
    else return false;
  } else if (iface == kText && d.text) {
    if (name == "CharacterCount") num(static_cast<std::int32_t>(CharStarts(d.text->text).size()));
    else if (name == "CaretOffset") num(d.text->caret);
    else return false;
  } else if (iface == kSelection && name == "NSelectedChildren") {
    std::int32_t n = 0;
    for (NodeId k : host_->Children(id)) {
      Description kd;
      // Describe has to run first, as it fills kd; the boolean then adds 1 or 0.
      n += host_->Describe(k, kd) && kd.states.Has(State::Selected);
    }
    num(n);
  } else {
    return false;
  }
  return true;
}

void AtspiAdaptor::AllProperties(const std::string& iface, NodeId id, const Description& d, Writer& dict) {
  for (const auto& [name, props] : PropertyNames()) {
    if (iface != name) continue;
    for (const char* p : props) {
      Writer e(dict, DBUS_TYPE_DICT_ENTRY, nullptr);
      e.Str(p);
      // A dictionary entry must have a value after its key, so a listed name that Property does
      // not answer gets an empty string.
      if (!Property(iface, p, id, d, e)) {
        Writer v(e, DBUS_TYPE_VARIANT, "s");
        v.Str("");
      }
    }
  }
}

AtspiAdaptor::Error AtspiAdaptor::Properties(DBusMessage* m, const char* member, NodeId id, const Description& d,
                                             Writer& w) {
  const char* iface = nullptr;
  const char* name = nullptr;
  const std::vector<std::string> ifs = Interfaces(id, d);
  auto supported = [&](const char* i) { return i && std::find(ifs.begin(), ifs.end(), i) != ifs.end(); };
  if (Is(member, "Get")) {
    if (!dbus_message_get_args(m, nullptr, DBUS_TYPE_STRING, &iface, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID))
      return DBUS_ERROR_INVALID_ARGS;
    if (!supported(iface) || !Property(iface, name, id, d, w)) return DBUS_ERROR_UNKNOWN_PROPERTY;
  } else if (Is(member, "GetAll")) {
    if (!dbus_message_get_args(m, nullptr, DBUS_TYPE_STRING, &iface, DBUS_TYPE_INVALID)) return DBUS_ERROR_INVALID_ARGS;
    // The dictionary is opened before the interface is checked, so GetAll on an unsupported
    // interface returns an empty one, whereas Get returns an error.
    Writer dict(w, DBUS_TYPE_ARRAY, "{sv}");
    if (supported(iface)) AllProperties(iface, id, d, dict);
  } else if (Is(member, "Set")) {
    // Set is read by iterator because dbus_message_get_args cannot extract a variant. Each
    // argument's type is checked before it is read, as get_basic copies whatever is there into the
    // variable it is given.
    DBusMessageIter it, v;
    if (!dbus_message_iter_init(m, &it) || dbus_message_iter_get_arg_type(&it) != DBUS_TYPE_STRING)
      return DBUS_ERROR_INVALID_ARGS;
    dbus_message_iter_get_basic(&it, &iface);
    if (!dbus_message_iter_next(&it) || dbus_message_iter_get_arg_type(&it) != DBUS_TYPE_STRING)
      return DBUS_ERROR_INVALID_ARGS;
    dbus_message_iter_get_basic(&it, &name);
    if (!dbus_message_iter_next(&it) || dbus_message_iter_get_arg_type(&it) != DBUS_TYPE_VARIANT)
      return DBUS_ERROR_INVALID_ARGS;
    dbus_message_iter_recurse(&it, &v);
    if (!supported(iface)) return DBUS_ERROR_UNKNOWN_PROPERTY;
    const int type = dbus_message_iter_get_arg_type(&v);
    if (Is(iface, kValue) && Is(name, "CurrentValue")) {
      double x = 0;
      // A whole number sent as an integer is accepted too and widened to a double; other types are
      // invalid arguments.
      if (type == DBUS_TYPE_DOUBLE) {
        dbus_message_iter_get_basic(&v, &x);
      } else if (type == DBUS_TYPE_INT32) {
        std::int32_t n = 0;
        dbus_message_iter_get_basic(&v, &n);
        x = n;
      } else {
        return DBUS_ERROR_INVALID_ARGS;
      }
      // Set has no result of its own to return, so a value the host refuses is reported as an
      // error.
      if (!host_->SetValue(id, x)) return DBUS_ERROR_INVALID_ARGS;
    } else if (Is(iface, kApplicationIface) && Is(name, "Id") && type == DBUS_TYPE_INT32) {
      // The number is stored directly in appId_, and a later Get of Id reports it.
      dbus_message_iter_get_basic(&v, &appId_);
    } else {
      return DBUS_ERROR_PROPERTY_READ_ONLY;
    }
  } else {
    return DBUS_ERROR_UNKNOWN_METHOD;
  }
  return nullptr;
}

}  // namespace vcl::access::atspi
