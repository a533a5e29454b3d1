/*
 * Makes thumbnails and zoomed full pages, one unit of work per Step. Without a pool, Step renders
 * on the calling thread and stores the picture before it returns. With one, StepThreaded loops
 * between Schedule, which submits jobs, and Accept, which files results and queues units in
 * FReady. Pages count from 1, and Index turns them into slots of the per-page vectors.
 * FThumbQueued and FPagesQueued mirror the jobs in flight, so each path that submits, cancels or
 * accepts a job must keep them in step.
 */
#include "view/renderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace view {

// The document is held by reference and must outlive the renderer. FCurrent starts at 0, which
// NeedsPage refuses, but page 1 already counts as its neighbour and may be made ahead before
// SetCurrent is called.
Renderer::Renderer(const Document& doc, Size thumbnailBox, gfx::Color background, int threads)
    : FDoc(doc),
      FBox(thumbnailBox),
      FBackground(background),
      FThumbs(static_cast<std::size_t>(doc.PageCount())),
      FFailed(static_cast<std::size_t>(doc.PageCount()), false),
      FThumbQueued(static_cast<std::size_t>(doc.PageCount()), false) {
  if (threads > 0) FPool = std::make_unique<RenderPool>(threads);
}

Renderer::~Renderer() { FPool.reset(); }  // the workers stop before anything they use goes

void Renderer::SetZoom(double zoom) {
  FZoom = zoom;
  // Must follow the change of FZoom: queued jobs are compared with the size ZoomedSize gives now.
  ForgetJobs();
  // A page held at the size the new zoom gives (one past the page-picture limit at both) stays.
  std::erase_if(FPages, [&](const Cached& c) {
    try {
      return ZoomedSize(c.page) != Size{c.bitmap->image.width, c.bitmap->image.height};
    } catch (const std::exception&) {
      // A page whose size can no longer be found is dropped, so that rendering it again reports
      // the reason.
      return true;
    }
  });
}

void Renderer::SetDensity(int density) {
  FDensity = std::clamp(density, 1, 4);
  // The pages go even when the density stays the same; queued jobs go only if their size no longer
  // fits.
  FPages.clear();
  ForgetJobs();
}

Size Renderer::ZoomedSize(int page) const {
  const Size s = FDoc.PageSize(page);
  double w = s.width * FZoom * FDensity, h = s.height * FZoom * FDensity;
  const double side = std::max(w, h);
  // The longer side is limited first, then the area of what is left. Both steps scale the two
  // sides alike, and rounding waits until the end, so the aspect ratio holds to within a pixel.
  if (side > kMaxPageSide) {
    w *= kMaxPageSide / side;
    h *= kMaxPageSide / side;
  }
  if (w * h > static_cast<double>(kMaxPageArea)) {
    // Area falls with the square of the factor, hence the root: a page at four times the permitted
    // area gets f = 0.5.
    const double f = std::sqrt(static_cast<double>(kMaxPageArea) / (w * h));
    w *= f;
    h *= f;
  }
  return Size{std::max(1, static_cast<int>(std::lround(w))), std::max(1, static_cast<int>(std::lround(h)))};
}

double Renderer::ReachedZoom(int page) const {
  const Size s = FDoc.PageSize(page), z = ZoomedSize(page);
  // Rounding to whole pixels alone must not look like a reduced zoom. A page 401 wide at zoom 0.25
  // and density 1 becomes 100 pixels, or 0.2494; that is above 0.25 * 0.995 = 0.24875, so 0.25 is
  // returned.
  const double reached = static_cast<double>(z.width) / (static_cast<double>(s.width) * FDensity);
  return reached < FZoom * 0.995 ? reached : FZoom;
}

void Renderer::SetCurrent(int page) {
  FCurrent = page;
  Trim();
}

void Renderer::Trim() {
  std::erase_if(FPages, [&](const Cached& c) { return c.page < FCurrent - 1 || c.page > FCurrent + 1; });
  // Follows the same window as the line above, so that workers don't start on pages that would be
  // thrown away.
  ForgetJobs();
}

std::shared_ptr<const gfx::Bitmap> Renderer::FullPage(int page) const {
  // Sizes are not compared here: SetZoom and SetDensity have already removed pages of another
  // size. The caller shares the bitmap, which therefore outlives its removal from FPages.
  for (const Cached& c : FPages)
    if (c.page == page && c.complete()) return c.bitmap;
  return nullptr;
}

