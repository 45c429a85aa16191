#pragma once
#include <array>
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

// The dial's points, with the sine and cosine of each angle remembered. A
// face asks for the same few hundred angles twice a tick, for hours, and
// the extended-precision sine's argument reduction costs more than
// everything else about a mark. The remembered values are the computed
// ones, so every point is the one worked out afresh.
class DialTurns {
 public:
  // The pixel at angle `degrees` (clockwise from 12 o'clock) and radial
  // factor k from the centre.
  Point At(Point centre, int radius, long double degrees, long double k);

 private:
  struct Turn {
    long double degrees = 0;
    long double sin = 0;
    long double cos = 0;
    bool known = false;
  };
  static constexpr std::size_t kWays = 4;
  static constexpr std::size_t kSlots = 64 * kWays;  // the set is 6 bits
  std::array<Turn, kSlots> turns_{};
  std::size_t replaced_ = 0;
};

// The dial radius for a client height: (height div 2) * 0.65, truncated.
int RadiusForHeight(int clientHeight);

}  // namespace mirvalo
