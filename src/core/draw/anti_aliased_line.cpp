#include "anti_aliased_line.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/clock/dial.h"
#include "running_position.h"

namespace mirvalo {

namespace {

// Each expression is evaluated with a 64-bit significand and its result
// kept as a double, as the x87 code this line comes from did. Only values
// within rounding error of a tie can come out differently otherwise.
using Wide = long double;
double Kept(Wide v) { return static_cast<double>(v); }

Wide Frac(Wide v) { return v - std::floor(v); }

// Ties to even, without leaving floating point: a column may lie far
// beyond the range of any integer type.
double NearestWhole(double v) { return std::nearbyint(v); }

// Within this many steps the running position stops moving for good: once
// it has grown past about 2^53 gradients the gradient is lost in rounding.
// More columns than this before the surface need not be counted exactly.
constexpr std::uint64_t kStepsToSettle = std::uint64_t{1} << 62;

// The state shared by every blend of one line.
template <class Blend>
struct LineContext {
  Blend& blend;
  bool steep;
  // The surface's extent along the working frame's x and y.
  int columns;
  int rows;

  // Hands on the pixel at (x, y) of the working frame with weight
  // `coverage`. A pixel off the surface would read as white and ignore the
  // write: it is left alone, which also keeps positions beyond the range of
  // int out of the surface's way.
  void BlendPixel(double x, double y, double coverage) const {
    if (!(x >= 0 && x < columns && y >= 0 && y < rows)) return;
    blend(static_cast<int>(steep ? y : x), static_cast<int>(steep ? x : y), coverage);
  }
};

// Walks the line over a surface of width x height, calling
// blend(x, y, coverage) for each pixel it mixes into, in drawing order.
template <class Blend>
void WalkLine(int width, int height, double x0, double y0, double x1, double y1, Blend&& blend) {
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
    return;
  // A line of no length has no main axis to step along.
  if (x0 == x1 && y0 == y1) return;

  double dx = x1 - x0;
  double dy = y1 - y0;
  // Ends so far apart that their distance overflows: no gradient to draw by.
  if (!std::isfinite(dx) || !std::isfinite(dy)) return;
  const bool steep = std::fabs(dx) < std::fabs(dy);
  if (steep) {
    SwapReals(x0, y0);
    SwapReals(x1, y1);
    SwapReals(dx, dy);
  }
  if (x1 < x0) {
    // Reversing the ends flips the sign of dx and dy alike: the gradient
    // stays as it is.
    SwapReals(x0, x1);
    SwapReals(y0, y1);
  }
  const double gradient = Kept(Wide{dy} / dx);
  const LineContext<Blend> line{blend, steep, steep ? height : width, steep ? width : height};
  if (line.columns <= 0 || line.rows <= 0) return;

  const double c1 = NearestWhole(x0);
  const double e1 = Kept((c1 - Wide{x0}) * gradient + y0);
  const double g1 = Kept(1.0L - Frac(Wide{x0} + 0.5L));
  const double r1 = std::floor(e1);
  line.BlendPixel(c1, r1, Kept((1.0L - Frac(e1)) * g1));
  line.BlendPixel(c1, r1 + 1, Kept(Frac(e1) * g1));
  double p = Kept(Wide{e1} + gradient);

  const double c2 = NearestWhole(x1);
  const double e2 = Kept((c2 - Wide{x1}) * gradient + y1);
  // Not 1 minus the fraction: the far end pixel is covered only up to
  // where the line stops.
  const double g2 = Kept(Frac(Wide{x1} + 0.5L));
  const double r2 = std::floor(e2);
  line.BlendPixel(c2, r2, Kept((1.0L - Frac(e2)) * g2));
  line.BlendPixel(c2, r2 + 1, Kept(Frac(e2) * g2));

  // The interior runs over columns c1 + 1 to c2 - 1; only those on the
  // surface are walked.
  const double first = std::max(c1 + 1, 0.0);
  const double last = std::min(c2 - 1, static_cast<double>(line.columns - 1));
  if (first > last) return;

  // The running position is accumulated column by column, never worked
  // out afresh from x: the columns before the surface are stepped over
  // with the very same additions.
  const Wide skipped = Wide{first} - c1 - 1;
  p = AdvanceRunningPosition(
      p, gradient,
      skipped >= static_cast<Wide>(kStepsToSettle) ? kStepsToSettle
                                                   : static_cast<std::uint64_t>(skipped));
  for (int x = static_cast<int>(first); x <= static_cast<int>(last); ++x) {
    const double row = std::floor(p);
    line.BlendPixel(x, row, Kept(1.0L - Frac(p)));
    line.BlendPixel(x, row + 1, Kept(Frac(p)));
    p = StepRunningPosition(p, gradient);
  }
}

}  // namespace

void SwapReals(double& a, double& b) {
  const double former = a;
  a = b;
  b = former;
}

TColor BlendColor(TColor old, TColor color, double coverage) {
  const Wide a = coverage;
  const auto mix = [a](unsigned was, unsigned ink) {
    return static_cast<TColor>(Nearest((1.0L - a) * was + a * ink));
  };
  return mix(RedOf(old), RedOf(color)) + 256u * mix(GreenOf(old), GreenOf(color)) +
         65536u * mix(BlueOf(old), BlueOf(color));
}

void AntiAliasedLine(PixelSurface& surface, TColor color, double x0, double y0, double x1,
                     double y1) {
  WalkLine(surface.Width(), surface.Height(), x0, y0, x1, y1, [&](int x, int y, double coverage) {
    surface.WritePixel(x, y, BlendColor(surface.ReadPixel(x, y), color, coverage));
  });
}

std::vector<LineBlend> AntiAliasedLineBlends(int width, int height, double x0, double y0,
                                             double x1, double y1) {
  std::vector<LineBlend> blends;
  WalkLine(width, height, x0, y0, x1, y1,
           [&](int x, int y, double coverage) { blends.push_back({x, y, coverage}); });
  return blends;
}

}  // namespace mirvalo
