#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

namespace mirvalo {

// The pixels [x1, x2) of row y.
struct PixelSpan {
  int y = 0;
  int x1 = 0;
  int x2 = 0;
};

// Which pixels a hard-edged shape covers, row by row.
using PixelSpans = std::vector<PixelSpan>;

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

// Remembers which pixels recent pen lines covered. A clock draws the same
// few dozen lines at every tick (the marks in both passes, and the hands of
// one tick again when the next tick paints them over), and finding a line's
// pixels costs a graphics library far more than filling them. The least
// recently used lines are forgotten beyond a fixed number.
class ShapeCache {
 public:
  explicit ShapeCache(std::size_t capacity = 512);

  // The spans of `shape`, or null when they are not known; a hit counts as
  // a use.
  const PixelSpans* Find(const LineShape& shape);
  // Keeps the spans of `shape`, forgetting the least recently used shape
  // when full.
  const PixelSpans& Keep(const LineShape& shape, PixelSpans spans);
  void Clear();
  std::size_t Size() const { return entries_.size(); }

 private:
  struct Hash {
    std::size_t operator()(const LineShape& s) const;
  };
  struct Entry {
    LineShape shape;
    PixelSpans spans;
  };
  std::size_t capacity_;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<LineShape, std::list<Entry>::iterator, Hash> index_;
};

}  // namespace mirvalo
