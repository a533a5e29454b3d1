#include "vcl/base/files.h"
#include "vcl/base/text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

namespace vcl::base {

namespace {

#ifdef _WIN32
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

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const auto put = ::write(fd, bytes.data(), static_cast<unsigned>(std::min<std::size_t>(bytes.size(), 1u << 30)));
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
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

// A name beside path that nothing else uses now: the folder, a dot, the file's name, the
// process and a counter.
std::string temporaryName(const std::string& path, unsigned attempt) {
  static std::atomic<unsigned> counter{0};
  const std::string folder = folderOf(path);
  return folder + "." + path.substr(folder.size()) + ".tmp" + std::to_string(::getpid()) + "-" +
         std::to_string(counter++) + "-" + std::to_string(attempt);
}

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

void writeFileAtomic(const std::string& path, std::string_view bytes) {
  if (path == "-") {
    std::fflush(stdout);
    writeInPlace(1, "standard output", bytes);
    return;
  }
  if (path.empty()) throw std::runtime_error("cannot write a file without a name");
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) throw std::runtime_error("cannot write " + quoted(path) + ": it is a folder");
    if (!S_ISREG(st.st_mode)) {
      const int fd = ::open(path.c_str(), O_WRONLY | kBinary | kCloseOnExec);
      if (fd < 0) fail("cannot open " + quoted(path) + " for writing", errno);
      const bool ok = writeAll(fd, bytes);
      const int err = errno;
      ::close(fd);
      if (!ok) fail("cannot write " + quoted(path), err);
      return;
    }
  }
  // A new file takes the usual permissions; one that replaces another keeps the old one's.
  [[maybe_unused]] const bool existed = ::stat(path.c_str(), &st) == 0;
  std::string temp;
  int fd = -1;
  for (unsigned attempt = 0; fd < 0; ++attempt) {
    temp = temporaryName(path, attempt);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | kBinary | kCloseOnExec, 0666);
    if (fd < 0 && (errno != EEXIST || attempt >= 100)) fail("cannot write " + quoted(path), errno);
  }
  bool ok = writeAll(fd, bytes) && flushToDisk(fd);
#ifndef _WIN32
  if (ok && existed) (void)::fchmod(fd, st.st_mode & 07777);
#endif
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && !replace(temp, path)) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    fail("cannot write " + quoted(path), err);
  }
}

}  // namespace vcl::base
