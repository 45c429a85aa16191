#pragma once
#include <vector>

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

// One pixel the line mixes its colour into, and with what weight.
struct LineBlend {
  int x = 0;
  int y = 0;
  double coverage = 0;
};

// The pixels the line above mixes into on a surface of width x height, in
// the order it does, with their weights: the line laid out once, to be
// blended again and again.
std::vector<LineBlend> AntiAliasedLineBlends(int width, int height, double x0, double y0,
                                             double x1, double y1);

// `old` with `color` mixed in at weight `coverage`, every channel rounded
// to the nearest whole value as the line does.
TColor BlendColor(TColor old, TColor color, double coverage);

void SwapReals(double& a, double& b);

}  // namespace mirvalo
