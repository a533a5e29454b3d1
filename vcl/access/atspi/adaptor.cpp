// The AT-SPI adaptor's connection: finding the accessibility bus, registering with the
// registry, the socket watcher, and the events sent for the toolkit's changes.
#include "vcl/access/atspi/adaptor.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

namespace vcl::access::atspi {
namespace {

// Finds the accessibility bus, opens a private connection to it and keeps the program served on
// it. The entry at the end wraps the connection in an AtspiAdaptor, whose Start exports the
// objects, announces the application and starts the watcher thread. From then on two threads take
// turns: WatchSocket sleeps in poll, sets pending_ and wakes the loop; Service reads, dispatches,
// sends changes and clears pending_ so that the watcher may poll again. mutex_ guards pending_,
// stop_ and pollDue_, the flags both threads use.
constexpr const char* kRoot = "/org/a11y/atspi/accessible/root";
constexpr int kCallTimeoutMs = 2000;
// A flood of requests is answered in rounds of this many, the loop running between them.
constexpr int kDispatchRound = 256;
// Changes are looked for at most this often while requests keep coming.
constexpr auto kPollInterval = std::chrono::milliseconds(15);

// Drops one message reference at the end of the scope. Null is allowed, so the result of a failed
// call can be stored and tested.
struct MessageRef {
  DBusMessage* m;
  ~MessageRef() {
    if (m) dbus_message_unref(m);
  }
};

// A property of the session bus's accessibility launcher, or null with the reason.
DBusMessage* CallLauncher(DBusConnection* session, const char* iface, const char* member, std::string& why,
                          const char* arg1 = nullptr, const char* arg2 = nullptr) {
  DBusMessage* call = dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus", iface, member);
  if (!call) return nullptr;
  if (arg1) dbus_message_append_args(call, DBUS_TYPE_STRING, &arg1, DBUS_TYPE_STRING, &arg2, DBUS_TYPE_INVALID);
  DBusError err;
  dbus_error_init(&err);
  DBusMessage* reply = dbus_connection_send_with_reply_and_block(session, call, kCallTimeoutMs, &err);
  dbus_message_unref(call);
  if (!reply) {
    why = std::string("the accessibility bus launcher does not answer (") + (err.message ? err.message : "?") + ")";
    dbus_error_free(&err);
  }
  return reply;
}

// The accessibility bus's address when the desktop's accessibility is on; empty otherwise,
// with the reason.
std::string AccessibilityBus(std::string& why) {
  // An address set here wins, and IsEnabled is then not asked.
  if (const char* a = std::getenv("AT_SPI_BUS_ADDRESS"); a && *a) return a;
  DBusError err;
  dbus_error_init(&err);
  DBusConnection* session = dbus_bus_get_private(DBUS_BUS_SESSION, &err);
  if (!session) {
    why = std::string("no session bus (") + (err.message ? err.message : "?") + ")";
    dbus_error_free(&err);
    return {};
  }
  dbus_connection_set_exit_on_disconnect(session, FALSE);
  std::string address;
  bool enabled = false;
  // Properties.Get answers with a variant, so the boolean lies one level down. A reply of another
  // shape leaves enabled false; a failed call keeps the reason CallLauncher gave.
  if (MessageRef r{CallLauncher(session, DBUS_INTERFACE_PROPERTIES, "Get", why, "org.a11y.Status", "IsEnabled")}; r.m) {
    DBusMessageIter it, v;
    if (dbus_message_iter_init(r.m, &it) && dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_VARIANT) {
      dbus_message_iter_recurse(&it, &v);
      dbus_bool_t b = FALSE;
      if (dbus_message_iter_get_arg_type(&v) == DBUS_TYPE_BOOLEAN) dbus_message_iter_get_basic(&v, &b);
      enabled = b;
    }
    if (!enabled) why = "the desktop's accessibility is off";
  }
  if (enabled)
    if (MessageRef r{CallLauncher(session, "org.a11y.Bus", "GetAddress", why)}; r.m) {
      const char* a = nullptr;
      // The string belongs to the reply, so it is copied before MessageRef releases it.
      if (dbus_message_get_args(r.m, nullptr, DBUS_TYPE_STRING, &a, DBUS_TYPE_INVALID) && a) address = a;
    }
  dbus_connection_close(session);
  dbus_connection_unref(session);
  return address;
}

DBusHandlerResult HandleThunk(DBusConnection*, DBusMessage* m, void* self) {
  return static_cast<AtspiAdaptor*>(self)->Handle(m);
}

}  // namespace

AtspiAdaptor::AtspiAdaptor(Host* host, DBusConnection* bus) : host_(host), bus_(bus) {
  if (const char* u = dbus_bus_get_unique_name(bus)) unique_ = u;
}

// The watcher polls this connection's socket, so it has to end before the close. libdbus wants a
// private connection closed before its last reference is dropped.
AtspiAdaptor::~AtspiAdaptor() {
  StopThread();
  dbus_connection_unregister_object_path(bus_, "/org/a11y/atspi/accessible");
  dbus_connection_close(bus_);
  dbus_connection_unref(bus_);
}

bool AtspiAdaptor::Start(std::string& why) {
  static const DBusObjectPathVTable vtable = {nullptr, &HandleThunk, nullptr, nullptr, nullptr, nullptr};
  if (!dbus_connection_register_fallback(bus_, "/org/a11y/atspi/accessible", &vtable, this)) {
    why = "cannot export the accessible objects";
    return false;
  }
  // Bounded input: no single message from a client may hold more than this.
  dbus_connection_set_max_message_size(bus_, 1 << 20);
  // That is 1 MiB for one message and 8 MiB for all those received and not yet freed; beyond it
  // libdbus stops reading until some are released.
  dbus_connection_set_max_received_size(bus_, 8 << 20);
  // The registry learns of the application; its answer (the desktop) comes in later.
  DBusMessage* embed = dbus_message_new_method_call("org.a11y.atspi.Registry", kRoot, "org.a11y.atspi.Socket", "Embed");
  if (!embed) return false;
  {
    Writer w(embed);
    w.Ref(unique_, kRoot);
  }
  DBusPendingCall* pending = nullptr;
  if (dbus_connection_send_with_reply(bus_, embed, &pending, kCallTimeoutMs) && pending) {
    // The connection holds its own reference until the call completes, so ours can go at once.
    // EmbedReply then runs inside Service's dispatch, on the loop's thread.
    dbus_pending_call_set_notify(pending, &AtspiAdaptor::EmbedReply, this, nullptr);
    dbus_pending_call_unref(pending);
  }
  dbus_message_unref(embed);
  dbus_connection_flush(bus_);
  if (pipe(stopPipe_) != 0) {
    why = "no pipe for the socket watcher";
    return false;
  }
  host_->Poll();  // the first look only records
  lastPoll_ = std::chrono::steady_clock::now();
  thread_ = std::thread([this] { WatchSocket(); });
  return true;
}

void AtspiAdaptor::EmbedReply(DBusPendingCall* call, void* self) { static_cast<AtspiAdaptor*>(self)->OnEmbedded(call); }

// Expects a struct of bus name and object path. An error or another shape returns early, and the
// default desktop reference stays.
void AtspiAdaptor::OnEmbedded(DBusPendingCall* call) {
  MessageRef r{dbus_pending_call_steal_reply(call)};
  if (!r.m || dbus_message_get_type(r.m) != DBUS_MESSAGE_TYPE_METHOD_RETURN) return;
  DBusMessageIter it, s;
  if (!dbus_message_iter_init(r.m, &it) || dbus_message_iter_get_arg_type(&it) != DBUS_TYPE_STRUCT) return;
  dbus_message_iter_recurse(&it, &s);
  const char* bus = nullptr;
  const char* path = nullptr;
  if (dbus_message_iter_get_arg_type(&s) != DBUS_TYPE_STRING) return;
  dbus_message_iter_get_basic(&s, &bus);
  if (!dbus_message_iter_next(&s) || dbus_message_iter_get_arg_type(&s) != DBUS_TYPE_OBJECT_PATH) return;
  dbus_message_iter_get_basic(&s, &path);
  desktopBus_ = bus ? bus : desktopBus_;
  desktopPath_ = path ? path : desktopPath_;
}

// ---- The socket watcher -------------------------------------------------------------------
void AtspiAdaptor::WatchSocket() {
  int fd = -1;
  if (!dbus_connection_get_socket(bus_, &fd)) return;
  for (;;) {
    bool due = false;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stop_) return;
      due = pollDue_;
    }
    pollfd fds[2] = {{fd, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    const int r = poll(fds, 2, due ? static_cast<int>(kPollInterval.count()) : -1);
    if (r < 0 && errno != EINTR) return;
    if (fds[1].revents) return;
    if (r == 0 && !due) continue;
    std::unique_lock<std::mutex> lock(mutex_);
    // Waiting until Service clears pending_ keeps poll from reporting the same unread data over
    // and over. The wait also ends on stop_, because a stopping loop does not clear pending_.
    pending_ = true;
    host_->Wake();
    cv_.wait(lock, [this] { return !pending_ || stop_; });
    if (stop_) return;
  }
}

// The watcher can be asleep in two places: notify_all ends the wait on cv_, the byte in the pipe
// ends poll. The pipe is closed only after the join, so the thread cannot poll a closed
// descriptor. A second call, such as the destructor's after Service lost the bus, finds no thread
// to join and both ends at -1.
void AtspiAdaptor::StopThread() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  cv_.notify_all();
  if (stopPipe_[1] >= 0) {
    const char c = 0;
    [[maybe_unused]] const ssize_t n = write(stopPipe_[1], &c, 1);
  }
  if (thread_.joinable()) thread_.join();
  for (int& p : stopPipe_)
    if (p >= 0) {
      close(p);
      p = -1;
    }
}

