// The application object: the forms, the backend, the event queue and the message loop.
#include "vcl/forms.h"

#include <algorithm>
#include <cstdlib>

#include "vcl/access.h"
#include "vcl/controls/pointer.h"

namespace vcl {

namespace {
TApplication gApplication(nullptr);
}  // namespace
TApplication* Application = &gApplication;

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {}

TApplication::~TApplication() {
  // The forms go while the application's own state is still alive.
  DestroyComponents();
  while (!FForms.empty()) delete FForms.back();
  access::Shutdown();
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
  }
  return FBackend.get();
}

void TApplication::SetBackend(std::unique_ptr<backend::Backend> b) {
  access::Shutdown();
  FBackend = std::move(b);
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
      f->DispatchMouse(l);
      break;
    }
    case backend::EventType::KeyDown:
    case backend::EventType::KeyUp:
    case backend::EventType::Text:
      f->DispatchKey(e);
      break;
    case backend::EventType::Resize:
      f->WindowResized(ToLogical(e.width, s), ToLogical(e.height, s));
      break;
    case backend::EventType::ScaleChanged:
      f->WindowScaleChanged(e.scale);
      break;
    case backend::EventType::Close:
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
  // Paint messages come only when nothing else is queued.
  return PaintAll();
}

bool TApplication::Idle() {
  bool done = true;
  if (OnIdle.Assigned()) OnIdle(this, done);
  return !done;
}

bool TApplication::HandleMessage(bool wait) {
  if (ProcessMessage()) return true;
  if (Idle()) return true;
  // What the idle handler changed is painted, and what came meanwhile handled, before the
  // loop waits.
  ProcessMessages();
  if (wait && !FTerminated && FQueue.empty() && FPosted.empty()) PumpBackend(-1);
  return false;
}

void TApplication::ProcessMessages() {
  for (int guard = 0; guard < 1000000; ++guard)
    if (!ProcessMessage()) break;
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
