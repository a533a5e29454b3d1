#pragma once
// The pictures of a document's pages, made a piece at a time: a thumbnail of every page (all
// kept) and full pages at the current zoom (kept for the current page and its neighbours
// only). Step does the most urgent piece of work: the current page, then the thumbnails in
// view, then the neighbouring pages, then the remaining thumbnails in page order.
#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "view/document.h"
#include "view/packed_thumbnail.h"
#include "view/render_pool.h"
#include "vcl/gfx/codecs.h"

namespace view {

class Renderer {
 public:
  // threads 0: every piece is rendered by Step on the calling thread, a page in bands. More:
  // worker threads render whole pages and thumbnails, and Step hands over what they made.
  Renderer(const Document& doc, Size thumbnailBox, gfx::Color background, int threads = 0);
  ~Renderer();

  // Pixels of a full page per piece of work: a page is rendered in bands of about this many.
  static constexpr long long kBandPixels = 128 * 1024;
  // Neighbouring pages larger than this (in pixels) are not made ahead.
  static constexpr long long kMaxNeighbourArea = 8LL << 20;

  Size ThumbnailBox() const { return FBox; }
  // The page's thumbnail, box-sized and packed, or null while it is not made (or failed).
  const std::shared_ptr<const PackedImage>& Thumbnail(int page) const { return FThumbs[Index(page)]; }
  // The same unpacked (an empty picture while it is not made).
  gfx::Image ThumbnailImage(int page) const { return FThumbs[Index(page)] ? Unpack(*FThumbs[Index(page)]) : gfx::Image(); }
  bool Failed(int page) const { return FFailed[Index(page)]; }
  // Thumbnails made, and pages given up on, together.
  int ThumbnailsDone() const { return FThumbsDone; }

  // Zoom as a factor (1 is 100 %); a change drops every full page made at another size.
  double Zoom() const { return FZoom; }
  void SetZoom(double zoom);
  // Device pixels per logical pixel of the full pages (the window's scale, 1 to 4); a change
  // drops every full page made.
  int Density() const { return FDensity; }
  void SetDensity(int density);
  // A full page's size in pixels at the zoom and density, made smaller where it would pass
  // kMaxPageSide or kMaxPageArea.
  Size ZoomedSize(int page) const;
  // The zoom a full page is shown at: Zoom(), or less where ZoomedSize made it smaller.
  double ReachedZoom(int page) const;
  // The page shown; full pages other than it and its neighbours are dropped.
  int Current() const { return FCurrent; }
  void SetCurrent(int page);
  // A complete full page at the current zoom, or null. Never changed once complete.
  std::shared_ptr<const gfx::Bitmap> FullPage(int page) const;
  long long CachedPixels() const;

  // Pending: nothing finished yet while workers render (Step waited a little for them).
  enum class Kind { None, Thumbnail, PageBand, Page, Failure, Pending };
  struct Unit {
    Kind kind = Kind::None;
    int page = 0;
  };
  // Does one piece of work; visible(page) tells whether a thumbnail is in view. With workers,
  // hands over one finished piece, waiting for one until deadline at the latest.
  using Clock = std::chrono::steady_clock;
  Unit Step(const std::function<bool(int)>& visible, Clock::time_point deadline = Clock::time_point::max());
  bool Busy() const;
  // Jobs given to the workers and not taken back yet (0 without workers).
  int InFlight() const { return FPool ? FPool->InFlight() : 0; }
  // Forgets a thumbnail made, so that it is made again (tests: work to queue at will).
  void DropThumbnailForTest(int page) {
    if (FThumbs[Index(page)]) --FThumbsDone;
    FThumbs[Index(page)].reset();
    FNextThumb = std::min(FNextThumb, page);
  }
  // Forgets a page the document left out; the pages after it move up by one.
  void RemovePage(int page);
  // Problems met while rendering since the last call, one line each ("PATH: what").
  std::vector<std::string> TakeProblems() { return std::move(FProblems); }

  // Makes a thumbnail from scratch (the oracle for the ones Step makes, and its worker).
  gfx::Image MakeThumbnail(int page) const;

 private:
  struct Cached {
    int page = 0;
    std::shared_ptr<gfx::Bitmap> bitmap;  // filled band by band
    int rowsDone = 0;
    bool complete() const { return rowsDone >= bitmap->image.height; }
  };
  std::size_t Index(int page) const { return static_cast<std::size_t>(page - 1); }
  bool NeedsPage(int page) const;
  bool WantsAhead(int page) const;  // a neighbour to make ahead of time
  Unit RenderBand(int page);
  Unit RenderThumbnail(int page);
  Unit Completed(const Cached& c);
  // With worker threads: hands over what they finished, gives them the next jobs.
  Unit StepThreaded(const std::function<bool(int)>& visible, Clock::time_point deadline);
  void Schedule(const std::function<bool(int)>& visible);
  bool SubmitPage(int page, bool urgent);
  bool SubmitThumbnail(int page);
  void Accept(RenderResult r);
  void ForgetJobs();
  void Fail(int page, const std::string& why);
  void Trim();

  const Document& FDoc;
  Size FBox;
  gfx::Color FBackground;
  std::vector<std::shared_ptr<const PackedImage>> FThumbs;
  std::vector<bool> FFailed;
  int FThumbsDone = 0;
  int FNextThumb = 1;  // no page below this one lacks a thumbnail
  double FZoom = 1.0;
  int FDensity = 1;
  int FCurrent = 0;
  std::vector<Cached> FPages;  // at most three
  std::vector<std::string> FProblems;
  // With worker threads.
  std::unique_ptr<RenderPool> FPool;
  std::uint64_t FEpoch = 0;              // a page's removal renumbers: older results are dropped
  std::vector<bool> FThumbQueued;        // a thumbnail job is in flight
  std::vector<std::pair<int, Size>> FPagesQueued;  // page jobs in flight: page and size
  std::deque<Unit> FReady;               // units handed over, one a Step
};

}  // namespace view
