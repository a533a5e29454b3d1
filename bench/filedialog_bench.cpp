// The toolkit's own file dialog on a large folder: reading and sorting a folder of N files,
// and opening the dialog on it (listing, filling the list, the first paint), for N up to
// 100 000. The folder is made once per size under the temporary folder and removed at exit.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "vcl/backend/headless/headless.h"
#include "vcl/dialogs/filedialogform.h"

using namespace vcl;
namespace fs = std::filesystem;

namespace {

struct Folders {
  std::map<int, fs::path> made;
  ~Folders() {
    for (const auto& [n, p] : made) fs::remove_all(p);
  }
  const fs::path& Of(int n) {
    auto it = made.find(n);
    if (it != made.end()) return it->second;
    const fs::path dir = fs::temp_directory_path() / ("outbox-filedialog-bench-" + std::to_string(n));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (int i = 0; i < n; ++i)
      if (std::FILE* f = std::fopen((dir / ("file" + std::to_string((i * 7919) % n) + ".txt")).c_str(), "w")) std::fclose(f);
    return made.emplace(n, dir).first->second;
  }
};
Folders folders;

void BM_ListFolder(benchmark::State& state) {
  const fs::path& dir = folders.Of(static_cast<int>(state.range(0)));
  filelist::Options opt;
  opt.patterns = {"*.txt"};
  for (auto _ : state) {
    filelist::Listing l = filelist::ListFolder(dir.string(), opt);
    benchmark::DoNotOptimize(l.entries.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ListFolder)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_OpenDialog(benchmark::State& state) {
  const fs::path& dir = folders.Of(static_cast<int>(state.range(0)));
  Application->SetBackend(std::make_unique<backend::HeadlessBackend>());
  Application->ResetTerminated();
  backend::FileChooserRequest rq;
  rq.initialDir = dir.string();
  for (auto _ : state) {
    TFileDialogForm f(nullptr, rq, 0);
    f.Show();
    Application->ProcessMessages();
    benchmark::DoNotOptimize(f.FileList()->Count());
  }
}
BENCHMARK(BM_OpenDialog)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
