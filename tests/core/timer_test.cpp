// The loop's timers and TTimer: ticks at their deadlines on the headless backend's virtual
// clock, one tick for a timer that fell behind, a wait with the next deadline as its timeout,
// work queued from other threads, and TTimer in form descriptions.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "headless.h"
#include "vcl/automation/script.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/streaming/loader.h"
#include "vcl/streaming/registry.h"

using namespace vcl;

namespace {

// Records the virtual time of each tick. Bind stores a pointer to this object in the timer's
// handler, so it must neither move nor go away while the timer can still tick.
struct Ticks {
  testing_support::HeadlessSession& session;
  std::vector<std::int64_t> at;
  void Bind(TTimer& t) {
    t.OnTimer = [this](TObject*) { at.push_back(session.now()); };
  }
};

TEST(Timer, TicksAtEachIntervalOfVirtualTime) {
  testing_support::HeadlessSession session;
  TTimer timer{nullptr};
  Ticks ticks{session, {}};
  ticks.Bind(timer);
  timer.SetInterval(100);
  session.pump();  // time stands still: nothing is due
  EXPECT_TRUE(ticks.at.empty());
  // The clock stops at each deadline on the way, so the handlers read 100, 200 and 300, not 350.
  // The 50 ms left over count towards the next tick, and a deadline equal to the new time, 400, is
  // already due.
  session.advance(350);
  EXPECT_EQ(ticks.at, (std::vector<std::int64_t>{100, 200, 300}));
  session.advance(50);
  EXPECT_EQ(ticks.at.back(), 400);
  EXPECT_EQ(session.now(), 400);
}

// The numbers beside the steps are virtual times. Each setter that leaves the timer running starts
// a full interval from the current time.
TEST(Timer, SettersRestartStopAndAHandlerMayFreeItsTimer) {
  testing_support::HeadlessSession session;
  auto* timer = new TTimer(nullptr);
  Ticks ticks{session, {}};
  ticks.Bind(*timer);
  timer->SetInterval(100);
  session.advance(150);                   // 100
  // The same value again still restarts the count; without that the next tick would come at 200.
  timer->SetInterval(100);                // counts again from 150
  session.advance(100);                   // 250
  timer->SetEnabled(false);
  session.advance(500);
  EXPECT_FALSE(timer->Running());
  timer->SetEnabled(true);                // from 750
  timer->SetInterval(0);                  // an interval of 0 stops it
  session.advance(500);
  EXPECT_EQ(ticks.at, (std::vector<std::int64_t>{100, 250}));

  // The timer is still enabled from before, so a non-zero interval is enough to start it again.
  timer->SetInterval(40);                 // from 1250
  int runs = 0;
  timer->OnTimer = [&](TObject*) {
    ++runs;
    // Has to stay the last statement, since the timer owns the handler that is running. The 200 ms
    // below would hold five ticks, at 1290, 1330 and so on, but only the first may run.
    delete timer;
  };
  session.advance(200);
  EXPECT_EQ(runs, 1);
  // The destroyed timer must also have left the loop's own list.
  EXPECT_EQ(LoopTimers().Count(), 0u);
}

// After the late tick the next deadline is counted from 450, giving 550, and not from the old
// grid, which would give 500.
TEST(Timer, ATimerThatFellBehindFiresOnceAndKeepsItsInterval) {
  testing_support::HeadlessSession session;
  TTimer timer{nullptr};
  timer.SetInterval(100);
  std::vector<std::int64_t> at;
  timer.OnTimer = [&](TObject*) {
    at.push_back(session.now());
    // Moves only the clock, as slow work inside the handler would. The tick has just been
    // recorded, so a size of 1 means the first one.
    if (at.size() == 1) session.backend().advanceClock(session.now() + 350);
  };
  session.advance(1000);
  // The first handler takes 350 ms: the ticks due at 200, 300 and 400 are one tick, at 450.
  EXPECT_EQ(at, (std::vector<std::int64_t>{100, 450, 550, 650, 750, 850, 950}));
}

TEST(Timer, TimersRunInDeadlineOrderAndAfterPendingPaints) {
  testing_support::HeadlessSession session;
  TForm form{nullptr};
  form.SetBounds(0, 0, 208, 127);
  auto* panel = new TPanel(&form);
  panel->SetParent(&form);
  panel->SetBounds(0, 0, 200, 100);
  form.Show();
  session.pump();
  std::vector<std::string> log;
  TTimer slow{nullptr}, fast{nullptr};
  // The order of these two calls matters: it settles which timer goes first when both are due at
  // 60.
  slow.SetInterval(30);
  fast.SetInterval(20);
  slow.OnTimer = [&](TObject*) {
    log.push_back("slow");
    panel->SetColor(clRed);  // painted before the next timer runs
  };
  fast.OnTimer = [&](TObject*) {
    // Reads the framebuffer as it is at this moment. The tick at 40 finds red only if the colour
    // set at 30 has been painted in between.
    log.push_back(testing_support::Pixel(&form, 50, 50) == 0xFF0000 ? "fast(red)" : "fast");
  };
  session.advance(60);
  // At 60 both are due: the one started first runs first.
  EXPECT_EQ(log, (std::vector<std::string>{"fast", "slow", "fast(red)", "slow", "fast(red)"}));
  EXPECT_EQ(testing_support::DamageCheck(&form, "timer"), "");
}

// The interval runs on across the steps: "wait 250" gives 100 and 200, "wait 0" moves nothing, and
// "wait 60" passes 300 and ends at 310.
TEST(Timer, ScriptWaitRunsTheTimersDueInItsTime) {
  testing_support::HeadlessSession session;
  TForm form{nullptr};
  form.SetBounds(0, 0, 208, 127);
  // Declared after the form that owns it, so it is destroyed first and has left its owner by then.
  TTimer timer{&form};
  Ticks ticks{session, {}};
  ticks.Bind(timer);
  timer.SetInterval(100);
  script::Run(&form, script::Parse("wait 250\nwait 0\nwait 60\n"));
  EXPECT_EQ(ticks.at, (std::vector<std::int64_t>{100, 200, 300}));
  EXPECT_EQ(session.now(), 310);
}

// A backend whose wait blocks on a condition variable (as a window system's does) and
// records the timeouts the loop waits with.
class BlockingBackend final : public backend::Backend {
 public:
  std::string name() const override { return "blocking"; }
  bool headless() const override { return false; }
  // No form can get a window on this backend; the tests using it work with timers and queued work
  // only.
  std::unique_ptr<backend::Window> createWindow(const backend::WindowParams&) override { return nullptr; }
  gfx::Rect workArea(const backend::Window*) const override { return {0, 0, 1920, 1080}; }
  // A negative timeout waits without limit, 0 only looks, and a positive one waits that many
  // milliseconds. The timeout is recorded before blocking, and false means that no wake came in
  // time.
  bool waitEvent(backend::Event& e, int timeoutMs) override {
    std::unique_lock<std::mutex> hold(lock);
    timeouts.push_back(timeoutMs);
    if (timeoutMs != 0) {
      // Testing the flag covers both a spurious wakeup and a wake that arrived before the wait
      // began.
      auto woke = [&] { return woken; };
      if (timeoutMs < 0)
        cv.wait(hold, woke);
      else
        cv.wait_for(hold, std::chrono::milliseconds(timeoutMs), woke);
    }
    if (!woken) return false;
    // One flag stands for any number of wakes, so several between two waits become a single event.
    woken = false;
    e = backend::Event{backend::EventType::Wake};
    return true;
  }
  void wake() override {
    {
      // Set under the lock, the flag cannot change unseen between the waiter's test and its going
      // to sleep.
      std::lock_guard<std::mutex> hold(lock);
      woken = true;
    }
    cv.notify_all();
  }
  std::string clipboardText(backend::ClipboardKind) override { return {}; }
  void setClipboardText(backend::ClipboardKind, const std::string&) override {}
  bool hasClipboardText(backend::ClipboardKind) override { return false; }

