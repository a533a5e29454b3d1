#pragma once
// A step repeated while an arrow button is held: once at the press (the caller's), again after
// a pause and then at a steady rate, on the message loop's timers, until Stop.
#include <functional>

#include "vcl/timers.h"

namespace vcl {

class THoldRepeat {
 public:
  static constexpr int kPauseMs = 400, kRateMs = 100;
  THoldRepeat() = default;
  THoldRepeat(const THoldRepeat&) = delete;
  THoldRepeat& operator=(const THoldRepeat&) = delete;
  ~THoldRepeat() { Stop(); }

  void Start(std::function<void()> step) {
    Stop();
    FStep = std::move(step);
    FTimer = LoopTimers().Start(kPauseMs, [this] {
      LoopTimers().Stop(FTimer);
      FTimer = LoopTimers().Start(kRateMs, [this] { FStep(); });
      FStep();
    });
  }
  void Stop() {
    LoopTimers().Stop(FTimer);
    FTimer = 0;
  }
  bool Running() const { return FTimer != 0; }

 private:
  std::function<void()> FStep;
  TTimerQueue::Id FTimer = 0;
};

}  // namespace vcl
