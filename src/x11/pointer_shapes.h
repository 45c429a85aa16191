#pragma once
#include "xlib.h"

#include "core/window/saver_shell.h"

namespace mirvalo::x11 {

// The four pointer shapes of a saver window as X cursors; "none" is a
// blank cursor, since X has no way to leave a window without a pointer.
class PointerShapes {
 public:
  explicit PointerShapes(Display* display);
  ~PointerShapes();
  PointerShapes(const PointerShapes&) = delete;
  PointerShapes& operator=(const PointerShapes&) = delete;

  Cursor Get(PointerShape shape) const;

 private:
  Display* display_;
  Cursor blank_, cross_, hand_, arrow_;
};

}  // namespace mirvalo::x11
