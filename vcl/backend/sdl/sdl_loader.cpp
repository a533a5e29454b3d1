// Opens the window backend module on the first request for a real window. Until then (and
// for ever in a headless run) the window library is not in the process at all.
#include <cstdlib>
#include <string>

#include "vcl/backend/modules.h"
#include "vcl/backend/sdl/module.h"

namespace vcl::backend {
namespace {

// The module's entry point, or null with the reason in why: every place tried, and what each
// said. The module stays loaded to the end of the process: the window library cannot be
// unloaded safely once it has started.
OutboxSdlBackendEntry Entry(std::string& why) {
  static OutboxSdlBackendEntry entry = nullptr;
  static std::string failure;
  static bool tried = false;
  if (!tried) {
    tried = true;
    std::string places;
    entry = reinterpret_cast<OutboxSdlBackendEntry>(OpenModule(OUTBOX_SDL_MODULE_NAME, OUTBOX_SDL_MODULE_ENTRY, &places));
    if (!entry)
      failure = "cannot load the window backend " OUTBOX_SDL_MODULE_NAME " (tried " + places +
                "; OUTBOX_BACKEND_DIR names its folder)";
  }
  why = failure;
  return entry;
}

}  // namespace

std::unique_ptr<Backend> createSdl(std::string* why) {
  // Without a display there is nothing to open: the module is not even looked for.
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (!(x11 && *x11) && !(wayland && *wayland)) {
    if (why) *why = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return nullptr;
  }
  std::string reason;
  OutboxSdlBackendEntry entry = Entry(reason);
  if (!entry) {
    if (why) *why = reason;
    return nullptr;
  }
  return std::unique_ptr<Backend>(entry(why));
}

}  // namespace vcl::backend
