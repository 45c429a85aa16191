#pragma once
#include "color.h"
#include "pixel_surface.h"

namespace mirvalo {

// Xiaolin Wu's line: one pixel wide, each step shares the colour between
// the two pixels that straddle the line. A line whose end points coincide
// has no direction and draws nothing; so does a line with an end that is
// not a finite number, or whose ends lie too far apart for their distance
// to be a double. Only the columns (rows, when steep) that cross the
// surface are walked, so a line may reach any distance beyond it at no
// cost: what it leaves on the surface is what walking every column would.
void AntiAliasedLine(PixelSurface& surface, TColor color, double x0, double y0, double x1,
                     double y1);

void SwapReals(double& a, double& b);

}  // namespace mirvalo
