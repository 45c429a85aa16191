#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "recent_cache.h"
#include "tile_damage.h"

namespace mirvalo {

// The pixels [x1, x2) of row y.
struct PixelSpan {
  int y = 0;
  int x1 = 0;
  int x2 = 0;
};

// Which pixels a hard-edged shape covers, row by row.
using PixelSpans = std::vector<PixelSpan>;

// A shape's pixels as runs, with the tiles they fall in.
struct ShapePixels {
  PixelSpans spans;
  mutable TileList tiles;
};

// A pen line from one point to another in a pen of some width: all that
// decides which pixels an aliased line covers.
struct LineShape {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  int width = 0;

  bool operator==(const LineShape&) const = default;
};

struct LineShapeHash {
  std::size_t operator()(const LineShape& s) const {
    std::uint64_t h = 1469598103934665603ull;
    for (const int v : {s.x0, s.y0, s.x1, s.y1, s.width}) {
      h ^= static_cast<std::uint32_t>(v);
      h *= 1099511628211ull;
    }
    return static_cast<std::size_t>(h);
  }
};

// Which pixels recent pen lines covered. A clock draws the same few dozen
// lines at every tick (the marks in both passes, and the hands of one tick
// again when the next tick paints them over), and finding a line's pixels
// costs a graphics library far more than filling them.
using ShapeCache = RecentCache<LineShape, std::shared_ptr<const ShapePixels>, LineShapeHash>;

}  // namespace mirvalo
