#pragma once
// Wu's line as a plain walk over every column from end to end, on the
// surface or not: the oracle that the clipped line is held to. Only for
// lines whose pixels all fit in int.
#include <cmath>
#include <cstddef>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

#include "core/draw/anti_aliased_line.h"
#include "core/clock/dial.h"

namespace mirvalo::testing {

namespace every_column_walk {
using Wide = long double;
inline double Kept(Wide v) { return static_cast<double>(v); }
inline Wide Frac(Wide v) { return v - std::floor(v); }

// What is held to the walk is which pixels are blended and in what order;
// the mixing is the line's own.
inline void Blend(PixelSurface& s, bool steep, TColor color, int x, int y, double coverage) {
  const int px = steep ? y : x;
  const int py = steep ? x : y;
  s.WritePixel(px, py, BlendColor(s.ReadPixel(px, py), color, coverage));
}

}  // namespace every_column_walk

// A surface that logs every write that lands on it. `fault`, when given,
// hears of every read or write off the surface and of every write with a
// top byte.
class LoggingSurface : public PixelSurface {
 public:
  LoggingSurface(int width, int height, std::vector<TColor> pixels,
                 std::function<void(const char*)> fault = {})
      : width_(width), height_(height), pixels_(std::move(pixels)), fault_(std::move(fault)) {}
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  TColor ReadPixel(int x, int y) override {
    if (!Inside(x, y)) {
      if (fault_) fault_("read outside the surface");
      return kOutsidePixel;
    }
    return pixels_[Index(x, y)];
  }
  void WritePixel(int x, int y, TColor color) override {
    if (!Inside(x, y)) {
      if (fault_) fault_("write outside the surface");
      return;
    }
    if (fault_ && color > 0xFFFFFF) fault_("top byte written");
    pixels_[Index(x, y)] = color;
    log.emplace_back(x, y, color);
  }
  std::vector<std::tuple<int, int, TColor>> log;

 private:
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }
  int width_, height_;
  std::vector<TColor> pixels_;
  std::function<void(const char*)> fault_;
};

inline void WalkEveryColumn(PixelSurface& s, TColor color, double x0, double y0, double x1,
                            double y1) {
  using namespace every_column_walk;
  if (x0 == x1 && y0 == y1) return;
  double dx = x1 - x0, dy = y1 - y0;
  const bool steep = std::fabs(dx) < std::fabs(dy);
  if (steep) {
    SwapReals(x0, y0);
    SwapReals(x1, y1);
    SwapReals(dx, dy);
  }
  if (x1 < x0) {
    SwapReals(x0, x1);
    SwapReals(y0, y1);
  }
  const double gradient = Kept(Wide{dy} / dx);
  const int c1 = static_cast<int>(Nearest(x0));
  const double e1 = Kept((c1 - Wide{x0}) * gradient + y0);
  const double g1 = Kept(1.0L - Frac(Wide{x0} + 0.5L));
  const int r1 = static_cast<int>(std::floor(e1));
  Blend(s, steep, color, c1, r1, Kept((1.0L - Frac(e1)) * g1));
  Blend(s, steep, color, c1, r1 + 1, Kept(Frac(e1) * g1));
  double p = Kept(Wide{e1} + gradient);
  const int c2 = static_cast<int>(Nearest(x1));
  const double e2 = Kept((c2 - Wide{x1}) * gradient + y1);
  const double g2 = Kept(Frac(Wide{x1} + 0.5L));
  const int r2 = static_cast<int>(std::floor(e2));
  Blend(s, steep, color, c2, r2, Kept((1.0L - Frac(e2)) * g2));
  Blend(s, steep, color, c2, r2 + 1, Kept(Frac(e2) * g2));
  for (int x = c1 + 1; x <= c2 - 1; ++x) {
    const int row = static_cast<int>(std::floor(p));
    Blend(s, steep, color, x, row, Kept(1.0L - Frac(p)));
    Blend(s, steep, color, x, row + 1, Kept(Frac(p)));
    p = Kept(Wide{p} + gradient);
  }
}

}  // namespace mirvalo::testing
