// The desktop portal module: asks the file chooser on the session bus and waits for its
// Response on the request object, subscribed before the call so no answer is missed.
#include <unistd.h>

#include <atomic>
#include <chrono>

#include "vcl/dialogs/portal/messages.h"

namespace vcl::portal {

namespace {

// Runs one file chooser request over a private session bus connection, blocking until it is
// answered, fails or times out. Choose subscribes to the expected request path, sends the call,
// then polls for the Response on that path while also watching for the portal leaving the bus. It
// returns 1 when the user answered, with an empty file list for a cancel, and 0 with a reason when
// no usable answer came. The exported function at the end is its C entry point.
constexpr int kCallTimeoutMs = 5000;               // the portal must take the call this soon
constexpr auto kAnswerLimit = std::chrono::hours(12);  // a chooser left open longer is given up

// A private connection must be closed before its last reference is dropped. The destructor does
// both on every return from Choose.
struct Bus {
  DBusConnection* c = nullptr;
  ~Bus() {
    if (c) {
      dbus_connection_close(c);
      dbus_connection_unref(c);
    }
  }
};

struct Error {
  DBusError e;
  Error() { dbus_error_init(&e); }
  ~Error() { dbus_error_free(&e); }
  bool set() const { return dbus_error_is_set(&e); }
  std::string text() const { return std::string(e.name ? e.name : "") + ": " + (e.message ? e.message : ""); }
};

// The process id and a counter keep tokens distinct: process 1234 makes outbox1234_1, then
// outbox1234_2.
std::string Token() {
  static std::atomic<unsigned> n{0};
  return "outbox" + std::to_string(getpid()) + "_" + std::to_string(++n);
}

// Passing an error makes libdbus wait for the bus's reply, so the rule is in force when this
// returns true.
bool Watch(DBusConnection* c, const std::string& path, std::string& why) {
  Error err;
  dbus_bus_add_match(c, ("type='signal',interface='" + std::string(kRequest) + "',member='Response',path='" + path + "'").c_str(),
                     &err.e);
  if (err.set()) why = err.text();
  return !err.set();
}

int Choose(const backend::FileChooserRequest& rq, backend::FileChooserAnswer& an, std::string& why) {
  Bus bus;
  {
    Error err;
    bus.c = dbus_bus_get_private(DBUS_BUS_SESSION, &err.e);
    if (!bus.c) {
      why = "no session bus (" + err.text() + ")";
      return 0;
    }
  }
  // Without this, libdbus would end the whole process when the session bus disconnects.
  dbus_connection_set_exit_on_disconnect(bus.c, FALSE);
  const char* unique = dbus_bus_get_unique_name(bus.c);
  const std::string token = Token();
  std::string handle = RequestPath(unique ? unique : "", token);
  if (!Watch(bus.c, handle, why)) return 0;
  {
    Error err;
    dbus_bus_add_match(bus.c, ("type='signal',interface='org.freedesktop.DBus',member='NameOwnerChanged',arg0='" +
                               std::string(kPortalService) + "'").c_str(), &err.e);
  }
  DBusMessage* call = BuildChooserCall(rq, token);
  if (!call) {
    why = "out of memory";
    return 0;
  }
  Error err;
  // This reply carries only the request's handle; the user's choice comes later as a signal.
  // Signals arriving during the wait stay queued for the loop below.
  DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus.c, call, kCallTimeoutMs, &err.e);
  dbus_message_unref(call);
  if (!reply) {
    why = err.text();
    return 0;
  }
  const char* path = nullptr;
  const bool ok = dbus_message_get_args(reply, &err.e, DBUS_TYPE_OBJECT_PATH, &path, DBUS_TYPE_INVALID);
  // path points into the reply, so it is copied before the reply is released.
  const std::string given = ok && path ? path : "";
  dbus_message_unref(reply);
  if (!ok) {
    why = "the portal's reply has no request handle";
    return 0;
  }
  // An older portal names the request its own way: listen there too.
  if (given != handle) {
    if (!Watch(bus.c, given, why)) return 0;
    handle = given;
  }
  const auto until = std::chrono::steady_clock::now() + kAnswerLimit;
  while (std::chrono::steady_clock::now() < until) {
    // Waits at most 200 ms for traffic, so the time limit is checked even on a quiet bus.
    if (!dbus_connection_read_write(bus.c, 200)) {
      why = "the session bus went away";
      return 0;
    }
    while (DBusMessage* m = dbus_connection_pop_message(bus.c)) {
      if (dbus_message_is_signal(m, kRequest, "Response") && dbus_message_has_path(m, handle.c_str())) {
        const Outcome o = ReadResponse(m, rq, an, why);
        dbus_message_unref(m);
        if (o == Outcome::Failed) return 0;
        // ReadResponse returns on a cancel code before touching an, so old names are cleared here.
        if (o == Outcome::Cancelled) an.files.clear();
        return 1;
      }
      if (dbus_message_is_signal(m, "org.freedesktop.DBus", "NameOwnerChanged")) {
        const char *name = nullptr, *from = nullptr, *to = nullptr;
        Error e2;
        // An empty new owner means that nobody holds the portal's name any more, so no Response
        // can be expected.
        if (dbus_message_get_args(m, &e2.e, DBUS_TYPE_STRING, &name, DBUS_TYPE_STRING, &from, DBUS_TYPE_STRING, &to,
                                  DBUS_TYPE_INVALID) && to && !*to) {
          dbus_message_unref(m);
          why = "the portal left the bus";
          return 0;
        }
      }
      dbus_message_unref(m);
    }
  }
  why = "no answer from the portal";
  return 0;
}

}  // namespace

}  // namespace vcl::portal

// C linkage and default visibility keep the symbol findable by its plain name. rq and an must not
// be null; why may be.
extern "C" __attribute__((visibility("default"))) int outbox_portal_choose_v1(const vcl::backend::FileChooserRequest* rq,
                                                                              vcl::backend::FileChooserAnswer* an,
                                                                              std::string* why) {
  std::string reason;
  const int r = vcl::portal::Choose(*rq, *an, reason);
  if (why) *why = reason;
  return r;
}
