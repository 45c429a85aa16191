/*
 * Passes itself to the free function; unqualified, the member would hide it.
 */
#include "canvas.h"

#include "anti_aliased_line.h"

namespace mirvalo {

void Canvas::AntiAliasedLine(TColor color, double x0, double y0, double x1, double y1) {
  ::mirvalo::AntiAliasedLine(*this, color, x0, y0, x1, y1);
}

}  // namespace mirvalo