long long Renderer::CachedPixels() const {
  long long n = 0;
  // A page still being filled counts in full, since its pixels are allocated before the first
  // band.
  for (const Cached& c : FPages) n += static_cast<long long>(c.bitmap->image.width) * c.bitmap->image.height;
  return n;
}

bool Renderer::NeedsPage(int page) const {
  // The range test must come before Index. Callers pass FCurrent - 1 and FCurrent + 1 unchecked,
  // which can be 0 or one past the last page.
  if (page < 1 || page > FDoc.PageCount() || FFailed[Index(page)]) return false;
  return FullPage(page) == nullptr;
}

bool Renderer::WantsAhead(int page) const {
  if (!NeedsPage(page)) return false;
  try {
    const Size s = ZoomedSize(page);
    // The limit is 8388608 pixels: 2896 x 2896 is made ahead, 2897 x 2897 is not. The product is
    // taken in 64 bits.
    return static_cast<long long>(s.width) * s.height <= kMaxNeighbourArea;
  } catch (const std::exception&) {
    return true;  // rendering it finds out what is wrong, and reports it
  }
}

Renderer::Unit Renderer::Step(const std::function<bool(int)>& visible, Clock::time_point deadline) {
  if (FPool) return StepThreaded(visible, deadline);
  const int n = FDoc.PageCount();
  // A banded page yields one band per call, so this line wins on each Step until the current page
  // is complete or has failed. The deadline plays no part without workers.
  if (NeedsPage(FCurrent)) return RenderBand(FCurrent);
  // Once every page is made or failed, this spares the scan and the calls to visible.
  if (FThumbsDone < n) {
    for (int p = FNextThumb; p <= n; ++p)
      if (!FThumbs[Index(p)] && !FFailed[Index(p)] && visible(p)) return RenderThumbnail(p);
  }
  // Neighbours are made ahead only while three such pages stay modest in memory.
  for (int p : {FCurrent + 1, FCurrent - 1})
    if (WantsAhead(p)) return RenderBand(p);
  while (FNextThumb <= n && (FThumbs[Index(FNextThumb)] || FFailed[Index(FNextThumb)])) ++FNextThumb;
  // FNextThumb has just moved past the handled pages: with 1 and 2 made and 3 failed, it stands at
  // 4.
  if (FNextThumb <= n) return RenderThumbnail(FNextThumb);
  return {};
}

bool Renderer::Busy() const {
  // Finished units still waiting in FReady count as work, because only further Steps hand them
  // over.
  if (FPool && (!FReady.empty() || FPool->InFlight() > 0)) return true;
  for (int p = FNextThumb; p <= FDoc.PageCount(); ++p)
    if (!FThumbs[Index(p)] && !FFailed[Index(p)]) return true;
  return NeedsPage(FCurrent) || WantsAhead(FCurrent + 1) || WantsAhead(FCurrent - 1);
}

void Renderer::RemovePage(int page) {
  if (FPool) {
    // Results still to come carry the old numbering: they are dropped, their work redone.
    ++FEpoch;
    // Only jobs not yet started can be withdrawn. Running ones come back with the old epoch and
    // Accept drops them before it touches any marks, which is why the marks are cleared here.
    FPool->Cancel([](const RenderJob&) { return true; });
    FPagesQueued.clear();
    FThumbQueued.assign(FThumbQueued.size(), false);
    // Erase before renumbering: the other way round, the next page's units would take this number
    // and be erased too. The same order holds for FPages below.
    std::erase_if(FReady, [&](const Unit& u) { return u.page == page; });
    for (Unit& u : FReady)
      if (u.page > page) --u.page;
  }
  const auto at = static_cast<std::ptrdiff_t>(Index(page));
  // Must read the slot before it is erased. FThumbsDone counts a page once, whether made, failed
  // or both.
  if (FThumbs[Index(page)] || FFailed[Index(page)]) --FThumbsDone;
  FThumbs.erase(FThumbs.begin() + at);
  FFailed.erase(FFailed.begin() + at);
  FThumbQueued.erase(FThumbQueued.begin() + at);
  std::erase_if(FPages, [&](const Cached& c) { return c.page == page; });
  for (Cached& c : FPages)
    if (c.page > page) --c.page;
  // Removing page 3 while 5 is shown gives 4. Removing the shown page keeps the number, which now
  // means the page after it, or none if it was the last.
  if (FCurrent > page) --FCurrent;
  // An old value could skip a page: at 7, removing page 3 turns the unmade page 7 into 6, below
  // the mark.
  FNextThumb = 1;
}

