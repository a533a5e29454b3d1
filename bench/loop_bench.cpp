// The message loop's own costs on the headless backend: a timer tick, work queued from
// another thread, and a popup opened, painted and closed over a form.
#include <benchmark/benchmark.h>

#include <thread>

#include "vcl/backend/headless/headless.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"

using namespace vcl;

namespace {

void UseHeadless() {
  Application->SetBackend(std::make_unique<backend::HeadlessBackend>());
  Application->ResetTerminated();
}

// One tick of a 1 ms timer, through RunFor on the virtual clock.
void BM_TimerTick(benchmark::State& state) {
  UseHeadless();
  TTimer timer{nullptr};
  timer.SetInterval(1);
  long long ticks = 0;
  timer.OnTimer = [&](TObject*) { ++ticks; };
  for (auto _ : state) Application->RunFor(1000);
  state.SetItemsProcessed(ticks);
  Application->SetBackend(nullptr);
}
BENCHMARK(BM_TimerTick);

// A function queued from another thread and run by the loop.
void BM_QueueFromThread(benchmark::State& state) {
  UseHeadless();
  constexpr int kBatch = 10000;
  long long ran = 0;
  for (auto _ : state) {
    std::thread worker([&] {
      for (int i = 0; i < kBatch; ++i) Application->Queue([&ran] { ++ran; });
    });
    worker.join();
    Application->ProcessMessages();
  }
  state.SetItemsProcessed(ran);
  Application->SetBackend(nullptr);
}
BENCHMARK(BM_QueueFromThread);

// A 150 x 200 popup opened over a form, painted and presented, then closed.
void BM_PopupOpenClose(benchmark::State& state) {
  UseHeadless();
  {
    TForm form{nullptr};
    form.SetBounds(0, 0, 435, 300);
    form.Show();
    Application->ProcessMessages();
    auto* popup = new TCustomPopup(&form);
    for (auto _ : state) {
      popup->Popup(&form, TRect{20, 20, 170, 220});
      Application->ProcessMessages();
      popup->CloseUp();
      Application->ProcessMessages();
    }
    state.SetItemsProcessed(state.iterations());
  }
  Application->SetBackend(nullptr);
}
BENCHMARK(BM_PopupOpenClose);

}  // namespace

BENCHMARK_MAIN();
