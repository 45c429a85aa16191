#pragma once
#include <algorithm>
#include <limits>

#include "core/clock/layout.h"
#include "ticks.h"

namespace mirvalo {

// When a window's clock ticks: every interval, in step with its first
// tick. Ticks that fell due while the program could not run (a long
// handler, a suspended machine) are not made up for: the next one is due
// one interval after the moment the program ran again, never a burst.
class TickSchedule {
 public:
  static constexpr Tick kInterval = layout::kTimerIntervalMs;
  // How early a platform timer that comes by itself at the interval may
  // seem, read on a coarse counter (Windows counts in 15.6 ms steps).
  static constexpr Tick kTimerGrain = 40;

  // The first tick is due one interval after `start`.
  explicit TickSchedule(Tick start) : due_(start + kInterval) {}

  Tick Due() const { return due_; }

  // Whether the tick due runs at `now`: once `now` has reached it, or lies
  // no more than `early` before it (a platform timer that comes by itself
  // at the interval, read on a coarse counter). When it runs, the next is
  // due one interval on, or one interval after `now` if that moment has
  // passed already.
  bool Take(Tick now, Tick early = 0) {
    if (now < due_ - early) return false;
    due_ += kInterval;
    if (due_ <= now) due_ = now + kInterval;
    return true;
  }

 private:
  Tick due_;
};

// No deadline at all, for a loop with no window to wake for.
inline constexpr Tick kNoDeadline = std::numeric_limits<Tick>::max();

// How long a loop that sleeps until `deadline` may sleep from `now`:
// nothing once it has come, and never more than a minute, so that a loop
// with nothing due still looks about now and then.
constexpr Tick kLongestWait = 60'000;
constexpr Tick WaitBefore(Tick now, Tick deadline) {
  return deadline - now <= 0 ? 0 : std::min(deadline - now, kLongestWait);
}

}  // namespace mirvalo
