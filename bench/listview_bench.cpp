// A virtual (owner-data) list view in report style on the headless backend: opening it, going
// to the last row, and one frame (the focus one row down, then the paint), at 10, 1 000 and
// 1 000 000 rows. A flat line across row counts is the point: the list asks for and draws
// the rows on screen only. The rows asked for per iteration are reported as a counter.
#include <benchmark/benchmark.h>

#include <string>

#include "vcl/backend/headless/headless.h"
#include "vcl/comctrls.h"
#include "vcl/forms.h"

using namespace vcl;

namespace {

struct Scene {
  TForm form{nullptr};
  TListView* list;
  long long asked = 0;
  explicit Scene(int rows) {
    Application->SetBackend(std::make_unique<backend::HeadlessBackend>());
    Application->ResetTerminated();
    form.SetBounds(0, 0, 400, 300);
    list = new TListView(&form);
    list->SetBounds(8, 8, 380, 280);
    list->SetViewStyle(vsReport);
    for (const char* c : {"Name", "Size", "Kind"}) list->Columns()->Add()->SetCaption(c);
    list->SetOwnerData(true);
    list->OnData = [this](TObject*, TListItem* it) {
      ++asked;
      it->SetCaption("Row " + std::to_string(it->Index()));
      it->SubItems()->Add(std::to_string(it->Index() % 997));
      it->SubItems()->Add("file");
    };
    list->Items()->SetCount(rows);
    list->SetParent(&form);
  }
  void Open() {
    form.Show();
    Application->ProcessMessages();
  }
  ~Scene() {
    form.Hide();
    Application->ProcessMessages();
  }
};

void BM_ListViewOpen(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  long long asked = 0;
  for (auto _ : state) {
    Scene s(n);
    s.Open();
    asked += s.asked;
  }
  state.counters["rows_asked"] = benchmark::Counter(static_cast<double>(asked), benchmark::Counter::kAvgIterations);
}

void BM_ListViewScrollToEnd(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Scene s(n);
  s.Open();
  s.asked = 0;
  bool atEnd = false;
  for (auto _ : state) {
    atEnd = !atEnd;
    s.list->ScrollTo(atEnd ? n : 0, 0);
    Application->ProcessMessages();
  }
  state.counters["rows_asked"] = benchmark::Counter(static_cast<double>(s.asked), benchmark::Counter::kAvgIterations);
}

void BM_ListViewFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Scene s(n);
  s.Open();
  s.asked = 0;
  int i = 0;
  for (auto _ : state) {
    i = i + 1 < n ? i + 1 : 0;
    s.list->SetItemIndex(i);
    s.list->Items()->Item(i)->MakeVisible();
    Application->ProcessMessages();
  }
  state.counters["rows_asked"] = benchmark::Counter(static_cast<double>(s.asked), benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_ListViewOpen)->Arg(10)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListViewScrollToEnd)->Arg(10)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListViewFrame)->Arg(10)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
