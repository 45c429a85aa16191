/*
 * Pixel rectangles with exclusive right and bottom edges, cut or joined by comparing edges and
 * turning them back into sizes.
 */
#pragma once
#include <algorithm>

namespace mirvalo {

// A pixel rectangle [x, x + width) x [y, y + height); empty when either
// side is 0 or less.
struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool Empty() const { return width <= 0 || height <= 0; }
  bool Contains(int px, int py) const {
    return px >= x && py >= y && px < x + width && py < y + height;
  }
  bool operator==(const Rect&) const = default;
};

// Rectangles that merely touch share nothing: spans [0, 4) and [4, 8) give x1 = x2 = 4, hence
// Rect{}.
inline Rect Intersect(const Rect& a, const Rect& b) {
  const int x1 = std::max(a.x, b.x), y1 = std::max(a.y, b.y);
  const int x2 = std::min(a.x + a.width, b.x + b.width);
  const int y2 = std::min(a.y + a.height, b.y + b.height);
  return x2 > x1 && y2 > y1 ? Rect{x1, y1, x2 - x1, y2 - y1} : Rect{};
}

// The bounding box, which may cover pixels of neither. An empty side is skipped, or its position
// would stretch the box.
inline Rect Union(const Rect& a, const Rect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  const int x1 = std::min(a.x, b.x), y1 = std::min(a.y, b.y);
  const int x2 = std::max(a.x + a.width, b.x + b.width);
  const int y2 = std::max(a.y + a.height, b.y + b.height);
  return {x1, y1, x2 - x1, y2 - y1};
}

}  // namespace mirvalo
