#pragma once
#include <vector>

#include "rect.h"

namespace mirvalo {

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
