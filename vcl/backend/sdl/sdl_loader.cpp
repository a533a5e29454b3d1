// Opens the window backend module on the first request for a real window. Until then (and
// for ever in a headless run) the window library is not in the process at all.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "vcl/backend/sdl/module.h"

namespace vcl::backend {
namespace {

// The folder of the running program, with a trailing slash; empty when unknown.
std::string ProgramDir() {
  std::string path(4096, '\0');
  const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (n <= 0) return {};
  path.resize(static_cast<std::size_t>(n));
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The places the module may be, in the order they are tried.
std::vector<std::string> Candidates() {
  std::vector<std::string> out;
  const std::string dir = ProgramDir();
  if (!dir.empty()) {
    out.push_back(dir + OUTBOX_SDL_MODULE_NAME);
    out.push_back(dir + "../lib/outbox/" OUTBOX_SDL_MODULE_NAME);
  }
#ifdef OUTBOX_INSTALL_LIBDIR
  out.push_back(OUTBOX_INSTALL_LIBDIR "/outbox/" OUTBOX_SDL_MODULE_NAME);
#endif
  return out;
}

// The module's entry point, or null with the reason in why. The module stays loaded to the
// end of the process: the window library cannot be unloaded safely once it has started.
OutboxSdlBackendEntry Entry(std::string& why) {
  static OutboxSdlBackendEntry entry = nullptr;
  static std::string failure;
  static bool tried = false;
  if (!tried) {
    tried = true;
    std::string errors;
    for (const std::string& path : Candidates()) {
      if (access(path.c_str(), F_OK) != 0) continue;
      void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (!handle) {
        const char* e = dlerror();
        errors += std::string(errors.empty() ? "" : "; ") + (e ? e : path);
        continue;
      }
      entry = reinterpret_cast<OutboxSdlBackendEntry>(dlsym(handle, OUTBOX_SDL_MODULE_ENTRY));
      if (entry) break;
      errors += std::string(errors.empty() ? "" : "; ") + path + ": not a window backend module of this version";
      dlclose(handle);
    }
    if (!entry) failure = "cannot load the window backend (" + (errors.empty() ? std::string(OUTBOX_SDL_MODULE_NAME " not found") : errors) + ")";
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
