#pragma once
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

}  // namespace mirvalo