  std::mutex lock;
  std::condition_variable cv;
  bool woken = false;
  std::vector<int> timeouts;  // guarded by lock
};

struct BlockingSession {
  // Application owns the backend; this pointer is valid until the destructor takes the backend
  // away.
  BlockingBackend* b;
  BlockingSession() {
    auto owned = std::make_unique<BlockingBackend>();
    b = owned.get();
    Application->SetBackend(std::move(owned));
  }
  ~BlockingSession() { Application->SetBackend(nullptr); }
  // The longest wait since the last call: -1 for one without a deadline.
  int LongestWait() {
    std::lock_guard<std::mutex> hold(b->lock);
    int longest = 0;
    // Once -1 is seen it stays: 100, -1, 5 gives -1, while 0, 100, 40 gives 100. With no waits the
    // result is 0.
    for (int t : b->timeouts) longest = t < 0 || longest < 0 ? -1 : std::max(longest, t);
    b->timeouts.clear();
    return longest;
  }
};

TEST(Loop, WaitsUntilTheNextDeadlineOrForEverWithNoTimer) {
  BlockingSession s;
  {
    TTimer timer{nullptr};
    timer.SetInterval(100);
    // Drops the waits recorded so far, so that the next reading covers only the call below.
    s.LongestWait();
    EXPECT_FALSE(Application->HandleMessage(true));  // nothing to do: waits for the timer
    const int waited = s.LongestWait();
    EXPECT_GT(waited, 50);  // the deadline, less the little time the test took
    EXPECT_LE(waited, 100);
  }
  // No timer: the wait has no deadline, and work queued from another thread ends it.
  std::atomic<bool> ran{false};
  std::thread worker([&] {
    // Gives the loop time to reach its wait first, so that it is the queued work that ends it.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Application->Queue([&] { ran = true; });
  });
  Application->HandleMessage(true);  // blocks until the worker's wake
  worker.join();
  EXPECT_EQ(s.LongestWait(), -1);
  while (!ran) Application->HandleMessage(false);
  EXPECT_TRUE(ran);
}

TEST(Loop, WorkQueuedFromManyThreadsRunsOnTheLoopThreadInEachThreadsOrder) {
  testing_support::HeadlessSession session;
  constexpr int kThreads = 4, kEach = 2000;
  // Filled only by the queued work, which is meant to run on the loop thread alone, so neither
  // this nor the flag below has a lock.
  std::vector<std::vector<int>> seen(kThreads);
  std::atomic<int> done{0};
  const std::thread::id loop = std::this_thread::get_id();
  bool offThread = false;
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t)
    workers.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i)
        Application->Queue([&, t, i] {
          seen[t].push_back(i);
          if (std::this_thread::get_id() != loop) offThread = true;
        });
      // Counts threads that have finished queuing, not work that has run.
      ++done;
    });
  while (done < kThreads) session.pump();
  for (std::thread& w : workers) w.join();
  // Runs what was queued after the last pump of the loop above.
  session.pump();
  EXPECT_FALSE(offThread);
  // Only the order within each thread is checked; how the threads interleave is left open.
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kEach));
    for (int i = 0; i < kEach; ++i) ASSERT_EQ(seen[t][i], i);
  }
}

