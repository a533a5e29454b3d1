// The application object: the forms, the backend, the event queue and the message loop.
#include "vcl/forms.h"

#include <algorithm>
#include <cstdlib>

#include "vcl/access.h"
#include "vcl/controls/pointer.h"
#include "vcl/timers.h"

namespace vcl {

namespace {
TApplication gApplication(nullptr);
}  // namespace
TApplication* Application = &gApplication;

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {}

TApplication::~TApplication() {
  ResetHint();
  // The forms go while the application's own state is still alive.
  DestroyComponents();
  while (!FForms.empty()) delete FForms.back();
  access::Shutdown();
  LoopTimers().SetClock(nullptr);
  FBackend.reset();
  if (Application == this) Application = nullptr;
}

void TApplication::Initialize() {}

backend::Backend* TApplication::Backend() {
  if (!FBackend) {
    const char* forced = std::getenv("OUTBOX_HEADLESS");
    if (forced && *forced && std::string(forced) != "0") {
      FBackendNote = "headless by request";
    } else {
      std::string why;
      FBackend = backend::createSdl(&why);
      if (!FBackend) {
        FBackendNote = why;
        FNoDisplay = true;
        const char* x11 = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        FDisplayFailed = (x11 && *x11) || (wayland && *wayland);
      }
    }
    if (!FBackend) FBackend = backend::createHeadless();
    LoopTimers().SetClock([b = FBackend.get()] { return b->nowMs(); });
  }
  return FBackend.get();
}

void TApplication::SetBackend(std::unique_ptr<backend::Backend> b) {
  access::Shutdown();
  // The tooltip's window belongs to the backend that goes: a new one makes its own.
  ResetHint();
  FBackend = std::move(b);
  if (FBackend)
    LoopTimers().SetClock([b = FBackend.get()] { return b->nowMs(); });
  else
    LoopTimers().SetClock(nullptr);
  FBackendNote.clear();
  FNoDisplay = false;
  FDisplayFailed = false;
  FQueue.clear();
  Pointer().Reset();  // a new backend, a new pointer: nothing held, captured or hovered
}

TControl* TApplication::CaptureControl() const { return Pointer().Capture(); }
void TApplication::SetCaptureControl(TControl* c) { Pointer().SetCapture(c); }
TControl* TApplication::HoverControl() const { return Pointer().Hover(); }
void TApplication::SetHoverControl(TControl* c) { Pointer().SetHover(c); }

int TApplication::RequestedScale() const {
  if (FRequestedScale) return FRequestedScale;
  const char* env = std::getenv("OUTBOX_SCALE");
  if (env && env[0] >= '1' && env[0] <= '4' && env[1] == '\0') return env[0] - '0';
  return 0;
}

void TApplication::FormCreated(TCustomForm* f) { FForms.push_back(f); }

void TApplication::FormDestroying(TCustomForm* f) {
  FForms.erase(std::remove(FForms.begin(), FForms.end(), f), FForms.end());
  if (FMainForm == f) FMainForm = nullptr;
  for (auto& level : FModalDisabled) level.erase(std::remove(level.begin(), level.end(), f), level.end());
  if (f->Window()) {
    std::uint32_t id = f->Window()->id();
    FQueue.erase(std::remove_if(FQueue.begin(), FQueue.end(), [id](const backend::Event& e) { return e.window == id; }),
                 FQueue.end());
  }
}

TCustomForm* TApplication::FormOfWindow(std::uint32_t id) const {
  for (TCustomForm* f : FForms)
    if (f->Window() && f->Window()->id() == id) return f;
  return nullptr;
}

void TApplication::Post(std::function<void()> fn) {
  FPosted.push_back(std::move(fn));
  if (FBackend) FBackend->wake();
}

void TApplication::Queue(std::function<void()> fn) {
  {
    std::lock_guard<std::mutex> hold(FQueuedLock);
    FQueued.push_back(std::move(fn));
  }
  if (backend::Backend* b = FBackend.get()) b->wake();
}

bool TApplication::TakeQueued() {
  std::lock_guard<std::mutex> hold(FQueuedLock);
  if (FQueued.empty()) return false;
  for (auto& fn : FQueued) FPosted.push_back(std::move(fn));
  FQueued.clear();
  return true;
}

bool TApplication::PumpBackend(int timeoutMs) {
  backend::Backend* b = Backend();
  access::Service();  // the accessibility adaptor's requests and notifications, when one runs
  backend::Event e;
  bool any = false;
  int t = timeoutMs;
  while (b->waitEvent(e, t)) {
    t = 0;
    if (e.type == backend::EventType::Wake) {
      any = true;
      continue;
    }
    const bool button = e.type == backend::EventType::MouseDown || e.type == backend::EventType::MouseUp;
    if (button && e.time == 0) e.time = b->nowMs();
    // Consecutive moves of the pointer collapse into the last one: only where it is now matters.
    if (e.type == backend::EventType::MouseMove && !FQueue.empty() &&
        FQueue.back().type == backend::EventType::MouseMove && FQueue.back().window == e.window)
      FQueue.back() = e;
    else
      FQueue.push_back(e);
    any = true;
  }
  return any;
}

namespace {
// Device to logical: divided by the scale, rounded down (also left of and above the window).
int ToLogical(int v, int scale) { return v >= 0 ? v / scale : -((-static_cast<long long>(v) + scale - 1) / scale); }
}  // namespace

void TApplication::Dispatch(const backend::Event& e) {
  if (e.type == backend::EventType::FocusLost) {
    CloseAllPopups(pcrFocusLost);
    return;
  }
  TCustomForm* f = FormOfWindow(e.window);
  if (!f) f = FMainForm;
  if (!f) return;
  const int s = f->Scale();
  switch (e.type) {
    case backend::EventType::MouseDown:
    case backend::EventType::MouseUp:
    case backend::EventType::MouseMove:
    case backend::EventType::Wheel: {
      backend::Event l = e;
      l.x = ToLogical(e.x, s);
      l.y = ToLogical(e.y, s);
      DeliverMouse(f, l);
      break;
    }
    case backend::EventType::KeyDown:
    case backend::EventType::KeyUp:
    case backend::EventType::Text:
    case backend::EventType::TextEditing:
      DeliverKey(f, e);
      break;

    case backend::EventType::Resize:
      f->WindowResized(ToLogical(e.width, s), ToLogical(e.height, s));
      break;
    case backend::EventType::ScaleChanged:
      f->WindowScaleChanged(e.scale);
      break;
    case backend::EventType::Close:
      if (auto* p = dynamic_cast<TCustomPopup*>(f))
        p->CloseUp(pcrProgram);
      else if (TakesInput(f))  // a form behind a modal one does not close
        f->Close();
      break;
    case backend::EventType::Expose:
      if (f->Window()) f->Window()->present(f->Framebuffer(), gfx::Region(f->Framebuffer().bounds()));
      break;
    default:
      break;
  }
}

bool TApplication::ProcessMessage() {
  if (FQueue.empty() && FPosted.empty()) PumpBackend(0);
  TakeQueued();
  if (!FQueue.empty()) {
    backend::Event e = FQueue.front();
    FQueue.pop_front();
    Dispatch(e);
    return true;
  }
  if (!FPosted.empty()) {
    auto fn = std::move(FPosted.front());
    FPosted.pop_front();
    fn();
    return true;
  }
  // Paint messages come only when nothing else is queued, and timers after the paint.
  if (PaintAll()) return true;
  return LoopTimers().RunDue();
}

bool TApplication::Idle() {
  bool done = true;
  UpdateActions();  // actions' OnUpdate runs when idle
  if (OnIdle.Assigned()) OnIdle(this, done);
  for (TApplicationListener* l : std::vector<TApplicationListener*>(FListeners))
    if (std::find(FListeners.begin(), FListeners.end(), l) != FListeners.end()) l->AppIdle(done);
  return !done;
}

// The loop's step; HandleMessage (forms/listeners.cpp) runs it under the exception handlers.
bool TApplication::HandleMessageUnguarded(bool wait) {
  if (ProcessMessage()) return true;
  if (Idle()) return true;
  // What the idle handler changed is painted, and what came meanwhile handled, before the
  // loop waits.
  ProcessMessages();
  // The wait ends with the next event, a wake, or the next timer's deadline.
  if (wait && !FTerminated && FQueue.empty() && FPosted.empty() && !TakeQueued())
    PumpBackend(LoopTimers().MsToNextDeadline());
  return false;
}

void TApplication::Settle() {
  for (long guard = 0; guard < 100000000L; ++guard)
    if (!HandleMessage(false)) break;
}

void TApplication::RunFor(int ms) {
  backend::Backend* b = Backend();
  const std::int64_t end = b->nowMs() + std::max(ms, 0);
  for (;;) {
    Settle();
    const std::int64_t now = b->nowMs();
    if (now >= end || FTerminated) break;
    // To the next deadline before the end: at once on a virtual clock, waiting on a real one.
    const std::optional<std::int64_t> next = LoopTimers().NextDeadline();
    const std::int64_t until = next && *next < end ? std::max(*next, now) : end;
    if (b->advanceClock(until)) continue;
    if (until > now) PumpBackend(static_cast<int>(until - now));
  }
}

void TApplication::ProcessMessages() {
  for (int guard = 0; guard < 1000000; ++guard)
    if (!ProcessMessageGuarded()) break;
}

void TApplication::Run() {
  if (!FMainForm) throw Exception("Application->Run: there is no main form to show (CreateForm makes the first one it)");
  if (Backend()->headless() && FNoDisplay)
    throw Exception("Application->Run: the main form cannot be shown: " + FBackendNote);
  FMainForm->Show();
  while (!FTerminated) {
    // Nothing can arrive by itself on the headless backend: stop once all is handled.
    if (!HandleMessage(!Backend()->headless()) && Backend()->headless()) break;
    if (FForms.empty() || !FMainForm) break;
  }
}

}  // namespace vcl