// ---- Servicing from the loop --------------------------------------------------------------
void AtspiAdaptor::Service() {
  if (!connected_) return;
  dbus_connection_read_write(bus_, 0);
  int round = 0;
  while (dbus_connection_get_dispatch_status(bus_) == DBUS_DISPATCH_DATA_REMAINS && round++ < kDispatchRound)
    dbus_connection_dispatch(bus_);
  // Messages left over after a full round sit in libdbus's queue, not in the socket, so poll would
  // not report them. The Wake at the end brings the loop back for them.
  const bool more = dbus_connection_get_dispatch_status(bus_) == DBUS_DISPATCH_DATA_REMAINS;
  if (!dbus_connection_get_is_connected(bus_)) {
    // The bus went away: the program goes on without it.
    connected_ = false;
    StopThread();
    return;
  }
  const auto now = std::chrono::steady_clock::now();
  // True means the last look is too recent. With a look at 100 ms and a call at 106 ms, 6 < 15
  // postpones it: pollDue_ gives the waiting watcher a 15 ms timeout, and the wake near 121 ms
  // finds 21 ms gone and sends the changes.
  bool due = now - lastPoll_ < kPollInterval;
  if (!due) {
    lastPoll_ = now;
    SendChanges();
  }
  dbus_connection_flush(bus_);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pollDue_ = due;
    pending_ = false;
  }
  cv_.notify_all();
  if (more) host_->Wake();
}

}  // namespace vcl::access::atspi

