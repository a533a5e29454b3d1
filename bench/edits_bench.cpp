// The memo at 10 and 100 000 lines, ten of them showing: opening the text, scrolling a line
// and typing a character, each with the paint that follows. The line index and the paint of the visible
// lines only keep the cost of a frame the same at both sizes.
#include <benchmark/benchmark.h>

#include <string>

#include "vcl/backend/headless/headless.h"
#include "vcl/forms.h"
#include "vcl/gfx/font.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

std::string Lines(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "Line " + std::to_string(i) + " of the memo, with some words on it\n";
  return s;
}

// The backend outlives the form.
struct Headless {
  Headless() { Application->SetBackend(std::make_unique<backend::HeadlessBackend>()); }
  ~Headless() { Application->SetBackend(nullptr); }
};

struct MemoForm {
  Headless headless;
  TForm form{nullptr};
  TMemo* memo;
  explicit MemoForm(int lines) {
    form.SetClientSize(400, 300);
    memo = new TMemo(&form);
    memo->SetParent(&form);
    // Ten lines show, so that a 10-line text fills it as a long one does.
    memo->SetBounds(0, 0, 400, 10 * memo->Font()->Handle()->lineHeight() + 6);
    memo->Lines()->SetText(Lines(lines));
    form.Show();
    memo->SetFocus();
    Application->ProcessMessages();
  }
};

void BM_MemoOpen(benchmark::State& state) {
  MemoForm f(10);
  const std::string text = Lines(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    f.memo->SetText(text);
    Application->ProcessMessages();
  }
  state.counters["lines"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_MemoOpen)->Arg(10)->Arg(100000)->Unit(benchmark::kMillisecond);

// One line down and back, each painted: two frames.
void BM_MemoScrollFrame(benchmark::State& state) {
  MemoForm f(static_cast<int>(state.range(0)));
  f.memo->SetTopIndex(f.memo->LineCount() > 20 ? f.memo->LineCount() / 2 : 0);
  for (auto _ : state) {
    f.memo->SetTopIndex(f.memo->TopIndex() + 1);
    Application->ProcessMessages();
    f.memo->SetTopIndex(f.memo->TopIndex() - 1);
    Application->ProcessMessages();
  }
  state.counters["lines"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_MemoScrollFrame)->Arg(10)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A character typed in the middle of the text and taken back, each painted: two frames.
void BM_MemoTypeFrame(benchmark::State& state) {
  MemoForm f(static_cast<int>(state.range(0)));
  f.memo->SetSelStart(f.memo->OffsetOf({f.memo->LineCount() / 2, 5}));
  std::uint16_t back = VK_BACK;
  for (auto _ : state) {
    char32_t ch = U'x';
    f.memo->KeyPress(ch);
    Application->ProcessMessages();
    back = VK_BACK;
    f.memo->KeyDown(back, 0);
    Application->ProcessMessages();
  }
  state.counters["lines"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_MemoTypeFrame)->Arg(10)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
