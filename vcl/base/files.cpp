#include "vcl/base/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifndef _WIN32
#include <dirent.h>
#include <signal.h>
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#endif

#include "vcl/base/text.h"

namespace vcl::base {

namespace {

#ifdef _WIN32
// Without this flag Windows would translate line ends, and the bytes in memory would differ from
// those on disk.
constexpr int kBinary = O_BINARY;
constexpr int kCloseOnExec = 0;
constexpr int kNoBlock = 0;
#else
constexpr int kBinary = 0;
constexpr int kCloseOnExec = O_CLOEXEC;
constexpr int kNoBlock = O_NONBLOCK;  // a FIFO without a writer must not hold the open up
#endif

[[noreturn]] void fail(const std::string& what, int err) {
  throw std::runtime_error(what + ": " + std::strerror(err));
}

// Reads fd to its end or one byte past limit, whichever comes first.
std::string readAll(int fd, const std::string& path, std::size_t limit, std::size_t expected) {
  std::string data;
  if (expected > 0) data.reserve(std::min(expected, limit) + 1);
  char buf[65536];
  for (;;) {
    const std::size_t room = limit - std::min(limit, data.size()) + 1;
    const auto got = ::read(fd, buf, static_cast<unsigned>(std::min(sizeof buf, room)));
    if (got < 0) {
      if (errno == EINTR) continue;
      fail("cannot read " + quoted(path), errno);
    }
    if (got == 0) break;
    data.append(buf, static_cast<std::size_t>(got));
    if (data.size() > limit) throw std::runtime_error(escaped(path) + ": larger than " + std::to_string(limit) + " bytes");
  }
  return data;
}

// Continues after short writes and interrupted calls. On false, errno holds the reason, so the
// caller must save it before making another call.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const auto put = ::write(fd, bytes.data(), static_cast<unsigned>(std::min<std::size_t>(bytes.size(), 1u << 30)));
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write that makes no progress counts as a full disk; otherwise the loop could spin for
    // ever.
    if (put == 0) {
      errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

// The folder part of path with its separator ("" for a bare name).
std::string folderOf(const std::string& path) {
#ifdef _WIN32
  const std::size_t slash = path.find_last_of("/\\");
#else
  const std::size_t slash = path.rfind('/');
#endif
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Temporary files of our own naming: a dot, the target's name cut to fit, '~', the process,
// a counter and ".tmp". The whole stays within the system's limit for a name (255 bytes), so
// a target with a name of any allowed length has one.
constexpr std::size_t kMaxName = 255;
constexpr std::string_view kTempSuffix = ".tmp";

std::string temporaryPrefix(const std::string& name) {
  // Room for ".", "~", 10 digits of process, "-", 10 digits of counter, "-", 3 of attempt, ".tmp".
  constexpr std::size_t kRoom = kMaxName - (1 + 1 + 10 + 1 + 10 + 1 + 3 + kTempSuffix.size());
  std::size_t n = std::min(name.size(), kRoom);
  while (n > 0 && n < name.size() && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) --n;  // whole characters
  return "." + name.substr(0, n) + "~";
}

// A name beside path that nothing else uses now.
std::string temporaryName(const std::string& path, unsigned attempt) {
  static std::atomic<unsigned> counter{0};
  const std::string folder = folderOf(path);
  return folder + temporaryPrefix(path.substr(folder.size())) + std::to_string(::getpid()) + "-" +
         std::to_string(counter++) + "-" + std::to_string(attempt % 1000) + std::string(kTempSuffix);
}

#ifndef _WIN32
// The file a path names, its symbolic links followed (a link's target that does not exist
// yet is the file to make); a loop of links is an error.
std::string followLinks(std::string path) {
  for (int hops = 0;; ++hops) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    if (hops >= 40) fail("cannot write " + quoted(path), ELOOP);
    std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n < 0) fail("cannot write " + quoted(path), errno);
    target.resize(static_cast<std::size_t>(n));
    path = target.empty() || target[0] == '/' ? target : folderOf(path) + target;
  }
}

// Removes what writes killed before they finished left of our temporaries for this target:
// those whose process is gone.
void removeStaleTemporaries(const std::string& path) {
  const std::string folder = folderOf(path);
  const std::string prefix = temporaryPrefix(path.substr(folder.size()));
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  while (const dirent* e = ::readdir(dir)) {
    const std::string_view name = e->d_name;
    if (name.size() <= prefix.size() + kTempSuffix.size() || name.substr(0, prefix.size()) != prefix ||
        name.substr(name.size() - kTempSuffix.size()) != kTempSuffix)
      continue;
    const std::string_view rest = name.substr(prefix.size());
    long long pid = 0;
    std::size_t digits = 0;
    while (digits < rest.size() && digits < 10 && rest[digits] >= '0' && rest[digits] <= '9')
      pid = pid * 10 + (rest[digits++] - '0');
    if (digits == 0 || digits >= rest.size() || rest[digits] != '-' || pid <= 0) continue;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;  // alive, or not ours to judge
    ::unlink((folder + std::string(name)).c_str());
  }
  ::closedir(dir);
}
#endif

bool flushToDisk(int fd) {
#ifdef _WIN32
  return ::_commit(fd) == 0;
#else
  return ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;  // some file systems cannot sync
#endif
}

bool replace(const std::string& from, const std::string& to) {
#ifdef _WIN32
  if (::MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0) return true;
  // Callers read errno, which MoveFileExA does not set.
  errno = EACCES;
  return false;
#else
  return ::rename(from.c_str(), to.c_str()) == 0;
#endif
}

// Writes into something that is no regular file (standard output, a device, a FIFO).
void writeInPlace(int fd, const std::string& path, std::string_view bytes) {
  if (!writeAll(fd, bytes)) fail("cannot write " + quoted(path), errno);
}

}  // namespace

std::string readFile(const std::string& path, std::size_t limit) {
  if (path == "-") return readAll(0, "standard input", limit, 0);
  const int fd = ::open(path.c_str(), O_RDONLY | kBinary | kCloseOnExec | kNoBlock);
  if (fd < 0) fail("cannot open " + quoted(path), errno);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) fail("cannot open " + quoted(path), errno);
  if (!S_ISREG(st.st_mode)) throw std::runtime_error(escaped(path) + ": not a regular file");
  if (st.st_size > 0 && static_cast<unsigned long long>(st.st_size) > limit)
    throw std::runtime_error(escaped(path) + ": larger than " + std::to_string(limit) + " bytes");
#ifndef _WIN32
  // Regular files never block; reads go the ordinary way.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
#endif
  return readAll(fd, path, limit, static_cast<std::size_t>(st.st_size));
}

