// Starting the platform adaptor: only with a real window on a desktop whose accessibility
// may be on, and then by loading its module, so that a headless run or a desktop without
// accessibility never loads the bus library, connects or exports anything.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "vcl/access/adaptor.h"
#include "vcl/access/probe.h"
#include "vcl/forms.h"

#if defined(__linux__)
#include "vcl/backend/modules.h"
#elif defined(_WIN32)
#include "vcl/access/uia/uia.h"
#endif

namespace vcl::access {
namespace {

class ToolkitHost final : public Host {
 public:
  explicit ToolkitHost(backend::Backend* b) : backend_(b) {}
  bool Describe(NodeId id, Description& d) override { return DescribeNode(id, d); }
  NodeId NodeOf(const TControl* c) override { return IdOf(c); }
  std::vector<NodeId> Children(NodeId id) override { return ChildrenOf(id); }
  NodeId Parent(NodeId id) override { return ParentOf(id); }
  int Index(NodeId id) override { return IndexInParent(id); }
  NodeId AtPoint(NodeId id, int x, int y) override { return NodeAtPoint(id, x, y); }
  bool GrabFocus(NodeId id) override { return access::GrabFocus(id); }
  bool RunAction(NodeId id, int index) override { return access::RunAction(id, index); }
  bool SetValue(NodeId id, double v) override { return access::SetValue(id, v); }
  bool SelectChild(NodeId id, int index) override { return access::SelectChild(id, index); }
  bool SetText(NodeId id, const std::string& text) override { return access::SetText(id, text); }
  std::vector<Change> Poll() override { return watcher_.Poll(); }
  void Wake() override { backend_->wake(); }

 private:
  backend::Backend* backend_;
  Watcher watcher_;
};

struct Running {
  std::unique_ptr<ToolkitHost> host;
  std::unique_ptr<Adaptor> adaptor;
};
Running* gRunning = nullptr;
// Until accessibility is on, it is asked again at most this often while the loop runs.
constexpr auto kRetry = std::chrono::seconds(5);
enum class Attempt : std::uint8_t { None, Later, Never };
Attempt gAttempt = Attempt::None;
std::chrono::steady_clock::time_point gNextTry{};
bool gSaid = false;
bool gInService = false;

#if defined(__linux__)
// The module's entry, looked for where the window backend's module is (backend/modules.h).
// It stays loaded to the end of the process.
OutboxAtspiEntry LoadEntry() {
  return reinterpret_cast<OutboxAtspiEntry>(backend::OpenModule(OUTBOX_ATSPI_MODULE_NAME, OUTBOX_ATSPI_MODULE_ENTRY));
}

// An accessibility bus named outright, or a session bus that says accessibility is on.
bool Wanted(std::string& why) {
  const char* atspi = std::getenv("AT_SPI_BUS_ADDRESS");
  if (atspi && *atspi) return true;
  const char* session = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!session || !*session) {
    why = "no session bus";
    return false;
  }
  return AccessibilityEnabled(session, why);
}
#endif

#if defined(__linux__)
// Why the adaptor is not running, once, when asked to with OUTBOX_ACCESSIBILITY=1.
void Say(const std::string& why) {
  const char* say = std::getenv("OUTBOX_ACCESSIBILITY");
  if (!gSaid && say && std::string(say) == "1") std::fprintf(stderr, "accessibility: %s\n", why.c_str());
  gSaid = true;
}
#endif

// Starts the adaptor; says whether to try again later when it did not start.
Attempt Start(backend::Backend* b) {
#if defined(__linux__)
  const char* opt = std::getenv("OUTBOX_ACCESSIBILITY");
  if (opt && std::string(opt) == "0") return Attempt::Never;
  std::string why;
  if (!Wanted(why)) {
    Say(why);
    return Attempt::Later;  // it may be turned on while the program runs
  }
  OutboxAtspiEntry entry = LoadEntry();
  if (!entry) {
    Say(OUTBOX_ATSPI_MODULE_NAME " not found");
    return Attempt::Never;
  }
  auto host = std::make_unique<ToolkitHost>(b);
  Adaptor* a = entry(host.get(), &why);
  if (!a) {
    Say(why);
    return Attempt::Later;
  }
  gRunning = new Running{std::move(host), std::unique_ptr<Adaptor>(a)};
  return Attempt::None;
#elif defined(_WIN32)
  // The windows answer UI Automation's requests; the system's library loads with the first.
  const char* opt = std::getenv("OUTBOX_ACCESSIBILITY");
  if (opt && std::string(opt) == "0") return Attempt::Never;
  auto host = std::make_unique<ToolkitHost>(b);
  Adaptor* a = uia::StartAdaptor(host.get());
  gRunning = new Running{std::move(host), std::unique_ptr<Adaptor>(a)};
  return Attempt::None;
#else
  (void)b;
  return Attempt::Never;
#endif
}

}  // namespace

void Service() {
  if (gInService || !Application || !Application->HasBackend()) return;
  backend::Backend* b = Application->Backend();
  if (!gRunning) {
    // A headless run never starts one; a real window starts it when it is first shown, or
    // later, once the desktop's accessibility is turned on.
    if (gAttempt == Attempt::Never || b->headless() || Application->Forms().empty()) return;
    const auto now = std::chrono::steady_clock::now();
    if (gAttempt == Attempt::Later && now < gNextTry) return;
    gAttempt = Start(b);
    gNextTry = now + kRetry;
    if (!gRunning) return;
  }
  gInService = true;
  gRunning->adaptor->Service();
  gInService = false;
}

void Shutdown() {
  delete gRunning;
  gRunning = nullptr;
  gAttempt = Attempt::None;
  gSaid = false;
}

bool AdaptorRunning() { return gRunning != nullptr; }

}  // namespace vcl::access
