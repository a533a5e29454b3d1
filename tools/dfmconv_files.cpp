// Reads refuse what is not a regular file and stop at the limit; writes go to a temporary
// file beside the target, flushed to disk, then renamed over it.
#include "dfmconv_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace dfmconv {
namespace {

[[noreturn]] void fail(const std::string& what, const std::string& path, int error) {
  throw FileError(what + " '" + path + "': " + std::strerror(error));
}

// Reads fd to its end, refusing more than kMaxInputBytes; expected sizes the buffer.
std::string readAll(int fd, const std::string& path, std::size_t expected = 0) {
  std::string data;
  data.reserve(expected);
  char buf[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail("cannot read", path, errno);
    if (n == 0) return data;
    if (data.size() + std::size_t(n) > kMaxInputBytes)
      throw FileError(path + ": larger than " + std::to_string(kMaxInputBytes) + " bytes");
    data.append(buf, std::size_t(n));
  }
}

void writeAll(int fd, std::string_view bytes, const std::string& path) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail("cannot write", path, errno);
    bytes.remove_prefix(std::size_t(n));
  }
}

}  // namespace

std::string readInput(const std::string& path) {
  if (path == "-") return readAll(STDIN_FILENO, "-");
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) fail("cannot open", path, errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int error = errno;
    ::close(fd);
    fail("cannot open", path, error);
  }
  if (!S_ISREG(st.st_mode)) {   // a folder, a device or a pipe: no end to wait for
    ::close(fd);
    throw FileError(path + ": not a regular file");
  }
  if (std::size_t(st.st_size) > kMaxInputBytes) {
    ::close(fd);
    throw FileError(path + ": larger than " + std::to_string(kMaxInputBytes) + " bytes");
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  try {
    std::string data = readAll(fd, path, std::size_t(st.st_size));
    ::close(fd);
    return data;
  } catch (...) {
    ::close(fd);
    throw;
  }
}

void writeOutput(const std::string& path, std::string_view bytes) {
  if (path == "-") {
    writeAll(STDOUT_FILENO, bytes, "-");
    return;
  }
  const std::size_t slash = path.find_last_of('/');
  const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  std::string temp = (slash == std::string::npos ? "" : dir) + ".dfmconv-XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) fail("cannot write", path, errno);
  try {
    writeAll(fd, bytes, path);
    if (::fsync(fd) != 0) fail("cannot write", path, errno);
    // A new file gets the usual permissions, an existing one keeps its own.
    struct stat st {};
    const mode_t mode = ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0666 & ~[] {
      const mode_t mask = ::umask(0);
      ::umask(mask);
      return mask;
    }();
    ::fchmod(fd, mode);
    if (::close(fd) != 0) {
      const int error = errno;
      ::unlink(temp.c_str());
      fail("cannot write", path, error);
    }
  } catch (...) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    fail("cannot write", path, error);
  }
}

}  // namespace dfmconv
