#pragma once
// The message loop's timers: each has an interval and a deadline on the loop's clock (the
// backend's: real milliseconds on a window system, virtual ones on the headless backend). The
// loop waits until the earliest deadline and runs the timers that are due, each once: a timer
// that fell behind (a long handler, a busy loop) fires once and is then due an interval later,
// never in a burst. Timers run on the loop's thread only; nothing here is thread-safe.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace vcl {

class TTimerQueue {
 public:
  using Id = std::uint64_t;
  using Clock = std::function<std::int64_t()>;

  // The loop's clock in milliseconds (the application sets its backend's). Changing it
  // starts every timer's interval anew from the new clock's present.
  void SetClock(Clock c);
  std::int64_t Now() const;

  // Starts a timer that calls fn every intervalMs (at least 1) from now; returns its id.
  Id Start(int intervalMs, std::function<void()> fn);
  // Stops it; an id that is not running (0 among them) is ignored. Safe from its own handler.
  void Stop(Id id);
  bool Running(Id id) const { return FTimers.count(id) != 0; }
  std::size_t Count() const { return FTimers.size(); }

  // The earliest deadline, none when no timer runs.
  std::optional<std::int64_t> NextDeadline() const;
  // Milliseconds from now to the earliest deadline (0 when one is due), -1 when none runs.
  int MsToNextDeadline() const;
  // Runs every timer due at the clock's present, earliest deadline first, each once; a timer
  // started or restarted by a handler waits its full interval. True when one ran.
  bool RunDue();

 private:
  struct Timer {
    std::int64_t deadline;
    int interval;
    std::function<void()> fn;
  };
  std::map<Id, Timer> FTimers;
  Id FNextId = 1;
  Clock FClock;
};

// The timers of the program's message loop.
TTimerQueue& LoopTimers();

}  // namespace vcl
