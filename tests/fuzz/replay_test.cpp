// Replays every input that ever broke a fuzz target (tests/fuzz/regressions/<target>/), and the
// seed corpora, through the same bodies the fuzzers run. No libFuzzer needed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "targets.h"

namespace fuzz {
void PrintTo(const Target& t, std::ostream* os) { *os << t.name; }
}  // namespace fuzz

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> filesIn(const fs::path& dir) {
  std::vector<fs::path> files;
  if (!fs::is_directory(dir)) return files;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::uint8_t> bytesOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Replay : public testing::TestWithParam<fuzz::Target> {};

TEST_P(Replay, RegressionsAndSeedsPassTheTargetsChecks) {
  const fuzz::Target& t = GetParam();
  const fs::path root = OUTBOX_FUZZ_DIR;
  const std::vector<fs::path> seeds = filesIn(root / "corpus" / t.name);
  EXPECT_GE(seeds.size(), 3u) << "seed corpus missing for " << t.name;
  std::vector<fs::path> inputs = filesIn(root / "regressions" / t.name);
  inputs.insert(inputs.end(), seeds.begin(), seeds.end());
  for (const fs::path& p : inputs) {
    SCOPED_TRACE(p.string());
    const std::vector<std::uint8_t> data = bytesOf(p);
    try {
      t.run(data);   // a broken round trip aborts, with the reason on stderr
    } catch (const std::exception& e) {
      ADD_FAILURE() << "unexpected exception: " << e.what();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, Replay, testing::ValuesIn(fuzz::kTargets), [](const auto& info) {
  std::string name(info.param.name);
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
});

}  // namespace
