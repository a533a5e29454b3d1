// List boxes and combo boxes on the headless backend: the cost of a frame (move the
// selection one item, scroll, repaint) against the number of items, for fixed and variable
// heights, and of opening and closing a combo box's drop-down list. A flat line across item
// counts is the point: painting and hit testing cost the items on screen.
#include <benchmark/benchmark.h>

#include <string>

#include "vcl/backend/headless/headless.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

struct Scene {
  TForm form{nullptr};
  TListBox* list;
  TComboBox* combo;
  Scene(int items, bool variable) {
    Application->SetBackend(std::make_unique<backend::HeadlessBackend>());
    Application->ResetTerminated();
    form.SetBounds(0, 0, 400, 300);
    list = new TListBox(&form);
    list->SetBounds(8, 8, 200, 280);
    list->SetParent(&form);
    if (variable) {
      list->OnMeasureItem = [](TWinControl*, int i, int& h) { h = 12 + i % 7; };
      list->SetStyle(lbOwnerDrawVariable);
    }
    combo = new TComboBox(&form);
    combo->SetBounds(220, 8, 150, 21);
    combo->SetParent(&form);
    TStrings* s = list->Items();
    s->BeginUpdate();
    for (int i = 0; i < items; ++i) s->Add("Item " + std::to_string(i));
    s->EndUpdate();
    combo->Items()->Assign(list->Items());
    form.Show();
    Application->ProcessMessages();
  }
  ~Scene() {
    form.Hide();
    Application->ProcessMessages();
  }
};

// One frame: the selection moves down by one (scrolling once past the first screen), then the
// loop paints. Wraps to the top at the end of the list.
void BM_ListBoxFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Scene s(n, state.range(1) != 0);
  int i = 0;
  for (auto _ : state) {
    i = i + 1 < n ? i + 1 : 0;
    s.list->SetItemIndex(i);
    Application->ProcessMessages();
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(state.range(1) ? "variable" : "fixed");
}
BENCHMARK(BM_ListBoxFrame)->ArgsProduct({{10, 1000, 100000}, {0, 1}})->Unit(benchmark::kMicrosecond);

// A jump: to an item far away and back, each a frame.
void BM_ListBoxJump(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Scene s(n, false);
  bool far = false;
  for (auto _ : state) {
    far = !far;
    s.list->SetItemIndex(far ? n - 1 : 0);
    Application->ProcessMessages();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ListBoxJump)->Arg(10)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A list of variable heights filled item by item, outside BeginUpdate: each item added costs
// the same however long the list already is.
void BM_ListBoxFillVariable(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Scene s(0, true);
    for (int i = 0; i < n; ++i) s.list->Items()->Add("Item");
    Application->ProcessMessages();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ListBoxFillVariable)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The drop-down list opened, painted and closed.
void BM_ComboDropDown(benchmark::State& state) {
  Scene s(static_cast<int>(state.range(0)), false);
  s.combo->SetItemIndex(static_cast<int>(state.range(0)) / 2);
  for (auto _ : state) {
    s.combo->SetDroppedDown(true);
    Application->ProcessMessages();
    s.combo->SetDroppedDown(false);
    Application->ProcessMessages();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComboDropDown)->Arg(10)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
