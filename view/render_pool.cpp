/*
 * Renders pages on worker threads: jobs wait in one queue, a worker takes the front one, renders
 * it with the lock released and appends the outcome to a list that Take empties. One mutex guards
 * the queue, the results, the running count and the stop flag. A rendering that throws a
 * std::exception still yields a result, carrying the error text. Large pages of a banded source
 * are further split into strips rendered side by side.
 */
#include "view/render_pool.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>

namespace view {

int DefaultRenderThreads() {
  // OUTBOX_VIEW_THREADS=N (0 to 8) overrides: 0 renders in idle time on the main thread.
  if (const char* env = std::getenv("OUTBOX_VIEW_THREADS"); env && env[0] >= '0' && env[0] <= '8' && env[1] == '\0')
    return env[0] - '0';
  // One a core, up to eight: PDF pages render in helper processes, one a worker.
  return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
}

RenderPool::RenderPool(int threads) {
  // At least one worker starts even for 0 threads, so a submitted job is not left waiting forever.
  for (int i = 0; i < std::max(1, threads); ++i) FThreads.emplace_back([this] { Work(); });
}

RenderPool::~RenderPool() {
  {
    std::lock_guard<std::mutex> lock(FMutex);
    FStop = true;
    FJobs.clear();
  }
  FJobsReady.notify_all();
  // A worker in the middle of a rendering finishes it first, so this can block that long; queued
  // jobs are dropped without a result.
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

// Takes back matching jobs that are still queued; one already running is not stopped and its
// result still arrives. match runs under FMutex, so it must not call back into the pool.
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
  // Waits only while a result can still come; an idle pool returns an empty list at once, as does
  // a zero wait with nothing finished.
  if (FResults.empty() && (FRunning > 0 || !FJobs.empty()) && wait.count() > 0)
    FResultsReady.wait_for(lock, wait, [this] { return !FResults.empty(); });
  std::vector<RenderResult> out(std::make_move_iterator(FResults.begin()), std::make_move_iterator(FResults.end()));
  FResults.clear();
  return out;
}

int RenderPool::InFlight() const {
  std::lock_guard<std::mutex> lock(FMutex);
  // Finished results not yet taken count too.
  return static_cast<int>(FJobs.size() + FResults.size()) + FRunning;
}

namespace {

// Pages of a source that renders in bands, larger than this, are rendered in strips side by
// side (each strip by a renderer of its own, see pdf_helper.h), so that a zoom step uses the
// machine's cores and not one.
constexpr long long kStripPixels = 512 * 1024;

gfx::Image RenderWhole(const RenderJob& job) {
  const Size size = job.size;
  const long long area = static_cast<long long>(size.width) * size.height;
  // The smallest limit wins: 1000 x 1400 gives 1400000 / 524288 = 2 by area, 21 by height, so two
  // strips given two or more threads. A result of 0 means one piece.
  const int strips = job.source->Banded() ? static_cast<int>(std::min<long long>(
                                                {area / kStripPixels, size.height / 64, DefaultRenderThreads()}))
                                          : 1;
  if (strips <= 1) return job.source->Render(job.index, size, 0, size.height);
  gfx::Image out;
  out.width = size.width;
  out.height = size.height;
  out.pixels.resize(static_cast<std::size_t>(area));
  std::vector<std::string> errors(static_cast<std::size_t>(strips));
  const auto strip = [&](int k) {
    // Multiplying before dividing leaves no gap or overlap: 1000 rows in three strips split at 333
    // and 666.
    const int top = static_cast<int>(static_cast<long long>(size.height) * k / strips);
    const int end = static_cast<int>(static_cast<long long>(size.height) * (k + 1) / strips);
    try {
      const gfx::Image part = job.source->Render(job.index, size, top, end - top);
      if (part.width != size.width || part.height != end - top) throw std::runtime_error("a strip of another size");
      std::copy(part.pixels.begin(), part.pixels.end(), out.pixels.begin() + static_cast<std::ptrdiff_t>(top) * size.width);
    } catch (const std::exception& e) {
      // An exception leaving a thread would end the program, so each strip stores its message in
      // its own slot, which needs no lock.
      errors[static_cast<std::size_t>(k)] = e.what();
    }
  };
  std::vector<std::thread> helpers;
  for (int k = 1; k < strips; ++k) helpers.emplace_back(strip, k);
  strip(0);
  for (std::thread& t : helpers) t.join();
  for (const std::string& e : errors)
    if (!e.empty()) throw std::runtime_error(e);
  return out;
}

}  // namespace

RenderResult RenderPool::Run(const RenderJob& job) {
  RenderResult r;
  r.job = job;
  try {
    gfx::Image img = RenderWhole(job);
    if (img.width != job.size.width || img.height != job.size.height)
      throw std::runtime_error("page " + std::to_string(job.index + 1) + " cannot be rendered at its size");
    if (job.kind == RenderJob::Kind::Thumbnail || job.thumbnailToo) {
      // Must precede the move below, which takes the pixels out of img.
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
    // Done under the same lock as the append, so InFlight never misses the job in between.
    --FRunning;
    FResults.push_back(std::move(r));
    FResultsReady.notify_all();
  }
}

}  // namespace view
