#pragma once
#include <cstdint>
#include <limits>

namespace mirvalo {

// The dial is computed in x87 extended precision: its worked positions
// (the 6 o'clock tie among them) depend on a 64-bit significand.
static_assert(std::numeric_limits<long double>::digits == 64,
              "the dial geometry needs an 80-bit long double");

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

// Nearest integer, ties to the even one.
std::int64_t Nearest(long double v);

// The pixel at angle d degrees (clockwise from 12 o'clock) and radial
// factor k from the centre.
Point DialPoint(Point centre, int radius, long double degrees, long double k);

// The dial radius for a client height: (height div 2) * 0.65, truncated.
int RadiusForHeight(int clientHeight);

}  // namespace mirvalo
