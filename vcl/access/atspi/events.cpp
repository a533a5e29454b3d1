// The events screen readers follow, made from the toolkit's changes.
#include "vcl/access/atspi/adaptor.h"

namespace vcl::access::atspi {

// Turns the changes found by Host::Poll into D-Bus signals. SendChanges picks the event for each
// change and Emit writes it: a detail string, two numbers, a variant with the value and an empty
// property list. The nested writers close their containers when their blocks end, so the message
// is complete before it is sent. Sending only queues it; Service flushes the connection
// afterwards.
void AtspiAdaptor::Emit(NodeId id, const char* iface, const char* member, const std::string& detail, int d1, int d2,
                        const char* signature, const std::function<void(Writer&)>& data) {
  DBusMessage* m = dbus_message_new_signal(PathOf(id).c_str(), iface, member);
  if (!m) return;
  {
    Writer w(m);
    w.Str(detail);
    w.Int(d1);
    w.Int(d2);
    {
      // The event's value: what changed (a name, a child, a number), 0 when nothing.
      Writer v(w, DBUS_TYPE_VARIANT, data ? signature : "i");
      if (data)
        data(v);
      else
        v.Int(0);
    }
    Writer props(w, DBUS_TYPE_ARRAY, "{sv}");
  }
  dbus_connection_send(bus_, m, nullptr);
  dbus_message_unref(m);
}

namespace {
constexpr const char* kObject = "org.a11y.atspi.Event.Object";
}  // namespace

void AtspiAdaptor::SendChanges() {
  for (const Change& c : host_->Poll()) {
    switch (c.kind) {
      case Change::Focus:
        Emit(c.node, "org.a11y.atspi.Event.Focus", "Focus", "", 0, 0, nullptr, {});
        break;
      case Change::StateChanged:
        Emit(c.node, kObject, "StateChanged", StateEventName(c.state), c.on ? 1 : 0, 0, nullptr, {});
        // Clients follow a selection on its container, so the parent reports it as well, whether
        // the item was selected or deselected.
        if (c.state == State::Selected) Emit(host_->Parent(c.node), kObject, "SelectionChanged", "", 0, 0, nullptr, {});
        if (c.state == State::Active && c.on) Emit(c.node, "org.a11y.atspi.Event.Window", "Activate", "", 0, 0, nullptr, {});
        break;
      case Change::NameChanged:
      case Change::DescriptionChanged: {
        Description d;
        // The change carries no text, so the current one is read here; a node that is gone by now
        // sends nothing.
        if (!host_->Describe(c.node, d)) break;
        const std::string text = c.kind == Change::NameChanged ? d.name : d.description;
        Emit(c.node, kObject, "PropertyChange",
             c.kind == Change::NameChanged ? "accessible-name" : "accessible-description", 0, 0, "s", [&](Writer& v) {
               v.Str(text);
             });
        break;
      }
      case Change::ChildAdded:
      case Change::ChildRemoved: {
        const NodeId child = c.child;
        Emit(c.node, kObject, "ChildrenChanged", c.kind == Change::ChildAdded ? "add" : "remove", c.index, 0,
             "(so)", [&](Writer& v) { AppendRef(v, child); });
        break;
      }
      case Change::TextChanged: {
        const auto count = [](const std::string& s) {
          int n = 0;
          // Counts characters, not bytes, by skipping UTF-8 continuation bytes (10xxxxxx). "é" is
          // C3 A9: C3 counts, A9 does not, which gives 1.
          for (unsigned char ch : s) n += (ch & 0xC0) != 0x80;
          return n;
        };
        const std::string oldText = c.oldText, newText = c.newText;
        // The whole text is replaced, not just the part that differs: "ab" to "abc" sends a delete
        // of 2 at 0, then an insert of 3 at 0. An empty side sends no event.
        if (!oldText.empty()) Emit(c.node, kObject, "TextChanged", "delete", 0, count(oldText), "s", [&](Writer& v) { v.Str(oldText); });
        if (!newText.empty()) Emit(c.node, kObject, "TextChanged", "insert", 0, count(newText), "s", [&](Writer& v) { v.Str(newText); });
        break;
      }
      case Change::CaretMoved:
        Emit(c.node, kObject, "TextCaretMoved", "", c.index, 0, nullptr, {});
        break;
      case Change::ValueChanged: {
        Description d;
        // Nothing is sent when the node is gone or no longer has a value.
        if (!host_->Describe(c.node, d) || !d.value) break;
        const double v = d.value->current;
        Emit(c.node, kObject, "PropertyChange", "accessible-value", 0, 0, "d", [&](Writer& w) { w.Double(v); });
        break;
      }
    }
  }
}

}  // namespace vcl::access::atspi