// The loader reaches the fields and the handler through the names registered in the test, which
// match those in the description.
class TTimerForm : public TForm {
  VCL_CLASS(TTimerForm)
 public:
  explicit TTimerForm(TComponent* AOwner) : TForm(AOwner) {}
  TTimer* Timer1 = nullptr;
  TTimer* Timer2 = nullptr;
  int ticks = 0;
  void Timer1Timer(TObject*) { ++ticks; }
};

TEST(Timer, StoresOnlyWhatDiffersFromItsDefaultsAndStartsOnceLoaded) {
  testing_support::HeadlessSession session;
  RegisterClass<TTimerForm, TForm>()
      .Field("Timer1", &TTimerForm::Timer1)
      .Field("Timer2", &TTimerForm::Timer2)
      .Method("Timer1Timer", &TTimerForm::Timer1Timer);
  const std::string text =
      "object TimerForm: TTimerForm\n"
      "  object Timer1: TTimer\n"
      "    Interval = 250\n"
      "    OnTimer = Timer1Timer\n"
      "    Left = 687\n"
      "    Top = 101\n"
      "  end\n"
      "  object Timer2: TTimer\n"
      "    Enabled = False\n"
      "  end\n"
      "end\n";
  TTimerForm form{nullptr};
  ReadComponentFromBytes(&form, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  ASSERT_TRUE(form.Timer1 && form.Timer2);
  EXPECT_TRUE(form.Timer1->Running());
  EXPECT_FALSE(form.Timer2->Running());
  session.advance(1000);
  // 1000 / 250 = 4: counting starts when loading ends, and the tick due exactly at 1000 is
  // included.
  EXPECT_EQ(form.ticks, 4);

  const std::string written = WriteComponentText(&form);
  EXPECT_EQ(form.Timer1->Left(), 687);
  // The fragments run up to "end", so a default written out as well, such as an Enabled line for
  // Timer1, would break the match.
  for (const char* want : {"object Timer1: TTimer\n    Interval = 250\n    OnTimer = Timer1Timer\n    Left = 687\n"
                           "    Top = 101\n  end\n",
                           "object Timer2: TTimer\n    Enabled = False\n  end\n"})
    EXPECT_NE(written.find(want), std::string::npos) << written;
  EXPECT_EQ(dfm::ObjectBinaryToText(dfm::ObjectTextToBinary(written)), written);
  // With everything at its default, a timer is written as a bare object without a single property.
  TTimer fresh{&form};
  fresh.SetName("Fresh");
  EXPECT_NE(WriteComponentText(&form).find("object Fresh: TTimer\n  end\n"), std::string::npos);
}

}  // namespace
