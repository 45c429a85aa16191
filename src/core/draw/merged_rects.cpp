#include "merged_rects.h"

#include <limits>
#include <map>
#include <utility>

namespace mirvalo {

namespace {

long long Area(const Rect& r) { return static_cast<long long>(r.width) * r.height; }

// Pixels a merged rectangle lets through beyond the two it replaces.
long long MergeCost(const Rect& a, const Rect& b) { return Area(Union(a, b)) - Area(a) - Area(b); }

// Joins neighbours that form a rectangle exactly: tiles in a row, then
// rows of equal span. A full redraw comes down to one rectangle this way,
// cheaply, before the costlier pairing below sees it.
std::vector<Rect> Coalesce(const std::vector<Rect>& rects) {
  std::vector<Rect> rows;
  for (const Rect& r : rects) {
    if (!rows.empty()) {
      Rect& last = rows.back();
      if (last.y == r.y && last.height == r.height && last.x + last.width == r.x) {
        last.width += r.width;
        continue;
      }
    }
    rows.push_back(r);
  }
  std::vector<Rect> out;
  std::map<std::pair<int, int>, std::size_t> open;  // (x, width) -> rectangle ending lowest
  for (const Rect& r : rows) {
    const auto it = open.find({r.x, r.width});
    if (it != open.end()) {
      Rect& above = out[it->second];
      if (above.y + above.height == r.y) {
        above.height += r.height;
        continue;
      }
    }
    open[{r.x, r.width}] = out.size();
    out.push_back(r);
  }
  return out;
}

}  // namespace

std::vector<Rect> MergeRects(std::vector<Rect> rects, std::size_t limit) {
  rects = Coalesce(rects);
  const std::size_t n = rects.size();
  if (n < 2) return rects;

  struct Best {
    long long cost;
    std::size_t with;
  };
  std::vector<bool> alive(n, true);
  std::vector<Best> best(n);
  const auto findBest = [&](std::size_t i) {
    Best b{std::numeric_limits<long long>::max(), i};
    for (std::size_t j = 0; j < n; ++j) {
      if (j == i || !alive[j]) continue;
      const long long c = MergeCost(rects[i], rects[j]);
      if (c < b.cost) b = {c, j};
    }
    best[i] = b;
  };
  for (std::size_t i = 0; i < n; ++i) findBest(i);

  for (std::size_t count = n; count > 1;) {
    std::size_t i = n;
    for (std::size_t k = 0; k < n; ++k)
      if (alive[k] && (i == n || best[k].cost < best[i].cost)) i = k;
    if (count <= limit && best[i].cost > 0) break;
    const std::size_t j = best[i].with;
    rects[i] = Union(rects[i], rects[j]);
    alive[j] = false;
    --count;
    findBest(i);
    for (std::size_t k = 0; k < n; ++k) {
      if (!alive[k] || k == i) continue;
      if (best[k].with == i || best[k].with == j) {
        findBest(k);
      } else if (const long long c = MergeCost(rects[k], rects[i]); c < best[k].cost) {
        best[k] = {c, i};
      }
    }
  }
  std::vector<Rect> merged;
  for (std::size_t k = 0; k < n; ++k)
    if (alive[k]) merged.push_back(rects[k]);
  return merged;
}

}  // namespace mirvalo
