// Trees and grids on the headless backend, against their size: a tree of up to 100 000 nodes
// (build and open, expand everything, scroll to the end, one frame) and grids of up to
// 1 000 x 1 000 cells (scroll to the end, one frame, edit a cell). Flat lines across sizes
// are the point: the work follows what shows, not what exists.
#include <benchmark/benchmark.h>

#include <string>

#include "vcl/backend/headless/headless.h"
#include "vcl/comctrls.h"
#include "vcl/forms.h"
#include "vcl/grids.h"

using namespace vcl;

namespace {

void UseHeadless() {
  Application->SetBackend(std::make_unique<backend::HeadlessBackend>());
  Application->ResetTerminated();
}

// n nodes: top-level nodes of nine children each.
void Fill(TTreeView* t, int n) {
  TTreeNode* parent = nullptr;
  for (int i = 0; i < n; ++i) {
    if (i % 10 == 0) parent = t->Items()->Add(nullptr, "Folder " + std::to_string(i));
    else t->Items()->AddChild(parent, "Item " + std::to_string(i));
  }
}

struct TreeScene {
  TForm form{nullptr};
  TTreeView* tree;
  explicit TreeScene(int n) {
    UseHeadless();
    form.SetBounds(0, 0, 400, 300);
    tree = new TTreeView(&form);
    tree->SetBounds(8, 8, 300, 280);
    tree->SetParent(&form);
    Fill(tree, n);
    form.Show();
    Application->ProcessMessages();
  }
  ~TreeScene() {
    form.Hide();
    Application->ProcessMessages();
  }
};

// Built, shown and painted once: the cost a node.
void BM_TreeOpen(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    TreeScene s(n);
    benchmark::DoNotOptimize(s.tree->VertScrollBar()->Max());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TreeOpen)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Every node expanded, the last one selected (scrolled to), and a frame.
void BM_TreeExpandAllAndScrollToEnd(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TreeScene s(n);
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < s.tree->Items()->RootCount(); ++i) s.tree->Items()->Root(i)->Collapse(false);
    s.tree->SetTopRow(0);
    Application->ProcessMessages();
    state.ResumeTiming();
    for (int i = 0; i < s.tree->Items()->RootCount(); ++i) s.tree->Items()->Root(i)->Expand(false);
    s.tree->SetSelected(s.tree->VisibleNodes().back());
    Application->ProcessMessages();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TreeExpandAllAndScrollToEnd)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One frame of the expanded tree: scrolled one row, painted.
void BM_TreeFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TreeScene s(n);
  for (int i = 0; i < s.tree->Items()->RootCount(); ++i) s.tree->Items()->Root(i)->Expand(false);
  Application->ProcessMessages();
  const int rows = static_cast<int>(s.tree->VisibleNodes().size());
  int top = 0;
  for (auto _ : state) {
    top = top + 1 < rows ? top + 1 : 0;
    s.tree->SetTopRow(top);
    Application->ProcessMessages();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TreeFrame)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

struct GridScene {
  TForm form{nullptr};
  TStringGrid* grid;
  explicit GridScene(int n) {
    UseHeadless();
    form.SetBounds(0, 0, 500, 400);
    grid = new TStringGrid(&form);
    grid->SetBounds(8, 8, 480, 380);
    grid->SetParent(&form);
    grid->SetColCount(n);
    grid->SetRowCount(n);
    grid->SetOptions(grid->Options() | (1u << goEditing));
    form.Show();
    Application->ProcessMessages();
  }
  ~GridScene() {
    form.Hide();
    Application->ProcessMessages();
  }
};

// Ctrl+End and Ctrl+Home, each a frame.
void BM_GridScrollToEnd(benchmark::State& state) {
  GridScene s(static_cast<int>(state.range(0)));
  bool end = false;
  for (auto _ : state) {
    end = !end;
    std::uint16_t key = end ? VK_END : VK_HOME;
    s.grid->KeyDown(key, ssCtrl);
    Application->ProcessMessages();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GridScrollToEnd)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One frame: scrolled a row down (wrapping), painted.
void BM_GridFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  GridScene s(n);
  int top = 1;
  for (auto _ : state) {
    top = top + 1 < n ? top + 1 : 1;
    s.grid->SetTopRow(top);
    Application->ProcessMessages();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GridFrame)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A cell edited in place: the editor opened on the current cell, a character typed, closed
// with Enter, a frame.
void BM_GridEditCell(benchmark::State& state) {
  GridScene s(static_cast<int>(state.range(0)));
  std::uint16_t end = VK_END;
  s.grid->KeyDown(end, ssCtrl);
  Application->ProcessMessages();
  for (auto _ : state) {
    s.grid->SetEditorMode(true);
    s.grid->InplaceEditor()->SetSelText("x");
    s.grid->SetEditorMode(false);
    Application->ProcessMessages();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GridEditCell)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
