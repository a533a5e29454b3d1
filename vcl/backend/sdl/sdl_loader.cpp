// Opens the window backend module on the first request for a real window. Until then (and
// for ever in a headless run) the window library is not in the process at all.
#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "vcl/backend/sdl/module.h"

// The dynamic section of the object this file is linked into (the program, as the toolkit is
// a static library); absent from a program linked statically.
extern __attribute__((weak)) ElfW(Dyn) _DYNAMIC[];  // declared by <link.h>, weak here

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

std::string InFolder(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir + OUTBOX_SDL_MODULE_NAME;
}

// The folders of the program's own library path (DT_RUNPATH, else DT_RPATH), $ORIGIN
// expanded. A program built against an installed package carries that package's lib/outbox
// folder there: its CMake files and outbox.pc add it at link time, from where they themselves
// stand, so it follows the package wherever it was installed or moved.
std::vector<std::string> RunPath(const std::string& programDir) {
  const ElfW(Dyn)* dyn = _DYNAMIC;
  if (dyn == nullptr) return {};
  const char* strtab = nullptr;
  const ElfW(Dyn)* runpath = nullptr;
  const ElfW(Dyn)* rpath = nullptr;
  for (const ElfW(Dyn)* d = dyn; d->d_tag != DT_NULL; ++d) {
    if (d->d_tag == DT_STRTAB) strtab = reinterpret_cast<const char*>(d->d_un.d_ptr);
    if (d->d_tag == DT_RUNPATH) runpath = d;
    if (d->d_tag == DT_RPATH) rpath = d;
  }
  if (!runpath) runpath = rpath;
  if (!strtab || !runpath) return {};
  const std::string all(strtab + runpath->d_un.d_val);
  std::vector<std::string> out;
  for (std::size_t start = 0; start <= all.size();) {
    std::size_t end = all.find(':', start);
    if (end == std::string::npos) end = all.size();
    std::string dir = all.substr(start, end - start);
    for (const std::string origin : {"$ORIGIN", "${ORIGIN}"})
      if (dir.rfind(origin, 0) == 0) dir = programDir + dir.substr(origin.size());
    if (!dir.empty()) out.push_back(InFolder(dir));
    start = end + 1;
  }
  return out;
}

// The places the module may be, in the order they are tried.
std::vector<std::string> Candidates() {
  std::vector<std::string> out;
  // The environment's folder, when given, is the only place: a wrong one is reported, not
  // replaced by some other module.
  const char* forced = std::getenv("OUTBOX_BACKEND_DIR");
  if (forced && *forced) return {InFolder(forced)};
  const std::string dir = ProgramDir();
  // The package the program was built against, wherever it was installed.
  for (std::string& path : RunPath(dir)) out.push_back(std::move(path));
  // Beside the program (a build tree), and in lib/outbox beside its bin folder (an installed
  // program, wherever the tree was moved).
  if (!dir.empty()) {
    out.push_back(dir + OUTBOX_SDL_MODULE_NAME);
    out.push_back(InFolder(dir + "../lib/outbox"));
  }
#ifdef OUTBOX_INSTALL_LIBDIR
  out.push_back(InFolder(OUTBOX_INSTALL_LIBDIR "/outbox"));  // the prefix this build was configured for
#endif
  return out;
}

// The module's entry point, or null with the reason in why: every place tried, and what each
// said. The module stays loaded to the end of the process: the window library cannot be
// unloaded safely once it has started.
OutboxSdlBackendEntry Entry(std::string& why) {
  static OutboxSdlBackendEntry entry = nullptr;
  static std::string failure;
  static bool tried = false;
  if (!tried) {
    tried = true;
    std::string tried_places;
    for (const std::string& path : Candidates()) {
      std::string result;
      if (access(path.c_str(), F_OK) != 0) {
        result = "not found";
      } else if (void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); !handle) {
        const char* e = dlerror();
        result = e ? e : "cannot be opened";
      } else {
        entry = reinterpret_cast<OutboxSdlBackendEntry>(dlsym(handle, OUTBOX_SDL_MODULE_ENTRY));
        if (entry) break;
        result = "not a window backend module of this version";
        dlclose(handle);
      }
      tried_places += (tried_places.empty() ? "" : "; ") + path + ": " + result;
    }
    if (!entry)
      failure = "cannot load the window backend " OUTBOX_SDL_MODULE_NAME " (tried " + tried_places +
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
