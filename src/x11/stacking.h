#pragma once
#include <functional>
#include <vector>

namespace mirvalo::x11 {

using WindowId = unsigned long;

// Whether a window that is not the saver's lies above one of the saver's
// windows. `bottomToTop` is the root's children in stacking order;
// `saverWindow` says which are the saver windows that must stay on top,
// `ours` which other windows belong to the saver (its hint windows) and may
// lie above them.
bool OthersAbove(const std::vector<WindowId>& bottomToTop,
                 const std::function<bool(WindowId)>& saverWindow,
                 const std::function<bool(WindowId)>& ours);

}  // namespace mirvalo::x11
