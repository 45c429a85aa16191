/*
 * Loads shared system cursors, so callers have nothing to destroy.
 */
#include "pointer_shapes.h"

namespace mirvalo::win32 {

HCURSOR CursorFor(PointerShape shape) {
  switch (shape) {
    case PointerShape::None:
      return nullptr;
    case PointerShape::Cross:
      return LoadCursorW(nullptr, IDC_CROSS);
    case PointerShape::HandPoint:
      return LoadCursorW(nullptr, IDC_HAND);
    // Shares the final return with any value no case names.
    case PointerShape::Arrow:
      break;
  }
  return LoadCursorW(nullptr, IDC_ARROW);
}

}  // namespace mirvalo::win32
