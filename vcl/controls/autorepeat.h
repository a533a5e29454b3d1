#pragma once
// Repeating an action while a mouse button is held on a control: the arrows of scroll bars,
// spin edits and up-down buttons, a scroll bar's track. The first repeat comes after a
// longer delay, then they follow at a steady rate, on the message loop's timers (virtual
// time on the headless backend). Repeating stops on Stop, when the control loses the mouse
// capture (released, or taken by a modal form or a popup), and when the repeater goes.
#include <functional>

#include "vcl/timers.h"

namespace vcl {

class TControl;

struct TRepeatDelays {
  int first;  // milliseconds from the press to the first repeat
  int rate;   // milliseconds between the repeats after it
};
// A scroll bar's arrows and track.
inline constexpr TRepeatDelays kScrollRepeat{250, 50};
// Spin buttons and up-down buttons.
inline constexpr TRepeatDelays kSpinRepeat{400, 100};

class TAutoRepeat {
 public:
  explicit TAutoRepeat(TRepeatDelays d) : FDelays(d) {}
  ~TAutoRepeat() { Stop(); }
  TAutoRepeat(const TAutoRepeat&) = delete;
  TAutoRepeat& operator=(const TAutoRepeat&) = delete;

  // Calls step after the first delay and then at the rate, while control holds the capture;
  // when the capture is found gone, calls lost once instead and stops. Restarts if running.
  void Start(TControl& control, std::function<void()> step, std::function<void()> lost = {});
  void Stop();
  bool Running() const { return FId != 0; }

 private:
  void Tick();
  TRepeatDelays FDelays;
  TTimerQueue::Id FId = 0;
  TControl* FControl = nullptr;
  bool FFirst = false;
  std::function<void()> FStep, FLost;
};

}  // namespace vcl
