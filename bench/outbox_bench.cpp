// Figures for paint, layout, clicks, memory and start-up, named so that runs can be compared.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "Unit1/Unit1.h"
#include "outllook/outllook.h"
#include "live_heap.h"
#include "vcl/access.h"
#include "vcl/backend/headless/headless.h"
#include "vcl/gfx/codecs.h"
#include "vcl/gfx/font.h"
#include "vcl/gfx/painter.h"
#include "vcl/gfx/stretch.h"
#include "vcl/gfx/text/cache.h"
#include "vcl/forms.h"
#include "vcl/streaming/dfm.h"
#include "vcl/streaming/loader.h"

namespace {

using namespace vcl;

vcl::backend::HeadlessBackend* gBackend = nullptr;

void UseHeadless() {
  auto b = std::make_unique<vcl::backend::HeadlessBackend>();
  gBackend = b.get();
  Application->SetBackend(std::move(b));
}

// The demo form, shown and painted, with `pages` pages in all, at a device scale.
TForm1* MakeDemo(int pages, int clientWidth = 0, int clientHeight = 0, int scale = 1) {
  UseHeadless();
  gBackend->setDefaultScale(scale);
  Application->CreateForm(Form1);
  TForm1* f = Form1;
  if (clientWidth > 0) f->SetClientSize(clientWidth, clientHeight);
  for (int i = 2; i < pages; ++i) f->OutBox1->AddPage(f->Image1->Picture());
  f->Show();
  Application->ProcessMessages();
  return f;
}

void Drop(TForm1* f) {
  delete f;
  Form1 = nullptr;
  Application->SetBackend(nullptr);
}

long long Presented(TCustomForm* f) { return gBackend->window(f->Window()->id())->presentedPixels(); }

void FillFramebuffer(benchmark::State& state) {
  gfx::Framebuffer fb(1920, 1080);
  gfx::Color c = gfx::rgb(1, 2, 3);
  for (auto _ : state) {
    fb.fill(c);
    c ^= 0x00FFFFFF;
    benchmark::DoNotOptimize(fb.pixels().data());
  }
}
BENCHMARK(FillFramebuffer)->Name("FillFramebuffer/1920x1080");

// Seconds for one fill of a framebuffer of the given size: the best of a few.
double FillSeconds(int w, int h) {
  gfx::Framebuffer fb(w, h);
  double best = 1e9;
  for (int i = 0; i < 20; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    fb.fill(gfx::rgb(1, 2, static_cast<std::uint8_t>(i)));
    benchmark::DoNotOptimize(fb.pixels().data());
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  return best;
}

void FullRepaintDemo(benchmark::State& state) {
  TForm1* f = MakeDemo(2);
  for (auto _ : state) f->RepaintAll();
  Drop(f);
}
BENCHMARK(FullRepaintDemo)->Name("FullRepaint/demo");

void FullRepaintLarge(benchmark::State& state) {
  TForm1* f = MakeDemo(1000, 1920, 1080);
  for (auto _ : state) f->RepaintAll();
  Drop(f);
}
BENCHMARK(FullRepaintLarge)->Name("FullRepaint/1920x1080/1000");

// The same form at a device scale (at 2: 3840 x 2160 device pixels); x_fill is the repaint's time over one
// fill of that device framebuffer, measured in the same run.
void FullRepaintLargeScaled(benchmark::State& state, int scale) {
  TForm1* f = MakeDemo(1000, 1920, 1080, scale);
  const double fill = FillSeconds(f->Framebuffer().width(), f->Framebuffer().height());
  double spent = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    f->RepaintAll();
    spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  state.counters["fill_us"] = fill * 1e6;
  state.counters["x_fill"] = state.iterations() ? spent / static_cast<double>(state.iterations()) / fill : 0;
  Drop(f);
}
BENCHMARK_CAPTURE(FullRepaintLargeScaled, scale1, 1)->Name("FullRepaint/1920x1080/1000/scale1");
BENCHMARK_CAPTURE(FullRepaintLargeScaled, scale2, 2)->Name("FullRepaint/1920x1080/1000/scale2");

void PaintNoChange(benchmark::State& state) {
  TForm1* f = MakeDemo(static_cast<int>(state.range(0)));
  long long caused = 0;
  for (auto _ : state) {
    f->OutBox1->Invalidate();
    f->PaintPending();  // the component's own paint: its layout finds everything in place
    long long before = Presented(f);
    Application->ProcessMessages();
    caused += Presented(f) - before;
  }
  state.counters["invalidated_pixels"] = benchmark::Counter(static_cast<double>(caused), benchmark::Counter::kAvgIterations);
  Drop(f);
}
BENCHMARK(PaintNoChange)->Name("PaintNoChange")->Arg(100)->Arg(1000)->Arg(10000);

void Relayout(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  TForm1* f = MakeDemo(n);
  bool wide = false;
  double ns = 0;
  for (auto _ : state) {
    wide = !wide;
    auto t0 = std::chrono::steady_clock::now();
    f->OutBox1->SetDimensione_Sx(wide ? 170 : 100);  // two thumbnails a row, or one: all move
    Application->ProcessMessages();
    ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
  }
  state.counters["ns_per_page"] = ns / static_cast<double>(state.iterations()) / n;
  Drop(f);
}
BENCHMARK(Relayout)->Name("Relayout")->Arg(100)->Arg(1000)->Arg(10000);

void AddPages(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    TForm1* f = MakeDemo(2);
    state.ResumeTiming();
    for (int i = 0; i < 10000; ++i) f->OutBox1->AddPage(f->Image1->Picture());
    Application->ProcessMessages();
    state.PauseTiming();
    Drop(f);
    state.ResumeTiming();
  }
}
BENCHMARK(AddPages)->Name("AddPages/10000")->Unit(benchmark::kMillisecond);

void ClickThumbnail(benchmark::State& state) {
  // Pages 2 and 3 both bring the same content panel forward: only the frame moves.
  TForm1* f = MakeDemo(4);
  TControl* strip = f->OutBox1->Controls(0);  // the strip is the component's first child
  long long repainted = 0;
  int which = 0;
  for (auto _ : state) {
    which ^= 1;
    // Page 2 at (10, 90) and page 3 at (10, 170) of the strip, one row each.
    TPoint at = strip->ClientToForm(TPoint{10 + 25, (which ? 170 : 90) + 20});
    long long before = Presented(f);
    for (auto type : {vcl::backend::EventType::MouseDown, vcl::backend::EventType::MouseUp}) {
      vcl::backend::Event e;
      e.type = type;
      e.window = f->Window()->id();
      e.x = at.X;
      e.y = at.Y;
      gBackend->inject(e);
    }
    Application->ProcessMessages();
    repainted += Presented(f) - before;
  }
  state.counters["repainted_pixels"] = benchmark::Counter(static_cast<double>(repainted), benchmark::Counter::kAvgIterations);
  Drop(f);
}
BENCHMARK(ClickThumbnail)->Name("ClickThumbnail");

void MemoryPerPage(benchmark::State& state) {
  double perPage = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TForm1* f = MakeDemo(2);
    long long before = LiveHeapBytes();
    state.ResumeTiming();
    for (int i = 0; i < 10000; ++i) f->OutBox1->AddPage(f->Image1->Picture());
    state.PauseTiming();
    perPage = static_cast<double>(LiveHeapBytes() - before) / 10000.0;
    Drop(f);
    state.ResumeTiming();
  }
  state.counters["bytes_per_page"] = perPage;
}
BENCHMARK(MemoryPerPage)->Name("MemoryPerPage/10000")->Iterations(3)->Unit(benchmark::kMillisecond);

void StartupToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    TForm1* f = MakeDemo(2);
    state.PauseTiming();
    Drop(f);
    state.ResumeTiming();
  }
}
BENCHMARK(StartupToFirstFrame)->Name("StartupToFirstFrame")->Unit(benchmark::kMicrosecond);

// Writing the screenshot: the demo's first frame, and a large window of a thousand pages.
void ScreenshotPng(benchmark::State& state) {
  TForm1* f = state.range(0) ? MakeDemo(1000, 1920, 1080) : MakeDemo(2);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::vector<std::uint8_t> png = gfx::encodePng(f->Framebuffer(), f->Framebuffer().bounds());
    bytes = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  Drop(f);
}
BENCHMARK(ScreenshotPng)->Name("ScreenshotPng")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Measuring mixed-script text once its glyphs are cached, faces lacking characters included.
void TextWidthMixedScripts(benchmark::State& state) {
  const auto font = gfx::Font::get(gfx::FontKey{"MS Sans Serif", 11});
  const std::string text = "Pagina 1 \u0395\u03BB\u03BB\u03AC\u03B4\u03B1 \u041A\u0438\u0440 \u4E2D\u6587";
  benchmark::DoNotOptimize(font->textWidth(text));
  for (auto _ : state) benchmark::DoNotOptimize(font->textWidth(text));
}
BENCHMARK(TextWidthMixedScripts)->Name("TextWidth/mixed-scripts");

