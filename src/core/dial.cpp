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

namespace {
long double Radians(long double degrees) { return (180.0L - degrees) / kDegreesPerRadian; }

Point PointAt(Point centre, int radius, long double sin, long double cos, long double k) {
  const long double r = static_cast<long double>(radius);
  // The order (sin × radius) × k is part of the geometry: at the ties it
  // decides which pixel a mark ends on.
  const long double dx = (sin * r) * k;
  const long double dy = (cos * r) * k;
  return {centre.x + static_cast<int>(Nearest(dx)), centre.y + static_cast<int>(Nearest(dy))};
}
}  // namespace

Point DialPoint(Point centre, int radius, long double degrees, long double k) {
  const long double a = Radians(degrees);
  return PointAt(centre, radius, std::sin(a), std::cos(a), k);
}

Point DialTurns::At(Point centre, int radius, long double degrees, long double k) {
  const long double tenths = std::fabs(degrees) * 10.0L;
  const std::size_t slot =
      tenths < 1e15L ? static_cast<std::size_t>(std::llround(tenths)) % kSlots : 0;
  Turn& turn = turns_[slot];
  if (!turn.known || turn.degrees != degrees) {
    const long double a = Radians(degrees);
    turn = {degrees, std::sin(a), std::cos(a), true};
  }
  return PointAt(centre, radius, turn.sin, turn.cos, k);
}

int RadiusForHeight(int clientHeight) {
  const long double product = static_cast<long double>(clientHeight / 2) * kRadiusPerHalfHeight;
  return static_cast<int>(std::trunc(product));
}

}  // namespace mirvalo
