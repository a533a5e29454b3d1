// The document viewer on generated PDFs of 100 and 1 000 pages, a folder of 100 JPEG scans
// and the largest picture allowed, on the headless backend through the real message loop:
// the first frame, the first page rendered, every thumbnail made (with the longest idle slice
// and the heap held afterwards), and two zoom steps on the largest picture.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include <sys/resource.h>

#include "docgen.h"
#include "live_heap.h"
#include "vcl/backend/headless/headless.h"
#include "view/ViewForm.h"

namespace {

using namespace vcl;
using Clock = std::chrono::steady_clock;

// The generated document of n pages, written once per run.
std::string Fixture(int pages) {
  const auto dir = std::filesystem::temp_directory_path() / "outbox-view-bench";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / ("doc-" + std::to_string(pages) + ".pdf")).string();
  if (!std::filesystem::exists(path)) docgen::WritePdf(path, pages);
  return path;
}

// A folder of n JPEG pages the size of an A4 scan at 150 dots per inch, written once per run.
std::string PhotoFolder(int pages) {
  const auto dir = std::filesystem::temp_directory_path() / "outbox-view-bench" / ("photos-" + std::to_string(pages));
  std::filesystem::create_directories(dir);
  for (int p = 1; p <= pages; ++p) {
    const auto file = dir / ("scan" + std::to_string(p) + ".jpg");
    if (!std::filesystem::exists(file)) docgen::WriteJpeg(file.string(), p, false, 1240, 1754);
  }
  return dir.string();
}

// Opens the document in a new viewer, shown and painted once: the first frame.
TViewForm* Open(const std::string& path) {
  Application->SetBackend(std::make_unique<vcl::backend::HeadlessBackend>());
  auto doc = std::make_unique<view::Document>();
  std::vector<std::string> problems;
  doc->Open({path}, problems);
  TViewForm* f = nullptr;
  Application->CreateForm(f);
  ViewForm = f;
  f->SetDocument(std::move(doc), problems);
  f->Show();
  Application->ProcessMessages();
  return f;
}

void Close(TViewForm* f) {
  delete f;
  ViewForm = nullptr;
  Application->SetBackend(nullptr);
}

void BM_ViewFirstFrame(benchmark::State& state) {
  const std::string path = Fixture(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    TViewForm* f = Open(path);
    state.PauseTiming();
    Close(f);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ViewFirstFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// From the start until the first page shows, rendered.
void BM_ViewFirstPage(benchmark::State& state) {
  const std::string path = Fixture(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    TViewForm* f = Open(path);
    while (!f->Renderer()->FullPage(1) || f->PageImage->Page() != f->Renderer()->FullPage(1)) Application->HandleMessage(false);
    Application->ProcessMessages();
    state.PauseTiming();
    Close(f);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ViewFirstPage)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// From the start until every thumbnail is made and painted; the longest idle slice, and the
// heap the viewer holds then (thumbnails, the pages cached, the controls).
void BM_ViewAllThumbnails(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  const std::string path = Fixture(pages);
  double longest = 0;
  long long held = 0, packed = 0;
  for (auto _ : state) {
    const long long before = LiveHeapBytes();
    TViewForm* f = Open(path);
    TEvent<TObject*, bool&> inner = Application->OnIdle;
    Application->OnIdle = [&](TObject* s, bool& done) {
      const auto t0 = Clock::now();
      inner(s, done);
      longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    };
    while (Application->HandleMessage(false)) {
    }
    state.PauseTiming();
    held = LiveHeapBytes() - before;
    packed = 0;
    for (int p = 1; p <= pages; ++p)
      if (f->Renderer()->Thumbnail(p)) packed += static_cast<long long>(f->Renderer()->Thumbnail(p)->bytes.size());
    Application->OnIdle = nullptr;
    Close(f);
    state.ResumeTiming();
  }
  state.counters["longest_slice_ms"] = longest;
  state.counters["heap_MB"] = static_cast<double>(held) / (1 << 20);
  state.counters["heap_per_page_KB"] = static_cast<double>(held) / 1024 / pages;
  state.counters["thumbnail_KB_per_page"] = static_cast<double>(packed) / 1024 / pages;
}
BENCHMARK(BM_ViewAllThumbnails)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same for a folder of JPEG scans: every thumbnail needs the whole picture decoded.
void BM_ViewPhotoThumbnails(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  const std::string path = PhotoFolder(pages);
  double longest = 0, first = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    TViewForm* f = Open(path);
    first = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    TEvent<TObject*, bool&> inner = Application->OnIdle;
    Application->OnIdle = [&](TObject* s, bool& done) {
      const auto t1 = Clock::now();
      inner(s, done);
      longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - t1).count());
    };
    while (Application->HandleMessage(false)) {
    }
    state.PauseTiming();
    Application->OnIdle = nullptr;
    Close(f);
    state.ResumeTiming();
  }
  state.counters["first_frame_ms"] = first;
  state.counters["longest_slice_ms"] = longest;
}
BENCHMARK(BM_ViewPhotoThumbnails)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);