extern "C" __attribute__((visibility("default"))) vcl::access::Adaptor* outbox_atspi_adaptor_v1(
    vcl::access::Host* host, std::string* why) {
  std::string reason;
  const std::string address = vcl::access::atspi::AccessibilityBus(reason);
  if (address.empty()) {
    if (why) *why = reason;
    return nullptr;
  }
  DBusError err;
  dbus_error_init(&err);
  DBusConnection* bus = dbus_connection_open_private(address.c_str(), &err);
  // Opening by address does not register the connection; dbus_bus_register does, and gets the
  // unique name that the adaptor's constructor reads.
  if (!bus || !dbus_bus_register(bus, &err)) {
    if (why) *why = std::string("cannot reach the accessibility bus (") + (err.message ? err.message : "?") + ")";
    dbus_error_free(&err);
    if (bus) {
      dbus_connection_close(bus);
      dbus_connection_unref(bus);
    }
    return nullptr;
  }
  dbus_connection_set_exit_on_disconnect(bus, FALSE);
  // The adaptor now owns the connection, so a failed Start closes it through the destructor.
  auto adaptor = std::make_unique<vcl::access::atspi::AtspiAdaptor>(host, bus);
  if (!adaptor->Start(reason)) {
    if (why) *why = reason;
    return nullptr;
  }
  return adaptor.release();
}
