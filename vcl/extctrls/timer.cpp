/*
 * Every change ends in UpdateTimer, which stops the current loop timer before it may start
 * another, so a component holds at most one and FId is 0 while none runs.
 */
#include "vcl/extctrls/timer.h"

namespace vcl {

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) { UpdateTimer(); }

TTimer::~TTimer() {
  // The callback holds this, so it must not outlive the object.
  LoopTimers().Stop(FId);
  FId = 0;
}

void TTimer::SetInterval(int v) {
  FInterval = v;
  UpdateTimer();
}

void TTimer::SetEnabled(bool v) {
  FEnabled = v;
  UpdateTimer();
}

void TTimer::Loaded() {
  TComponent::Loaded();
  UpdateTimer();
}

void TTimer::Timer() { OnTimer(this); }

void TTimer::UpdateTimer() {
  LoopTimers().Stop(FId);
  FId = 0;
  if (FEnabled && FInterval > 0 && !Loading() && !Destroying()) FId = LoopTimers().Start(FInterval, [this] { Timer(); });
}

}  // namespace vcl