// A thousand lines of mixed scripts (Latin, Greek, Arabic with digits, Hebrew, Devanagari,
// Thai, CJK) shaped, ordered and drawn: from scratch (the line cache off) and repainted.
void TextMixedScripts1000Lines(benchmark::State& state) {
  const bool cached = state.range(0) != 0;
  const auto font = gfx::Font::get(gfx::FontKey{"MS Sans Serif", 11});
  const char* const pieces[] = {"Pagina numero", "\u0395\u03BB\u03BB\u03AC\u03B4\u03B1",
                                "\u0633\u0644\u0627\u0645 123", "\u05E9\u05DC\u05D5\u05DD world",
                                "\u0915\u094D\u0937\u0924\u094D\u0930\u093F\u092F", "\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35",
                                "\u4E2D\u6587\u5B57\u4F53"};
  std::vector<std::string> lines;
  for (int i = 0; i < 1000; ++i) {
    std::string line = std::to_string(i) + " ";
    for (int k = 0; k < 4; ++k) line += std::string(pieces[(i + k * 3) % 7]) + " ";
    lines.push_back(std::move(line));
  }
  gfx::Framebuffer fb(640, 1000 * font->lineHeight(), gfx::rgb(255, 255, 255));
  gfx::Painter p(fb);
  gfx::text::setLineCacheEnabled(cached);
  for (auto _ : state) {
    int y = 0;
    for (const std::string& line : lines) {
      p.drawText(*font, 0, y, line, gfx::rgb(0, 0, 0));
      y += font->lineHeight();
    }
  }
  gfx::text::setLineCacheEnabled(true);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(TextMixedScripts1000Lines)->Name("Text/1000-lines-mixed-scripts")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A form description with `count` panels; each gets `entries` (indented two deeper).
std::string PanelsDescription(int count, const std::string& entries) {
  std::string text = "object Form1: TForm\n  ClientWidth = 400\n  ClientHeight = 300\n";
  for (int i = 0; i < count; ++i) text += "  object Panel" + std::to_string(i + 1) + ": TPanel\n" + entries + "  end\n";
  return text + "end\n";
}

void LoadDescription(benchmark::State& state, const std::string& text) {
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  for (auto _ : state) {
    auto form = std::make_unique<TForm>(nullptr);
    ReadComponentFromBytes(form.get(), bytes);
    state.PauseTiming();
    form.reset();
    state.ResumeTiming();
  }
}

// Each name is looked up among the root's components while loading.
void LoadNamedPanels(benchmark::State& state) {
  LoadDescription(state, PanelsDescription(static_cast<int>(state.range(0)), "    Left = 8\n"));
}
BENCHMARK(LoadNamedPanels)->Name("LoadNamedPanels")->Arg(100000)->Unit(benchmark::kMillisecond);

// Every Align and Height entry asks the parent to realign its children.
void LoadTopAlignedPanels(benchmark::State& state) {
  LoadDescription(state, PanelsDescription(static_cast<int>(state.range(0)), "    Height = 5\n    Align = alTop\n"));
}
BENCHMARK(LoadTopAlignedPanels)->Name("LoadTopAlignedPanels")->Arg(30000)->Unit(benchmark::kMillisecond);

// A binary description holding one list of ten million False items (10 MB): the tree read
// from it, in heap bytes per byte of input.
void ReadLongList(benchmark::State& state) {
  std::vector<std::uint8_t> data{'T', 'P', 'F', '0', 2, 'T', 'A', 0, 1, 'L', 1};
  data.insert(data.end(), 10000000, 8);
  data.insert(data.end(), {0, 0, 0});
  double perByte = 0;
  for (auto _ : state) {
    const long long before = LiveHeapBytes();
    dfm::Object tree = dfm::readBinary(data);
    perByte = static_cast<double>(LiveHeapBytes() - before) / static_cast<double>(data.size());
    benchmark::DoNotOptimize(tree);
  }
  state.counters["tree_bytes_per_input_byte"] = perByte;
}
BENCHMARK(ReadLongList)->Name("ReadLongList/10M")->Unit(benchmark::kMillisecond);

// One look of the accessibility watcher at the demo's whole tree with `pages` pages, after the
// current page changed: what an adaptor spends on each round of change notifications.
void AccessPoll(benchmark::State& state) {
  TForm1* f = MakeDemo(static_cast<int>(state.range(0)));
  access::Watcher w;
  w.Poll();
  std::size_t changes = 0;
  int page = 1;
  for (auto _ : state) {
    page = page == 1 ? 2 : 1;
    f->OutBox1->SetCurrentPage(page);
    changes += w.Poll().size();
  }
  state.counters["changes"] = benchmark::Counter(static_cast<double>(changes), benchmark::Counter::kAvgIterations);
  Drop(f);
}
BENCHMARK(AccessPoll)->Name("AccessPoll")->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A picture stretched into a rectangle: 2000 x 1500 reduced into 200 x 150 (area averaging)
// and 100 x 75 enlarged into 800 x 600 (nearest), at device scale 1 and 2.
void StretchDraw(benchmark::State& state) {
  const bool reduce = state.range(0) != 0;
  const int scale = static_cast<int>(state.range(1));
  gfx::Image img;
  img.width = reduce ? 2000 : 100;
  img.height = reduce ? 1500 : 75;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) img.pixels.push_back(gfx::rgb(x & 255, y & 255, (x ^ y) & 255));
  const gfx::Rect dest = reduce ? gfx::Rect{0, 0, 200, 150} : gfx::Rect{0, 0, 800, 600};
  gfx::Framebuffer fb(static_cast<int>(dest.right) * scale, static_cast<int>(dest.bottom) * scale);
  for (auto _ : state) {
    gfx::Painter painter(fb, scale);
    gfx::drawImageStretched(painter, img, dest);
    benchmark::DoNotOptimize(fb.pixels().data());
  }
  state.counters["ns_per_device_pixel"] = benchmark::Counter(
      static_cast<double>(fb.width()) * fb.height(), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(StretchDraw)->Name("StretchDraw")->ArgNames({"reduce", "scale"})
    ->Args({1, 1})->Args({1, 2})->Args({0, 1})->Args({0, 2})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