void Renderer::Fail(int page, const std::string& why) {
  // The first failure is final: one problem line per page, and no further attempts. A thumbnail
  // made earlier stays.
  if (FFailed[Index(page)]) return;
  FFailed[Index(page)] = true;
  if (!FThumbs[Index(page)]) ++FThumbsDone;  // no thumbnail will be tried: it counts as handled
  std::erase_if(FPages, [&](const Cached& c) { return c.page == page; });
  FProblems.push_back(FDoc.PagePath(page) + ": " + why);
}

Renderer::Unit Renderer::RenderBand(int page) {
  try {
    auto it = std::find_if(FPages.begin(), FPages.end(), [&](const Cached& c) { return c.page == page; });
    if (it == FPages.end() && !FDoc.Banded(page)) {
      // Made in one piece: the rendering becomes the page, without a second copy.
      const Size size = ZoomedSize(page);
      Cached c;
      c.page = page;
      c.bitmap = std::make_shared<gfx::Bitmap>();
      c.bitmap->image = FDoc.Render(page, size, 0, size.height);
      if (c.bitmap->image.width != size.width || c.bitmap->image.height != size.height)
        throw std::runtime_error("page rendering made a picture of the wrong size");
      c.rowsDone = size.height;
      FPages.push_back(std::move(c));
      it = FPages.end() - 1;
      // The reference into FPages stays valid because Completed doesn't change that vector.
      return Completed(*it);
    }
    if (it == FPages.end()) {
      const Size size = ZoomedSize(page);
      Cached c;
      c.page = page;
      c.bitmap = std::make_shared<gfx::Bitmap>();
      gfx::Image& img = c.bitmap->image;
      img.width = size.width;
      img.height = size.height;
      // The whole page is allocated at once, and its size then serves for all later bands.
      img.pixels.resize(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
      FPages.push_back(std::move(c));
      it = FPages.end() - 1;
    }
    gfx::Image& img = it->bitmap->image;
    // Whole rows, about 131072 pixels' worth but at least 16: a page 1000 wide gets 131 rows a
    // band, one 10000 wide gets 16 rather than 13.
    const int rows = FDoc.Banded(page) ? static_cast<int>(std::max<long long>(16, kBandPixels / img.width)) : img.height;
    const gfx::Image band = FDoc.Render(page, Size{img.width, img.height}, it->rowsDone, rows);
    std::copy(band.pixels.begin(), band.pixels.end(),
              img.pixels.begin() + static_cast<std::ptrdiff_t>(it->rowsDone) * img.width);
    // Advances by the rows delivered, not by those asked for.
    it->rowsDone += band.height;
    // Without this, a renderer that returns no rows would leave the page unfinished and Step would
    // ask for it forever.
    if (band.height <= 0) throw std::runtime_error("page rendering made no progress");
    if (!it->complete()) return Unit{Kind::PageBand, page};
    return Completed(*it);
  } catch (const std::exception& e) {
    // Fail also removes the half-filled page from FPages.
    Fail(page, e.what());
    return Unit{Kind::Failure, page};
  }
}

// The page rendered whole gives its thumbnail too, unless it is smaller than that: a page is
// rendered once for both.
Renderer::Unit Renderer::Completed(const Cached& c) {
  const gfx::Image& img = c.bitmap->image;
  const Size fit = FitSize(Size{img.width, img.height}, FBox);
  // A page of 60 x 80 for a box of 100 x 100 would have to grow to 75 x 100, so its thumbnail is
  // left to a rendering of its own.
  if (!FThumbs[Index(c.page)] && img.width >= fit.width && img.height >= fit.height) {
    FThumbs[Index(c.page)] = Pack(FitInto(img, FBox, FBackground));
    ++FThumbsDone;
  }
  // Only the page is reported, even when the thumbnail was made along with it.
  return Unit{Kind::Page, c.page};
}

gfx::Image Renderer::MakeThumbnail(int page) const {
  const Size fit = FitSize(FDoc.PageSize(page), FBox);
  // A PDF page is rendered at twice the thumbnail's size, however small the page, and
  // averaged down; a picture is decoded no larger than it needs and averaged to the size.
  const Size src = FDoc.Banded(page) ? Size{2 * fit.width, 2 * fit.height} : fit;
  const gfx::Image img = FDoc.Render(page, src, 0, src.height);
  return FitInto(img, FBox, FBackground);
}

Renderer::Unit Renderer::RenderThumbnail(int page) {
  try {
    FThumbs[Index(page)] = Pack(MakeThumbnail(page));
    // Callers pick only pages with neither thumbnail nor failure, so the page isn't counted twice.
    ++FThumbsDone;
    return Unit{Kind::Thumbnail, page};
  } catch (const std::exception& e) {
    Fail(page, e.what());
    return Unit{Kind::Failure, page};
  }
}

// ---- With worker threads --------------------------------------------------------------------
namespace {
constexpr std::chrono::milliseconds kWait{4};  // the most Step waits for a worker's result
}

Renderer::Unit Renderer::StepThreaded(const std::function<bool(int)>& visible, Clock::time_point deadline) {
  if (FReady.empty())
    for (RenderResult& r : FPool->Take(std::chrono::milliseconds{0})) Accept(std::move(r));
  // Runs before any waiting, so that the workers have jobs while this thread sleeps.
  Schedule(visible);
  const auto now = Clock::now();
  if (FReady.empty() && FPool->InFlight() > 0 && now < deadline) {
    const auto wait = std::min<Clock::duration>(kWait, deadline - now);
    // The cast rounds down: with 0.8 ms left until the deadline, this only looks without waiting.
    for (RenderResult& r : FPool->Take(std::chrono::duration_cast<std::chrono::milliseconds>(wait))) Accept(std::move(r));
    // The results taken have made room for more jobs.
    Schedule(visible);
  }
  if (!FReady.empty()) {
    // One Take may bring several results; the others stay in FReady for the next Steps.
    const Unit u = FReady.front();
    FReady.pop_front();
    return u;
  }
  return FPool->InFlight() > 0 ? Unit{Kind::Pending, 0} : Unit{};
}

// The current page first (ahead of every queued job), then the thumbnails in view, then the
// neighbouring pages, then the other thumbnails in page order; no more jobs in flight than
// twice the workers, so that a change of page waits for little.
void Renderer::Schedule(const std::function<bool(int)>& visible) {
  const int n = FDoc.PageCount();
  // Not subject to the limit below, and repeated on each call: SubmitPage ignores a page already
  // in flight at this size.
  if (NeedsPage(FCurrent)) SubmitPage(FCurrent, true);
  const int most = 2 * FPool->Threads();
  // Asked anew before each job, as each one submitted raises the count. Finished results not yet
  // taken count as well.
  const auto room = [&] { return FPool->InFlight() < most; };
  const auto wanted = [&](int p) { return !FThumbs[Index(p)] && !FFailed[Index(p)] && !FThumbQueued[Index(p)]; };
  if (FThumbsDone < n)
    for (int p = FNextThumb; p <= n && room(); ++p)
      if (wanted(p) && visible(p)) SubmitThumbnail(p);
  for (int p : {FCurrent + 1, FCurrent - 1})
    if (room() && WantsAhead(p)) SubmitPage(p, false);
  while (FNextThumb <= n && (FThumbs[Index(FNextThumb)] || FFailed[Index(FNextThumb)])) ++FNextThumb;
  for (int p = FNextThumb; p <= n && room(); ++p)
    if (wanted(p)) SubmitThumbnail(p);
}

bool Renderer::SubmitPage(int page, bool urgent) {
  try {
    const Size size = ZoomedSize(page);
    // The size is part of the key, so a running job for an old zoom doesn't hold back the page at
    // the new one.
    for (const auto& [p, s] : FPagesQueued)
      if (p == page && s == size) return false;
    RenderJob job;
    job.kind = RenderJob::Kind::Page;
    job.page = page;
    job.epoch = FEpoch;
    job.source = FDoc.Source(page, job.index);
    job.size = size;
    job.box = FBox;
    job.background = FBackground;
    const Size fit = FitSize(size, FBox);
    job.thumbnailToo = !FThumbs[Index(page)] && !FThumbQueued[Index(page)] && size.width >= fit.width &&
                       size.height >= fit.height;
    // Keeps Schedule from queueing a separate thumbnail job while this page job is to bring one.
    if (job.thumbnailToo) FThumbQueued[Index(page)] = true;
    FPagesQueued.emplace_back(page, size);
    FPool->Submit(std::move(job), urgent);
    return true;
  } catch (const std::exception& e) {
    Fail(page, e.what());
    // Nothing was submitted, so the failure goes straight to FReady for Step to report.
    FReady.push_back(Unit{Kind::Failure, page});
    return false;
  }
}

bool Renderer::SubmitThumbnail(int page) {
  try {
    const Size fit = FitSize(FDoc.PageSize(page), FBox);
    RenderJob job;
    job.kind = RenderJob::Kind::Thumbnail;
    job.page = page;
    job.epoch = FEpoch;
    job.source = FDoc.Source(page, job.index);
    // The same source size as in MakeThumbnail; the two must change together.
    job.size = FDoc.Banded(page) ? Size{2 * fit.width, 2 * fit.height} : fit;
    job.box = FBox;
    job.background = FBackground;
    FThumbQueued[Index(page)] = true;
    FPool->Submit(std::move(job), false);
    return true;
  } catch (const std::exception& e) {
    Fail(page, e.what());
    FReady.push_back(Unit{Kind::Failure, page});
    return false;
  }
}

void Renderer::Accept(RenderResult r) {
  const RenderJob& job = r.job;
  if (job.epoch != FEpoch) return;
  const int page = job.page;
  const std::size_t i = Index(page);
  // The marks are cleared before the error is looked at, so that a failed job doesn't leave its
  // page marked as in flight.
  if (job.kind == RenderJob::Kind::Page)
    std::erase_if(FPagesQueued, [&](const auto& q) { return q.first == page && q.second == job.size; });
  if (job.kind == RenderJob::Kind::Thumbnail || job.thumbnailToo) FThumbQueued[i] = false;
  if (!r.error.empty()) {
    // A page can have both a page job and a thumbnail job that fail; only the first gives a unit.
    if (!FFailed[i]) {
      Fail(page, r.error);
      FReady.push_back(Unit{Kind::Failure, page});
    }
    return;
  }
  bool thumb = false;
  // A thumbnail is kept wherever its page lies, while the full page below must still be near the
  // current one and of the right size.
  if (r.thumbnail && !FThumbs[i] && !FFailed[i]) {
    FThumbs[i] = std::move(r.thumbnail);
    ++FThumbsDone;
    thumb = true;
  }
  bool shown = false;
  if (r.page && !FFailed[i] && page >= FCurrent - 1 && page <= FCurrent + 1 && !FullPage(page)) {
    try {
      if (ZoomedSize(page) == job.size) {
        Cached c;
        c.page = page;
        c.bitmap = std::move(r.page);
        c.rowsDone = c.bitmap->image.height;
        std::erase_if(FPages, [&](const Cached& k) { return k.page == page; });
        FPages.push_back(std::move(c));
        shown = true;
      }
    } catch (const std::exception&) {
    }
  }
  // One unit covers both pictures. A result of which nothing was kept gives none.
  if (shown)
    FReady.push_back(Unit{Kind::Page, page});
  else if (thumb)
    FReady.push_back(Unit{Kind::Thumbnail, page});
}

// Page jobs not started are dropped where the page is no longer wanted at their size; those
// running finish, and their result is dropped then.
void Renderer::ForgetJobs() {
  if (!FPool) return;
  const auto stale = [&](const RenderJob& j) {
    // Thumbnails depend on neither the zoom nor the current page.
    if (j.kind != RenderJob::Kind::Page) return false;
    if (j.page < FCurrent - 1 || j.page > FCurrent + 1) return true;
    try {
      return ZoomedSize(j.page) != j.size;
    } catch (const std::exception&) {
      return true;
    }
  };
  // The marks of withdrawn jobs must go too, or SubmitPage would take the page for one in flight
  // and not submit it again.
  for (const RenderJob& j : FPool->Cancel(stale)) {
    std::erase_if(FPagesQueued, [&](const auto& q) { return q.first == j.page && q.second == j.size; });
    if (j.thumbnailToo) FThumbQueued[Index(j.page)] = false;
  }
}

}  // namespace view
