#pragma once
#include "core/clock/dial.h"

namespace mirvalo::testing {

// The pixel at angle `degrees` (clockwise from 12 o'clock) and radial
// factor k from the centre, worked out afresh: the dial's turns as they
// are before anything was asked of them.
inline Point DialPoint(Point centre, int radius, long double degrees, long double k) {
  DialTurns fresh;
  return fresh.At(centre, radius, degrees, k);
}

}  // namespace mirvalo::testing
