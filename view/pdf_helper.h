#pragma once
// PDF pages rendered in helper processes. The renderer library may render on one thread at a
// time only, but every process has a library of its own, so a helper a worker thread lets
// each core render; and a helper that crashes or hangs on a damaged page costs that page, not
// the viewer. The helper program is outbox-pdf-render, found where the toolkit's modules are.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "view/scale.h"
#include "vcl/gfx/framebuffer.h"

namespace view {

// What the viewer asks of a helper and what the helper answers, in the host's byte order (the
// two ends are the same build).
struct PdfRequest {
  std::int32_t index = 0, width = 0, height = 0, top = 0, rows = 0;
};
struct PdfAnswer {
  std::int32_t status = 0;  // 0: width x rows pixels follow; else a message of length bytes
  std::int32_t width = 0, rows = 0, length = 0;
};
constexpr std::int32_t kMaxPdfMessage = 1024;
// The longest a helper may take for one rendering before it is stopped and the page reported.
constexpr int kPdfRenderTimeoutMs = 60000;

// No helper can be started: the caller renders in its own process instead.
class PdfHelpersUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class PdfHelpers {
 public:
  // Helpers for the document bytes, at most `most` at once, started as they are needed; null
  // when the helper program is not found or the document cannot be shared with it.
  static std::unique_ptr<PdfHelpers> Start(std::string_view bytes, int most);
  ~PdfHelpers();
  PdfHelpers(const PdfHelpers&) = delete;
  PdfHelpers& operator=(const PdfHelpers&) = delete;

  // Rows [top, top + rows) of page index at size, by an idle helper (waits for one while all
  // are busy). Throws std::runtime_error with the reason (a helper that failed is replaced),
  // PdfHelpersUnavailable when helpers cannot be started.
  gfx::Image Render(int index, Size size, int top, int rows);

  // Helper processes running now, and the process numbers of the idle ones (tests).
  int Running() const;
  std::vector<int> IdlePids() const;

 private:
  struct Helper {
    int pid = -1;
    int fd = -1;  // the helper's end is its standard input, both ways
  };
  PdfHelpers(std::string program, int document, int most);
  Helper Acquire();
  void Release(Helper h, bool healthy);
  bool Spawn(Helper& h) const;
  static void Stop(Helper& h);

  std::string FProgram;
  int FDocument = -1;  // a sealed in-memory copy of the document, shared with every helper
  int FMost = 1;
  mutable std::mutex FMutex;
  std::condition_variable FIdleReady;
  std::vector<Helper> FIdle;
  int FBusy = 0;
  int FSpawnFailures = 0;
};

// The helper's side (pdf_source.cpp): answers requests on channel for the document in the
// file descriptor document until the channel closes; returns the process's exit status.
int ServePdfRequests(int channel, int document);

}  // namespace view
