#pragma once
#include <cairo.h>

#include "core/draw/pen_shape.h"

namespace mirvalo {

// Each takes a pen shape whose width is at least 1.

// Puts a pen line on `cr`'s path as GDI would draw it, with `cr`'s origin
// at (left, top) of the image; the line cap and width are set to the
// pen's. Only whole numbers are subtracted, which leaves every coordinate
// exact: the pixels come out the same wherever the origin lies.
void PathLine(cairo_t* cr, const PenShape& line, int left, int top);

// Which pixels Cairo covers when it strokes `line` without smoothing, found
// on a one-bit image of width x height whose origin lies at (left, top) of
// the image the line is meant for.
PixelSpans TraceLine(const PenShape& line, int left, int top, int width, int height);

// Puts the ellipse inside the box [x0, x1) x [y0, y1) on `cr`'s path, with
// `cr`'s origin at (left, top) of the image, and sets the line width to the
// pen's. The path is an open arc: how its ends meet depends on the line cap.
void PathEllipse(cairo_t* cr, const PenShape& ellipse, int left, int top);

// The ellipse's pixels when Cairo fills it (the brush's) and then strokes
// its outline (the pen's), with the line cap `ellipse.style` at the arc's
// ends, found as TraceLine finds a line's.
ShapeTrace TraceEllipse(const PenShape& ellipse, int left, int top, int width, int height);

}  // namespace mirvalo
