#pragma once
#include "color.h"
#include "pixel_surface.h"

namespace mirvalo {

// Xiaolin Wu's line: one pixel wide, each step shares the colour between
// the two pixels that straddle the line. A line whose end points coincide
// has no direction and draws nothing.
void AntiAliasedLine(PixelSurface& surface, TColor color, double x0, double y0, double x1,
                     double y1);

void SwapReals(double& a, double& b);

}  // namespace mirvalo
