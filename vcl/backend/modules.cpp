#include "vcl/backend/modules.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <unistd.h>

#include <cstdlib>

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

std::string InFolder(std::string dir, const char* fileName) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir + fileName;
}

// The folders of the program's library path (DT_RUNPATH, else DT_RPATH), $ORIGIN expanded.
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
    if (!dir.empty()) out.push_back(dir);
    start = end + 1;
  }
  return out;
}

}  // namespace

std::vector<std::string> ModuleCandidates(const char* fileName) {
  // The environment's folder, when given, is the only place: a wrong one is reported, not
  // replaced by some other module.
  const char* forced = std::getenv("OUTBOX_BACKEND_DIR");
  if (forced && *forced) return {InFolder(forced, fileName)};
  std::vector<std::string> out;
  const std::string dir = ProgramDir();
  for (const std::string& folder : RunPath(dir)) out.push_back(InFolder(folder, fileName));
  if (!dir.empty()) {
    out.push_back(dir + fileName);
    out.push_back(InFolder(dir + "../lib/outbox", fileName));
  }
#ifdef OUTBOX_INSTALL_LIBDIR
  out.push_back(InFolder(OUTBOX_INSTALL_LIBDIR "/outbox", fileName));
#endif
  return out;
}

void* OpenModule(const char* fileName, const char* entry, std::string* tried) {
  std::string places;
  for (const std::string& path : ModuleCandidates(fileName)) {
    std::string result;
    if (access(path.c_str(), F_OK) != 0) {
      result = "not found";
    } else if (void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); !handle) {
      const char* e = dlerror();
      result = e ? e : "cannot be opened";
    } else if (void* symbol = dlsym(handle, entry)) {
      return symbol;
    } else {
      result = "not a module of this version";
      dlclose(handle);
    }
    places += (places.empty() ? "" : "; ") + path + ": " + result;
  }
  if (tried) *tried = places;
  return nullptr;
}

}  // namespace vcl::backend
