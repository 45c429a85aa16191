#include "dial.h"

#include <cmath>

namespace mirvalo {

namespace {
// Degrees per radian as the dial has always used it: a little more than
// 180/pi, so that 3, 9 and 12 o'clock land a hair inside the circle.
constexpr long double kDegreesPerRadian = 57.29578L;
constexpr long double kRadiusPerHalfHeight = 0.65L;
}  // namespace

std::int64_t Nearest(long double v) {
  // llrintl honours the current rounding mode, which nothing in the
  // program changes from round-to-nearest-even.
  return std::llrint(v);
}

Point DialPoint(Point centre, int radius, long double degrees, long double k) {
  const long double a = (180.0L - degrees) / kDegreesPerRadian;
  const long double r = static_cast<long double>(radius);
  // The order (sin × radius) × k is part of the geometry: at the ties it
  // decides which pixel a mark ends on.
  const long double dx = (std::sin(a) * r) * k;
  const long double dy = (std::cos(a) * r) * k;
  return {centre.x + static_cast<int>(Nearest(dx)), centre.y + static_cast<int>(Nearest(dy))};
}

int RadiusForHeight(int clientHeight) {
  const long double product = static_cast<long double>(clientHeight / 2) * kRadiusPerHalfHeight;
  return static_cast<int>(std::trunc(product));
}

}  // namespace mirvalo