namespace {

// Opens the file the new content goes into: an unnamed one in the target's folder where the
// system has them (nothing is left behind if the program dies), else a named temporary
// beside the target.
int openTemporary(const std::string& given, const std::string& path, std::string& temp, bool& unnamed) {
  unnamed = false;
#if defined(O_TMPFILE) && !defined(_WIN32)
  const std::string folder = folderOf(path);
  const int tfd = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | kCloseOnExec, 0666);
  if (tfd >= 0) {
    unnamed = true;
    return tfd;
  }
#endif
  int fd = -1;
  for (unsigned attempt = 0; fd < 0; ++attempt) {
    temp = temporaryName(path, attempt);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | kBinary | kCloseOnExec, 0666);
    if (fd < 0 && (errno != EEXIST || attempt >= 100)) fail("cannot write " + quoted(given), errno);
  }
  return fd;
}

#if defined(O_TMPFILE) && !defined(_WIN32)
// Gives the unnamed file a temporary name beside the target, to be renamed over it.
bool nameTemporary(int fd, const std::string& path, std::string& temp) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    temp = temporaryName(path, attempt);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno == EEXIST) continue;
    // Without /proc, the descriptor itself (which needs more rights on some systems).
    if (::linkat(fd, "", AT_FDCWD, temp.c_str(), AT_EMPTY_PATH) == 0) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}
#else
bool nameTemporary(int, const std::string&, std::string&) { return true; }
#endif

}  // namespace

void writeFileAtomic(const std::string& given, std::string_view bytes) {
  if (given == "-") {
    std::fflush(stdout);
    writeInPlace(1, "standard output", bytes);
    return;
  }
  if (given.empty()) throw std::runtime_error("cannot write a file without a name");
#ifndef _WIN32
  // A symbolic link is written through: its target gets the new content, beside itself, and
  // the link stays a link.
  const std::string path = followLinks(given);
#else
  const std::string& path = given;
#endif
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) throw std::runtime_error("cannot write " + quoted(given) + ": it is a folder");
    if (!S_ISREG(st.st_mode)) {
      const int fd = ::open(path.c_str(), O_WRONLY | kBinary | kCloseOnExec);
      if (fd < 0) fail("cannot open " + quoted(given) + " for writing", errno);
      const bool ok = writeAll(fd, bytes);
      const int err = errno;
      ::close(fd);
      if (!ok) fail("cannot write " + quoted(given), err);
      return;
    }
  }
  // A new file takes the usual permissions; one that replaces another keeps the old one's.
  [[maybe_unused]] const bool existed = ::stat(path.c_str(), &st) == 0;
  std::string temp;
  bool unnamed = false;
#ifndef _WIN32
  // What earlier writes that were killed left (a named temporary lives only for a moment
  // even where unnamed ones exist, and for the whole write where they do not).
  removeStaleTemporaries(path);
#endif
  const int fd = openTemporary(given, path, temp, unnamed);
  bool ok = writeAll(fd, bytes) && flushToDisk(fd);
#ifndef _WIN32
  if (ok && existed) (void)::fchmod(fd, st.st_mode & 07777);
#endif
  int err = errno;
  if (ok && unnamed && !nameTemporary(fd, path, temp)) {
    ok = false;
    err = errno;
    temp.clear();
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && !replace(temp, path)) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    if (!temp.empty()) ::unlink(temp.c_str());
    fail("cannot write " + quoted(given), err);
  }
}

}  // namespace vcl::base
