/*
 * Reports wrong usage and failed output on standard error, giving callers an exit status or a
 * flag. printToStdout ignores what fwrite returns and relies on flushStdout to notice a failed
 * write.
 */
#include "vcl/base/console.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "vcl/base/text.h"

namespace vcl::base {

int usageError(std::string_view program, std::string_view what) {
  const std::string line = std::string(program) + ": " + escaped(what) + " (see --help)\n";
  std::fputs(line.c_str(), stderr);
  return 2;
}

bool flushStdout(std::string_view program) {
  // Cleared first so that an error left by an earlier call is not given as the reason when only
  // ferror reports the failure.
  errno = 0;
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
  const int err = errno;
  const std::string line =
      std::string(program) + ": write error" + (err ? std::string(": ") + std::strerror(err) : std::string()) + "\n";
  std::fputs(line.c_str(), stderr);
  return false;
}

int printToStdout(std::string_view program, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  return flushStdout(program) ? 0 : 1;
}

}  // namespace vcl::base
