/*
 * Renders PDF pages in separate helper processes, reused from one request to the next. Start puts
 * the document into a sealed memory file that each helper inherits; Render borrows a helper, sends
 * it a request, reads an answer header and then the pixels or a message, and gives it back. A
 * helper whose exchange broke off is killed, since unread bytes would be taken for the next
 * answer. FMutex guards the idle list, the busy count and the failure count, and is not held
 * during an exchange.
 */
#include "view/pdf_helper.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>

#include "vcl/backend/modules.h"

extern char** environ;

namespace view {
namespace {

using Clock = std::chrono::steady_clock;

// Waits until fd is ready for events or the deadline passes.
bool WaitFor(int fd, short events, Clock::time_point deadline) {
  // Polls at most a second at a time and works out the time left anew each round, so an
  // interrupting signal does not extend the deadline. A hang-up also makes poll return above 0;
  // the read or send that follows then reports it.
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd p{fd, events, 0};
    const int n = poll(&p, 1, static_cast<int>(std::min<long long>(left, 1000)));
    if (n > 0) return true;
    if (n < 0 && errno != EINTR) return false;
  }
}

// True only when all size bytes came: a stream may deliver 20 bytes as 8 and then 12. End of
// stream before that is a failure; a size of 0 succeeds at once.
bool ReadAll(int fd, void* to, std::size_t size, Clock::time_point deadline) {
  auto* p = static_cast<char*>(to);
  while (size > 0) {
    if (!WaitFor(fd, POLLIN, deadline)) return false;
    const ssize_t n = read(fd, p, size);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool SendAll(int fd, const void* from, std::size_t size, Clock::time_point deadline) {
  const auto* p = static_cast<const char*>(from);
  while (size > 0) {
    if (!WaitFor(fd, POLLOUT, deadline)) return false;
    const ssize_t n = send(fd, p, size, MSG_NOSIGNAL);  // a helper gone is an error, not a signal
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// The document in a sealed in-memory file, so that a helper sees exactly the bytes the viewer
// read, whatever happens to the file on disk meanwhile.
int SealedCopy(std::string_view bytes) {
  const int fd = memfd_create("outbox-pdf", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) return -1;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      close(fd);
      return -1;
    }
    done += static_cast<std::size_t>(n);
  }
  // Only after the last write, because the write seal would refuse it. The final seal stops the
  // set of seals from being changed.
  fcntl(fd, F_ADD_SEALS, F_SEAL_WRITE | F_SEAL_GROW | F_SEAL_SHRINK | F_SEAL_SEAL);
  // Kept above the helper's descriptor 3, so that starting a helper always moves it there (a
  // descriptor duplicated onto itself keeps its close-on-exec flag in older C libraries).
  const int high = fcntl(fd, F_DUPFD_CLOEXEC, 10);
  close(fd);
  return high;
}

std::string FindProgram() {
  for (const std::string& path : vcl::backend::ModuleCandidates("outbox-pdf-render"))
    if (access(path.c_str(), X_OK) == 0) return path;
  return {};
}

// A helper may fail to start this many times before the document renders without helpers.
constexpr int kMaxSpawnFailures = 3;

}  // namespace

std::unique_ptr<PdfHelpers> PdfHelpers::Start(std::string_view bytes, int most) {
  if (std::getenv("OUTBOX_VIEW_IN_PROCESS")) return nullptr;  // renders in the viewer itself
  std::string program = FindProgram();
  if (program.empty()) return nullptr;
  const int document = SealedCopy(bytes);
  if (document < 0) return nullptr;
  // From here the object owns the descriptor and closes it in its destructor.
  return std::unique_ptr<PdfHelpers>(new PdfHelpers(std::move(program), document, most));
}

// At least one helper is allowed; with a limit of 0 the wait in Acquire would never end.
PdfHelpers::PdfHelpers(std::string program, int document, int most)
    : FProgram(std::move(program)), FDocument(document), FMost(std::max(1, most)) {}

// Takes no lock and knows only idle helpers, so every Render must have returned before this runs.
// The channel is closed before waitpid, which would otherwise wait for a helper that is itself
// waiting for a request.
PdfHelpers::~PdfHelpers() {
  for (Helper& h : FIdle) {
    close(h.fd);  // the helper ends when its channel closes
    h.fd = -1;
    int status = 0;
    waitpid(h.pid, &status, 0);
  }
  close(FDocument);
}

int PdfHelpers::Running() const {
  std::lock_guard<std::mutex> lock(FMutex);
  return FBusy + static_cast<int>(FIdle.size());
}

std::vector<int> PdfHelpers::IdlePids() const {
  std::lock_guard<std::mutex> lock(FMutex);
  std::vector<int> out;
  for (const Helper& h : FIdle) out.push_back(h.pid);
  return out;
}

// On failure h is left untouched and both ends of the channel are closed.
bool PdfHelpers::Spawn(Helper& h) const {
  int pair[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The channel as standard input, no output, the document as descriptor 3, nothing else.
  posix_spawn_file_actions_adddup2(&actions, pair[1], 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  // Follows the copy to descriptor 0, since pair[1] may itself be number 3 and would be
  // overwritten here. Both copies are made before everything from 4 up is closed.
  posix_spawn_file_actions_adddup2(&actions, FDocument, 3);
  posix_spawn_file_actions_addclosefrom_np(&actions, 4);
  char* argv[] = {const_cast<char*>(FProgram.c_str()), const_cast<char*>("--serve"), nullptr};
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, FProgram.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The viewer must not keep the helper's end: with it open, a helper's death would not show as
  // end of stream and a read would last until the deadline.
  close(pair[1]);
  if (rc != 0) {
    close(pair[0]);
    return false;
  }
  h.pid = pid;
  h.fd = pair[0];
  return true;
}

// SIGKILL ends even a helper stuck in a page, so the waitpid that collects it does not hang.
void PdfHelpers::Stop(Helper& h) {
  if (h.fd >= 0) close(h.fd);
  if (h.pid > 0) {
    int status = 0;
    kill(h.pid, SIGKILL);
    waitpid(h.pid, &status, 0);
  }
  h = Helper{};
}

PdfHelpers::Helper PdfHelpers::Acquire() {
  std::unique_lock<std::mutex> lock(FMutex);
  // Waits for an idle helper or room for a new one. With a limit of 2, one busy and one idle
  // helper pass at once, while two busy ones make the caller wait.
  FIdleReady.wait(lock, [this] { return !FIdle.empty() || FBusy + static_cast<int>(FIdle.size()) < FMost; });
  // Counted before the lock is dropped for Spawn, so that other threads cannot start helpers
  // beyond the limit meanwhile.
  ++FBusy;
  if (!FIdle.empty()) {
    Helper h = FIdle.back();
    FIdle.pop_back();
    return h;
  }
  if (FSpawnFailures >= kMaxSpawnFailures) {
    --FBusy;
    throw PdfHelpersUnavailable("the page renderer cannot be started");
  }
  lock.unlock();
  Helper h;
  const bool started = Spawn(h);
  lock.lock();
  if (!started) {
    ++FSpawnFailures;
    // Gives the reserved place back and wakes a waiting thread, which may now try in its turn.
    --FBusy;
    FIdleReady.notify_one();
    throw PdfHelpersUnavailable("the page renderer cannot be started");
  }
  return h;
}

void PdfHelpers::Release(Helper h, bool healthy) {
  // Done before taking the lock, so that other threads need not wait while the process is
  // collected.
  if (!healthy) Stop(h);
  std::lock_guard<std::mutex> lock(FMutex);
  --FBusy;
  if (healthy) FIdle.push_back(h);
  FIdleReady.notify_one();
}

gfx::Image PdfHelpers::Render(int index, Size size, int top, int rows) {
  // For a height of 1000, top 900 and 200 rows asked for, 100 remain; a top past the end gives 0.
  rows = std::max(0, std::min(rows, size.height - top));  // a last band may ask past the end
  Helper h = Acquire();
  // Set once a helper is at hand, so time spent waiting for one does not count. The whole exchange
  // shares this one deadline.
  const auto deadline = Clock::now() + std::chrono::milliseconds(kPdfRenderTimeoutMs);
  const PdfRequest request{index, size.width, size.height, top, rows};
  PdfAnswer answer;
  const std::string page = "page " + std::to_string(index + 1);
  if (!SendAll(h.fd, &request, sizeof request, deadline) || !ReadAll(h.fd, &answer, sizeof answer, deadline)) {
    Release(h, false);
    throw std::runtime_error(page + " cannot be rendered (the renderer stopped or took too long)");
  }
  if (answer.status != 0) {
    std::string why(static_cast<std::size_t>(std::clamp(answer.length, 0, kMaxPdfMessage)), '\0');
    // A message read in full leaves the channel at the start of the next answer, so the helper is
    // kept. A length out of range is not read at all, and the helper is stopped.
    const bool read = answer.length >= 0 && answer.length <= kMaxPdfMessage && ReadAll(h.fd, why.data(), why.size(), deadline);
    Release(h, read);
    throw std::runtime_error(read ? why : page + " cannot be rendered");
  }
  // Checked before the pixels, because their byte count is worked out from the size asked for, not
  // from the answer.
  if (answer.width != size.width || answer.rows != rows) {
    Release(h, false);
    throw std::runtime_error(page + " cannot be rendered (the renderer answered another size)");
  }
  gfx::Image out;
  out.width = size.width;
  out.height = rows;
  out.pixels.resize(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(rows));
  if (!ReadAll(h.fd, out.pixels.data(), out.pixels.size() * sizeof(gfx::Color), deadline)) {
    Release(h, false);
    throw std::runtime_error(page + " cannot be rendered (the renderer stopped or took too long)");
  }
  Release(h, true);
  return out;
}

}  // namespace view
