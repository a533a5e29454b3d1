#include "view/render_pool.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

namespace view {

int DefaultRenderThreads() {
  // OUTBOX_VIEW_THREADS=N (0 to 8) overrides: 0 renders in idle time on the main thread.
  if (const char* env = std::getenv("OUTBOX_VIEW_THREADS"); env && env[0] >= '0' && env[0] <= '8' && env[1] == '\0')
    return env[0] - '0';
  // One a core, up to eight: PDF pages render in helper processes, one a worker.
  return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
}

RenderPool::RenderPool(int threads) {
  for (int i = 0; i < std::max(1, threads); ++i) FThreads.emplace_back([this] { Work(); });
}

RenderPool::~RenderPool() {
  {
    std::lock_guard<std::mutex> lock(FMutex);
    FStop = true;
    FJobs.clear();
  }
  FJobsReady.notify_all();
  for (std::thread& t : FThreads) t.join();
}

void RenderPool::Submit(RenderJob job, bool urgent) {
  {
    std::lock_guard<std::mutex> lock(FMutex);
    if (urgent)
      FJobs.push_front(std::move(job));
    else
      FJobs.push_back(std::move(job));
  }
  FJobsReady.notify_one();
}

std::vector<RenderJob> RenderPool::Cancel(const std::function<bool(const RenderJob&)>& match) {
  std::vector<RenderJob> out;
  std::lock_guard<std::mutex> lock(FMutex);
  for (auto it = FJobs.begin(); it != FJobs.end();) {
    if (match(*it)) {
      out.push_back(std::move(*it));
      it = FJobs.erase(it);
    } else {
      ++it;
    }
  }
  return out;
}

std::vector<RenderResult> RenderPool::Take(std::chrono::milliseconds wait) {
  std::unique_lock<std::mutex> lock(FMutex);
  if (FResults.empty() && (FRunning > 0 || !FJobs.empty()) && wait.count() > 0)
    FResultsReady.wait_for(lock, wait, [this] { return !FResults.empty(); });
  std::vector<RenderResult> out(std::make_move_iterator(FResults.begin()), std::make_move_iterator(FResults.end()));
  FResults.clear();
  return out;
}

int RenderPool::InFlight() const {
  std::lock_guard<std::mutex> lock(FMutex);
  return static_cast<int>(FJobs.size() + FResults.size()) + FRunning;
}

RenderResult RenderPool::Run(const RenderJob& job) {
  RenderResult r;
  r.job = job;
  try {
    gfx::Image img = job.source->Render(job.index, job.size, 0, job.size.height);
    if (img.width != job.size.width || img.height != job.size.height)
      throw std::runtime_error("page " + std::to_string(job.index + 1) + " cannot be rendered at its size");
    if (job.kind == RenderJob::Kind::Thumbnail || job.thumbnailToo) {
      r.thumbnail = Pack(FitInto(img, job.box, job.background));
    }
    if (job.kind == RenderJob::Kind::Page) {
      r.page = std::make_shared<gfx::Bitmap>();
      r.page->image = std::move(img);
    }
  } catch (const std::exception& e) {
    r.page.reset();
    r.thumbnail.reset();
    r.error = e.what();
  }
  return r;
}

void RenderPool::Work() {
  std::unique_lock<std::mutex> lock(FMutex);
  for (;;) {
    FJobsReady.wait(lock, [this] { return FStop || !FJobs.empty(); });
    if (FStop) return;
    RenderJob job = std::move(FJobs.front());
    FJobs.pop_front();
    ++FRunning;
    lock.unlock();
    RenderResult r = Run(job);
    lock.lock();
    --FRunning;
    FResults.push_back(std::move(r));
    FResultsReady.notify_all();
  }
}

}  // namespace view
