#pragma once
#include <cairo.h>

#include <cstddef>
#include <cstdint>

#include "pen_shape.h"

namespace mirvalo {

// A pen line from one point to another in a pen of some width: all that
// decides which pixels an aliased line covers.
struct LineShape {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  int width = 0;

  bool operator==(const LineShape&) const = default;
};

// Puts a pen line on `cr`'s path as GDI would draw it, with `cr`'s origin
// at (left, top) of the image; the line cap and width are set to the
// pen's. Only whole numbers are subtracted, which leaves every coordinate
// exact: the pixels come out the same wherever the origin lies.
void PathLine(cairo_t* cr, const LineShape& line, int left, int top);

// Which pixels Cairo covers when it strokes `line` without smoothing, found
// on a one-bit image of width x height whose origin lies at (left, top) of
// the image the line is meant for.
PixelSpans TraceLine(const LineShape& line, int left, int top, int width, int height);

// An ellipse inside the box [x1, x2) x [y1, y2), outlined with a pen of
// some width and filled.
struct EllipseShape {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  int width = 0;

  bool operator==(const EllipseShape&) const = default;
};

// Which pixels Cairo fills inside an ellipse, and which its outline then
// covers.
struct EllipseSpans {
  PixelSpans inside;
  PixelSpans outline;
};

// Puts the ellipse on `cr`'s path, with `cr`'s origin at (left, top) of
// the image, and sets the line width to the pen's. The path is an open
// arc: how its ends meet depends on the line cap.
void PathEllipse(cairo_t* cr, const EllipseShape& ellipse, int left, int top);

// The ellipse's pixels when Cairo fills it and then strokes its outline,
// with `cap` at the arc's ends, found as TraceLine finds a line's.
EllipseSpans TraceEllipse(const EllipseShape& ellipse, cairo_line_cap_t cap, int left, int top, int width,
                          int height);

}  // namespace mirvalo
