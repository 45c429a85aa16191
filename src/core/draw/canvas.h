#pragma once
#include <string_view>

#include "font.h"
#include "pixel_surface.h"

// Windows' headers make TextOut a macro for TextOutW; the canvas's own
// operation keeps its name whichever header came first.
#undef TextOut

namespace mirvalo {

// The drawing surface of a clock window: a bitmap with one pen, one brush
// and one font, in the manner of a GDI device context. Coordinates are
// pixels, x to the right and y downward.
class Canvas : public PixelSurface {
 public:
  // A solid pen; lines and the ellipse outline use it.
  virtual void SetPenColor(TColor color) = 0;
  virtual void SetPenWidth(int width) = 0;
  // A solid brush; rectangle fills, text cells and the ellipse interior use it.
  virtual void SetBrushColor(TColor color) = 0;
  virtual void SetFont(const FontSpec& font) = 0;
  virtual const FontSpec& Font() const = 0;

  // Fills [x1, x2) x [y1, y2) with the brush.
  virtual void FillRect(int x1, int y1, int x2, int y2) = 0;
  virtual void MoveTo(int x, int y) = 0;
  // Draws from the current position to (x, y), excluding the end point as
  // GDI does, and makes (x, y) the current position.
  virtual void LineTo(int x, int y) = 0;
  // Top-left corner at (x, y); the whole text cell is filled with the brush.
  virtual void TextOut(int x, int y, std::string_view text) = 0;
  // Inside the box [x1, x2) x [y1, y2): outlined with the pen, filled with the brush.
  virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;

  // A one-pixel anti-aliased line blended into the pixels; pen untouched.
  // Virtual so that a recording canvas can log the line as one operation.
  virtual void AntiAliasedLine(TColor color, double x0, double y0, double x1, double y1);
};

}  // namespace mirvalo
