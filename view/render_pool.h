#pragma once
// Worker threads that render pages and thumbnails: jobs go in (the most urgent at the front),
// finished pictures come out, at most as many as were submitted and not yet taken. A job
// names its page source and page directly, so that the document may change its numbering
// while the job runs; a source renders on any thread.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "view/document.h"
#include "view/packed_thumbnail.h"
#include "vcl/gfx/codecs.h"

namespace view {

struct RenderJob {
  enum class Kind { Thumbnail, Page } kind = Kind::Thumbnail;
  int page = 0;               // the page's number when the job was made
  std::uint64_t epoch = 0;    // the renderer's numbering when the job was made
  PageSource* source = nullptr;
  int index = 0;              // the page within its source
  Size size;                  // the picture rendered: a thumbnail's source size, or the page's
  Size box;                   // the thumbnail box, fitted on background
  gfx::Color background = 0;
  bool thumbnailToo = false;  // a page job also makes the page's thumbnail from the page
};

struct RenderResult {
  RenderJob job;
  std::shared_ptr<gfx::Bitmap> page;       // a page job's page
  std::shared_ptr<const PackedImage> thumbnail;  // a thumbnail job's, or a page job's with thumbnailToo
  std::string error;                       // not empty: the job failed, for this reason
};

class RenderPool {
 public:
  explicit RenderPool(int threads);
  ~RenderPool();  // jobs not started are dropped; running ones finish first
  RenderPool(const RenderPool&) = delete;
  RenderPool& operator=(const RenderPool&) = delete;

  int Threads() const { return static_cast<int>(FThreads.size()); }
  void Submit(RenderJob job, bool urgent);
  // Drops the jobs not started yet that match; returns them.
  std::vector<RenderJob> Cancel(const std::function<bool(const RenderJob&)>& match);
  // The results finished, oldest first. When there are none yet but jobs are in flight,
  // waits for one up to wait.
  std::vector<RenderResult> Take(std::chrono::milliseconds wait);
  // Jobs submitted and not yet taken back (queued, running or finished).
  int InFlight() const;

  // Renders one job on the calling thread (what the workers do).
  static RenderResult Run(const RenderJob& job);

 private:
  void Work();

  mutable std::mutex FMutex;
  std::condition_variable FJobsReady, FResultsReady;
  std::deque<RenderJob> FJobs;
  std::deque<RenderResult> FResults;
  int FRunning = 0;
  bool FStop = false;
  std::vector<std::thread> FThreads;
};

// Worker threads for this machine: one a core, up to 8; OUTBOX_VIEW_THREADS (0 to 8) says
// otherwise.
int DefaultRenderThreads();

}  // namespace view
