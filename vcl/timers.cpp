#include "vcl/timers.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <vector>

namespace vcl {

TTimerQueue& LoopTimers() {
  // Never destroyed: timers of forms freed at the very end of the program (the application
  // object's own destructor) still find it.
  static TTimerQueue* queue = new TTimerQueue;
  return *queue;
}

void TTimerQueue::SetClock(Clock c) {
  FClock = std::move(c);
  const std::int64_t now = Now();
  for (auto& [id, t] : FTimers) t.deadline = now + t.interval;
}

std::int64_t TTimerQueue::Now() const {
  if (FClock) return FClock();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

TTimerQueue::Id TTimerQueue::Start(int intervalMs, std::function<void()> fn) {
  const int interval = std::max(intervalMs, 1);
  const Id id = FNextId++;
  FTimers.emplace(id, Timer{Now() + interval, interval, std::move(fn)});
  return id;
}

void TTimerQueue::Stop(Id id) { FTimers.erase(id); }

std::optional<std::int64_t> TTimerQueue::NextDeadline() const {
  std::optional<std::int64_t> next;
  for (const auto& [id, t] : FTimers)
    if (!next || t.deadline < *next) next = t.deadline;
  return next;
}

int TTimerQueue::MsToNextDeadline() const {
  const std::optional<std::int64_t> next = NextDeadline();
  if (!next) return -1;
  const std::int64_t left = *next - Now();
  return left <= 0 ? 0 : left >= INT_MAX ? INT_MAX : static_cast<int>(left);
}

bool TTimerQueue::RunDue() {
  const std::int64_t now = Now();
  std::vector<std::pair<std::int64_t, Id>> due;
  for (const auto& [id, t] : FTimers)
    if (t.deadline <= now) due.emplace_back(t.deadline, id);
  if (due.empty()) return false;
  std::sort(due.begin(), due.end());
  for (const auto& [deadline, id] : due) {
    auto it = FTimers.find(id);
    if (it == FTimers.end() || it->second.deadline != deadline) continue;  // stopped or restarted meanwhile
    Timer& t = it->second;
    // On time, the cadence holds; behind, the next tick is a whole interval from now.
    t.deadline += t.interval;
    if (t.deadline <= now) t.deadline = now + t.interval;
    std::function<void()> fn = t.fn;  // the handler may stop its own timer
    fn();
  }
  return true;
}

}  // namespace vcl
