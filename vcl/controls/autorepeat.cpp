// Repeating an action while a mouse button is held on a control.
#include "vcl/controls/autorepeat.h"

#include <algorithm>

#include "vcl/controls.h"

namespace vcl {

void TAutoRepeat::Start(TControl& control, std::function<void()> step, std::function<void()> lost) {
  Stop();
  FControl = &control;
  FStep = std::move(step);
  FLost = std::move(lost);
  FFirst = true;
  FId = LoopTimers().Start(std::max(FDelays.first, 1), [this] { Tick(); });
}

void TAutoRepeat::Stop() {
  if (FId) LoopTimers().Stop(FId);
  FId = 0;
  FControl = nullptr;
}

void TAutoRepeat::Tick() {
  if (!FControl || !FControl->MouseCapture()) {
    // The button went up somewhere this control did not hear, or another window took the
    // mouse: the press is over.
    std::function<void()> lost = std::move(FLost);
    Stop();
    if (lost) lost();
    return;
  }
  if (FFirst) {
    // From the first delay to the steady rate.
    FFirst = false;
    LoopTimers().Stop(FId);
    FId = LoopTimers().Start(std::max(FDelays.rate, 1), [this] { Tick(); });
  }
  if (FStep) FStep();
}

}  // namespace vcl
