#pragma once
#include <cairo.h>

#include "shape_cache.h"

namespace mirvalo {

// Puts a pen line on `cr`'s path as GDI would draw it, with `cr`'s origin
// at (left, top) of the image; the line cap and width are set to the
// pen's. Only whole numbers are subtracted, which leaves every coordinate
// exact: the pixels come out the same wherever the origin lies.
void PathLine(cairo_t* cr, const LineShape& line, int left, int top);

// Which pixels Cairo covers when it strokes `line` without smoothing, found
// on a one-bit image of width x height whose origin lies at (left, top) of
// the image the line is meant for.
PixelSpans TraceLine(const LineShape& line, int left, int top, int width, int height);

}  // namespace mirvalo
