/*
 * Walks the stacking order once from the bottom, remembering whether a saver window has been
 * passed, and stops at the first foreign window above one.
 */
#include "stacking.h"

namespace mirvalo::x11 {

bool OthersAbove(const std::vector<WindowId>& bottomToTop,
                 const std::function<bool(WindowId)>& saverWindow,
                 const std::function<bool(WindowId)>& ours) {
  bool aboveASaverWindow = false;
  for (WindowId w : bottomToTop) {
    if (saverWindow(w)) {
      aboveASaverWindow = true;
    } else if (aboveASaverWindow && !ours(w)) {
      return true;
    }
  }
  return false;
}

}  // namespace mirvalo::x11
