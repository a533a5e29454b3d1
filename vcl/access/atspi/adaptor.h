#pragma once
// The AT-SPI adaptor: one private connection to the accessibility bus, the program's nodes
// exported under /org/a11y/atspi/accessible/, the registry told of the application, and the
// toolkit's changes sent as the events screen readers follow.
//
// Threads: every libdbus call is made on the thread of the message loop. A small watcher
// thread only polls the connection's socket and wakes the loop (Host::Wake) when something
// came in, then waits until the loop has read it.
#include <dbus/dbus.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "vcl/access/adaptor.h"
#include "vcl/access/atspi/message.h"

namespace vcl::access::atspi {

class AtspiAdaptor final : public Adaptor {
 public:
  AtspiAdaptor(Host* host, DBusConnection* bus);
  ~AtspiAdaptor() override;
  // Exports the tree, tells the registry, starts the watcher thread; false with the reason.
  bool Start(std::string& why);
  void Service() override;

  // Requests (objects.cpp).
  DBusHandlerResult Handle(DBusMessage* m);

 private:
  // Object paths and references.
  std::string PathOf(NodeId id) const;
  NodeId IdOfPath(const char* path) const;  // 0: not one of ours
  void AppendRef(Writer& w, NodeId id);  // 0: the null reference

  // Interfaces (objects.cpp): each writes the reply's arguments, or returns an error name.
  using Error = const char*;
  Error Accessible(DBusMessage* m, const char* member, NodeId id, const Description& d, Writer& w);
  Error Component(DBusMessage* m, const char* member, NodeId id, const Description& d, Writer& w);
  Error Action(DBusMessage* m, const char* member, NodeId id, const Description& d, Writer& w);
  Error ValueIface(DBusMessage* m, const char* member, NodeId id, const Description& d, Writer& w);
  Error TextIface(DBusMessage* m, const char* member, NodeId id, const Description& d, Writer& w);
  Error Selection(DBusMessage* m, const char* member, NodeId id, const Description& d, Writer& w);
  Error EditableText(DBusMessage* m, const char* member, NodeId id, const Description& d, Writer& w);
  Error Properties(DBusMessage* m, const char* member, NodeId id, const Description& d, Writer& w);
  Error Application(DBusMessage* m, const char* member, Writer& w);
  // Properties: false when the interface has no such property.
  bool Property(const std::string& iface, const std::string& name, NodeId id, const Description& d, Writer& w);
  void AllProperties(const std::string& iface, NodeId id, const Description& d, Writer& dict);
  std::vector<std::string> Interfaces(NodeId id, const Description& d);
  gfx::Rect Extents(NodeId id, const Description& d, std::uint32_t coordType);

  // Events (adaptor.cpp).
  // A signal with AT-SPI's event arguments; data writes the value, of the given signature.
  void Emit(NodeId id, const char* iface, const char* member, const std::string& detail, int d1, int d2,
            const char* signature, const std::function<void(Writer&)>& data);
  void SendChanges();
  void OnEmbedded(DBusPendingCall* call);
  static void EmbedReply(DBusPendingCall* call, void* self);

  void WatchSocket();
  void StopThread();

  Host* host_;
  DBusConnection* bus_;
  std::string unique_;                 // our name on the bus
  std::string desktopBus_ = "org.a11y.atspi.Registry";
  std::string desktopPath_ = "/org/a11y/atspi/accessible/root";
  int appId_ = 0;                      // given by the registry
  bool connected_ = true;

  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool pending_ = false;   // the socket had data; the loop has not read it yet
  bool stop_ = false;
  bool pollDue_ = false;   // changes not looked for yet (the last look was too recent)
  int stopPipe_[2] = {-1, -1};
  std::chrono::steady_clock::time_point lastPoll_{};
};

}  // namespace vcl::access::atspi
