// PDF pages rendered by helper processes: the same pixels as rendering in the viewer, from
// many threads at once, and a helper that dies or is asked nonsense costs one page only.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "docgen.h"
#include "view/document.h"
#include "view/pdf_helper.h"
#include "view/render_pool.h"

namespace {

struct PdfFixture : ::testing::Test {
  // A file a test: the tests may run side by side.
  std::string path = (std::filesystem::path(OUTBOX_TEST_OUT) /
                      (std::string("pdf_helper_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                       std::to_string(getpid()) + ".pdf"))
                         .string();
  std::string bytes;
  void TearDown() override { std::filesystem::remove(path); }
  void SetUp() override {
    std::filesystem::create_directories(OUTBOX_TEST_OUT);
    // Written by a child process: the drawing library's font set-up stays there, so that the
    // leak checker of this process sees only what the code under test allocates.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      docgen::WritePdf(path, 4);
      FcFini();
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The page rendered in this process, without helpers.
  gfx::Image InProcess(int index, view::Size size, int top, int rows) {
    setenv("OUTBOX_VIEW_IN_PROCESS", "1", 1);
    auto source = view::OpenPdf(path, "pdf_helper.pdf");
    gfx::Image img = source->Render(index, size, top, rows);
    unsetenv("OUTBOX_VIEW_IN_PROCESS");
    return img;
  }
};

bool Same(const gfx::Image& a, const gfx::Image& b) {
  return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

TEST_F(PdfFixture, HelpersRenderWhatTheViewerRendersFromManyThreads) {
  auto helpers = view::PdfHelpers::Start(bytes, 3);
  ASSERT_TRUE(helpers) << "outbox-pdf-render not found beside the test";
  const view::Size size{120, 170};
  std::vector<gfx::Image> expected;
  for (int i = 0; i < 4; ++i) expected.push_back(InProcess(i, size, 0, size.height));
  // Whole pages and a band of one, each from its own thread, more threads than helpers.
  std::vector<std::thread> threads;
  std::vector<int> good(8, 0);
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&, t] {
      for (int round = 0; round < 3; ++round)
        good[t] += Same(helpers->Render(t % 4, size, 0, size.height), expected[t % 4]);
    });
  for (std::thread& t : threads) t.join();
  for (int t = 0; t < 8; ++t) EXPECT_EQ(good[t], 3) << "thread " << t;
  EXPECT_LE(helpers->Running(), 3);
  EXPECT_TRUE(Same(helpers->Render(1, size, 40, 30), InProcess(1, size, 40, 30)));
}

TEST_F(PdfFixture, AHelperThatDiesOrIsAskedNonsenseCostsOnePage) {
  auto helpers = view::PdfHelpers::Start(bytes, 1);
  ASSERT_TRUE(helpers);
  const view::Size size{60, 85};
  const gfx::Image page = helpers->Render(0, size, 0, size.height);
  // Requests out of bounds are refused by the helper, which stays.
  for (auto [index, w, h, top, rows] : {std::tuple{9, 60, 85, 0, 85}, {-1, 60, 85, 0, 85}, {0, 0, 85, 0, 85},
                                        {0, 60, 85, 90, 10}, {0, 100000, 85, 0, 85}}) {
    EXPECT_THROW(helpers->Render(index, view::Size{w, h}, top, rows), std::runtime_error) << index << " " << w;
  }
  ASSERT_EQ(helpers->IdlePids().size(), 1u);
  // A helper killed while idle: the next page fails, the one after renders through a new one.
  const int pid = helpers->IdlePids()[0];
  kill(pid, SIGKILL);
  EXPECT_THROW(helpers->Render(0, size, 0, size.height), std::runtime_error);
  EXPECT_TRUE(Same(helpers->Render(0, size, 0, size.height), page));
  ASSERT_EQ(helpers->IdlePids().size(), 1u);
  EXPECT_NE(helpers->IdlePids()[0], pid);
}

}  // namespace

namespace {

// A large page is rendered in strips side by side; put together they are the page.
TEST_F(PdfFixture, ALargePageInStripsIsThePage) {
  auto source = view::OpenPdf(path, "pdf_helper.pdf");
  view::RenderJob job;
  job.kind = view::RenderJob::Kind::Page;
  job.source = source.get();
  job.index = 2;
  job.size = view::Size{1190, 1684};  // 200 %: about four strips' worth
  job.box = view::Size{100, 100};
  const view::RenderResult r = view::RenderPool::Run(job);
  ASSERT_TRUE(r.error.empty()) << r.error;
  ASSERT_TRUE(r.page);
  EXPECT_TRUE(Same(r.page->image, InProcess(2, job.size, 0, job.size.height)));
}

}  // namespace
