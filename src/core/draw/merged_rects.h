#pragma once
#include <cstddef>
#include <vector>

#include "rect.h"

namespace mirvalo {

// Two ways of keeping a list of rectangles short: the change finder's,
// which may let a few unchanged pixels through to stay under a count, and
// a window's parts still to show, which never put a pixel twice.

// Merges rectangles, the pair whose union adds the fewest pixels first,
// until no more than `limit` are left; touching rectangles whose union
// adds nothing are merged whatever the count.
std::vector<Rect> MergeRects(std::vector<Rect> rects, std::size_t limit);

// Adds a part of the window to be put on the screen, cut to the window's
// bounds and merged with every part it touches, so that no pixel is put
// twice and the parts stay few.
inline void AddMerged(std::vector<Rect>& parts, const Rect& part, const Rect& bounds) {
  Rect merged = Intersect(part, bounds);
  if (merged.Empty()) return;
  // A merge can make the part reach others it did not touch before.
  for (bool grew = true; grew;) {
    grew = false;
    for (auto it = parts.begin(); it != parts.end(); ++it) {
      if (!Intersect(*it, merged).Empty()) {
        merged = Union(merged, *it);
        parts.erase(it);
        grew = true;
        break;
      }
    }
  }
  parts.push_back(merged);
}

}  // namespace mirvalo
