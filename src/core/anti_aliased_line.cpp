#include "anti_aliased_line.h"

#include <cmath>

#include "dial.h"

namespace mirvalo {

namespace {

// Each expression is evaluated with a 64-bit significand and its result
// kept as a double, as the x87 code this line comes from did. Only values
// within rounding error of a tie can come out differently otherwise.
using Wide = long double;
double Kept(Wide v) { return static_cast<double>(v); }

Wide Frac(Wide v) { return v - std::floor(v); }

// The state shared by every blend of one line.
struct LineContext {
  PixelSurface& surface;
  TColor color;
  bool steep;

  // Mixes the line's colour into the pixel at (x, y) of the working frame
  // with weight `coverage`, over whatever the pixel holds now.
  void BlendPixel(int x, int y, double coverage) const {
    const int px = steep ? y : x;
    const int py = steep ? x : y;
    const TColor old = surface.ReadPixel(px, py);
    const Wide a = coverage;
    const auto mix = [a](unsigned was, unsigned ink) {
      return static_cast<TColor>(Nearest((1.0L - a) * was + a * ink));
    };
    surface.WritePixel(px, py,
                       mix(RedOf(old), RedOf(color)) + 256u * mix(GreenOf(old), GreenOf(color)) +
                           65536u * mix(BlueOf(old), BlueOf(color)));
  }
};

}  // namespace

void SwapReals(double& a, double& b) {
  const double former = a;
  a = b;
  b = former;
}

void AntiAliasedLine(PixelSurface& surface, TColor color, double x0, double y0, double x1,
                     double y1) {
  // A line of no length has no main axis to step along.
  if (x0 == x1 && y0 == y1) return;

  double dx = x1 - x0;
  double dy = y1 - y0;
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
  const LineContext line{surface, color, steep};

  const int c1 = static_cast<int>(Nearest(x0));
  const double e1 = Kept((c1 - Wide{x0}) * gradient + y0);
  const double g1 = Kept(1.0L - Frac(Wide{x0} + 0.5L));
  const int r1 = static_cast<int>(std::floor(e1));
  line.BlendPixel(c1, r1, Kept((1.0L - Frac(e1)) * g1));
  line.BlendPixel(c1, r1 + 1, Kept(Frac(e1) * g1));
  double p = Kept(Wide{e1} + gradient);

  const int c2 = static_cast<int>(Nearest(x1));
  const double e2 = Kept((c2 - Wide{x1}) * gradient + y1);
  // Not 1 minus the fraction: the far end pixel is covered only up to
  // where the line stops.
  const double g2 = Kept(Frac(Wide{x1} + 0.5L));
  const int r2 = static_cast<int>(std::floor(e2));
  line.BlendPixel(c2, r2, Kept((1.0L - Frac(e2)) * g2));
  line.BlendPixel(c2, r2 + 1, Kept(Frac(e2) * g2));

  // The running position is accumulated column by column, never worked
  // out afresh from x.
  for (int x = c1 + 1; x <= c2 - 1; ++x) {
    const int row = static_cast<int>(std::floor(p));
    line.BlendPixel(x, row, Kept(1.0L - Frac(p)));
    line.BlendPixel(x, row + 1, Kept(Frac(p)));
    p = Kept(Wide{p} + gradient);
  }
}

}  // namespace mirvalo
