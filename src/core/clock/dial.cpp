#include "dial.h"

#include <cmath>
#include <cstring>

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

Point DialTurns::At(Point centre, int radius, long double degrees, long double k) {
  // Four slots an angle may sit in, picked by the top bits of a product of
  // its bits: a face's hundred-odd angles seldom meet five to a set.
  std::uint64_t significand = 0;
  std::uint16_t exponent = 0;
  std::memcpy(&significand, &degrees, sizeof significand);
  std::memcpy(&exponent, reinterpret_cast<const unsigned char*>(&degrees) + sizeof significand, sizeof exponent);
  const std::uint64_t mixed = (significand ^ (std::uint64_t{exponent} << 48)) * 0x9E3779B97F4A7C15ull;
  const std::size_t set = static_cast<std::size_t>(mixed >> 58) * kWays;
  for (std::size_t slot = set; slot < set + kWays; ++slot) {
    const Turn& turn = turns_[slot];
    if (turn.known && turn.degrees == degrees) return PointAt(centre, radius, turn.sin, turn.cos, k);
  }
  std::size_t slot = set;
  while (slot < set + kWays && turns_[slot].known) ++slot;
  if (slot == set + kWays) slot = set + (replaced_++ % kWays);
  const long double a = Radians(degrees);
  Turn& turn = turns_[slot];
  turn = {degrees, std::sin(a), std::cos(a), true};
  return PointAt(centre, radius, turn.sin, turn.cos, k);
}

int RadiusForHeight(int clientHeight) {
  const long double product = static_cast<long double>(clientHeight / 2) * kRadiusPerHalfHeight;
  return static_cast<int>(std::trunc(product));
}

}  // namespace mirvalo
