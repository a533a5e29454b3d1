#pragma once
// Between the toolkit and a platform adaptor loaded as a module (vcl/access/atspi/): the
// toolkit hands the adaptor a Host to ask, the adaptor hands back an Adaptor that the message
// loop services. Both sides are built together; the entry's name carries a version number
// that changes with these interfaces, so an old module is refused.
#include <string>
#include <vector>

#include "vcl/access.h"

#define OUTBOX_ATSPI_MODULE_NAME "outbox-atspi.so"
#define OUTBOX_ATSPI_MODULE_ENTRY "outbox_atspi_adaptor_v1"

namespace vcl::access {

// What the adaptor asks of the program, always from the thread that runs the message loop,
// except Wake.
class Host {
 public:
  virtual ~Host() = default;
  virtual bool Describe(NodeId id, Description& d) = 0;
  virtual NodeId NodeOf(const TControl* c) = 0;
  virtual std::vector<NodeId> Children(NodeId id) = 0;
  virtual NodeId Parent(NodeId id) = 0;
  virtual int Index(NodeId id) = 0;
  virtual NodeId AtPoint(NodeId id, int x, int y) = 0;
  virtual bool GrabFocus(NodeId id) = 0;
  virtual bool RunAction(NodeId id, int index) = 0;
  virtual bool SetValue(NodeId id, double v) = 0;
  virtual bool SelectChild(NodeId id, int index) = 0;
  virtual bool SetText(NodeId id, const std::string& text) = 0;
  virtual std::vector<Change> Poll() = 0;
  // From any thread: the loop should call Service soon.
  virtual void Wake() = 0;
};

class Adaptor {
 public:
  virtual ~Adaptor() = default;
  // Answers what came in and sends the changes since the last call.
  virtual void Service() = 0;
};

}  // namespace vcl::access

// The entry: a running adaptor (the caller owns it), or null with the reason in *why (the
// desktop's accessibility is off, no bus, ...).
using OutboxAtspiEntry = vcl::access::Adaptor* (*)(vcl::access::Host* host, std::string* why);