// One zoom step on page 1 of a 100-page PDF, every thumbnail made: from 100 % to the zoom
// given (in percent) until the page shows at it. Side by side with the PDF renderer's own
// command for one page at that resolution: pdftoppm -r (96 x zoom) -f 1 -l 1.
void BM_ViewZoomStep(benchmark::State& state) {
  TViewForm* f = Open(Fixture(100));
  while (Application->HandleMessage(false)) {
  }
  const double zoom = static_cast<double>(state.range(0)) / 100;
  for (auto _ : state) {
    state.PauseTiming();
    f->SetZoom(1.0);
    while (Application->HandleMessage(false)) {
    }
    state.ResumeTiming();
    f->SetZoom(zoom);
    while (!f->Renderer()->FullPage(1) || f->PageImage->Page() != f->Renderer()->FullPage(1)) Application->HandleMessage(false);
    Application->ProcessMessages();
  }
  Close(f);
}
BENCHMARK(BM_ViewZoomStep)->Arg(125)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

// The strip of a 1 000-page PDF scrolled by about a thumbnail a frame once every thumbnail is
// made and packed: each frame unpacks the thumbnails that come into view.
void BM_ViewStripScroll(benchmark::State& state) {
  TViewForm* f = Open(Fixture(1000));
  while (Application->HandleMessage(false)) {
  }
  auto* strip = dynamic_cast<TScrollBox*>(f->Thumbnail(1)->Parent());
  TControlScrollBar* bar = strip->VertScrollBar();
  int pos = 0;
  for (auto _ : state) {
    pos += 151;
    if (pos >= bar->Range() - strip->ClientHeight()) pos = 0;
    bar->SetPosition(pos);
    Application->ProcessMessages();
  }
  Close(f);
}
BENCHMARK(BM_ViewStripScroll)->Unit(benchmark::kMicrosecond);

// The largest picture allowed (8192 x 8192: PNG, baseline JPEG, progressive JPEG), opened and
// zoomed in twice: the time, and the process's peak resident memory (run this benchmark on
// its own, --benchmark_filter=Largest, for the peak to be this one's).
void BM_ViewLargestPicture(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "outbox-view-bench";
  std::filesystem::create_directories(dir);
  const int kind = static_cast<int>(state.range(0));
  const std::string path = (dir / (kind == 0 ? "largest.png" : kind == 1 ? "largest.jpg" : "largest-p.jpg")).string();
  if (!std::filesystem::exists(path)) {
    if (kind == 0)
      docgen::WritePng(path, 1, 8192, 8192);
    else
      docgen::WriteJpeg(path, 2, kind == 2, 8192, 8192);
  }
  for (auto _ : state) {
    TViewForm* f = Open(path);
    while (Application->HandleMessage(false)) {
    }
    f->ZoomIn();
    while (Application->HandleMessage(false)) {
    }
    f->ZoomIn();
    while (Application->HandleMessage(false)) {
    }
    state.PauseTiming();
    Close(f);
    state.ResumeTiming();
  }
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  state.counters["peak_rss_MB"] = static_cast<double>(u.ru_maxrss) / 1024;
}
BENCHMARK(BM_ViewLargestPicture)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
