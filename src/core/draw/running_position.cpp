#include "running_position.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mirvalo {

namespace {

// Within one binade [2^e, 2^(e+1)) of |p| every double is a multiple of the
// same unit u, and so is the wide sum's unit (u / 2^11). Adding the gradient
// then lands on p plus a fixed multiple of u, except on an exact tie between
// two multiples, where ties-to-even lets the parity of p / u choose. The
// first step inside the binade leaves p an even multiple in that case, and
// from an even multiple the chosen increment is even again: from the second
// step on, every step adds the same amount until p nears the binade's edge.

// The binade's lower edge for a finite non-zero value.
long double BinadeFloor(double v) {
  int e = 0;
  std::frexp(v, &e);
  return std::ldexp(1.0L, e - 1);
}

double Unit(double v) {
  const double a = std::fabs(v);
  return std::nextafter(a, std::numeric_limits<double>::infinity()) - a;
}

// How many further steps of `d` from `q` keep q, the wide sum and the kept
// result at least one unit inside q's binade. q and d are non-zero.
std::uint64_t StepsInsideBinade(double q, double d) {
  const long double low = BinadeFloor(q);
  const long double high = 2 * low;
  const long double unit = Unit(q);
  const long double magnitude = std::fabs(static_cast<long double>(q));
  const bool outward = (q > 0) == (d > 0);
  const long double room = outward ? high - unit - magnitude : magnitude - low - unit;
  if (room <= 0) return 0;
  const long double n = std::floor(room / std::fabs(static_cast<long double>(d)));
  // A step of safety margin against the rounding of the division.
  return n <= 1 ? 0 : static_cast<std::uint64_t>(n) - 1;
}

bool SameBinade(double a, double b) {
  if (a == 0 || b == 0 || (a > 0) != (b > 0)) return false;
  int ea = 0, eb = 0;
  std::frexp(a, &ea);
  std::frexp(b, &eb);
  return ea == eb;
}

}  // namespace

double StepRunningPosition(double p, double gradient) {
  return static_cast<double>(static_cast<long double>(p) + gradient);
}

double AdvanceRunningPosition(double p, double gradient, std::uint64_t steps) {
  // Steps taken one by one inside the current binade before the increment
  // can be trusted to stay fixed.
  int settled = 0;
  while (steps > 0) {
    const double next = StepRunningPosition(p, gradient);
    --steps;
    if (next == p) return p;  // the gradient is lost in rounding: p never moves again
    if (!std::isfinite(next)) return next;
    settled = SameBinade(p, next) ? settled + 1 : 0;
    if (settled >= 2 && steps > 0) {
      const double d = next - p;  // exact: both lie in one binade
      const std::uint64_t n = std::min(steps, StepsInsideBinade(next, d));
      // n * d is a multiple of the unit smaller than the binade: exact, and
      // so is the sum.
      p = next + static_cast<double>(n) * d;
      steps -= n;
      settled = n > 0 ? settled : 0;
      continue;
    }
    p = next;
  }
  return p;
}

}  // namespace mirvalo
