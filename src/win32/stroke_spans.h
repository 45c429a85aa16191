#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "core/draw/pen_shape.h"

namespace mirvalo::win32 {

// Which pixels GDI sets for a pen line or an ellipse on a surface of a
// given size. Filling known runs of pixels is far cheaper than GDI's wide
// pens (under Wine, a polygon region per line), and the clock draws the
// same shapes tick after tick. GDI draws each shape on a 1-bit mask of the
// surface's own size, so that it rasterises and clips exactly as it would
// on the surface.
class StrokeSpans {
 public:
  StrokeSpans();
  ~StrokeSpans();
  StrokeSpans(const StrokeSpans&) = delete;
  StrokeSpans& operator=(const StrokeSpans&) = delete;

  // A surface of this size.
  void Resize(int width, int height);
  // The pixels of this shape, clipped to the surface: those in the pen's
  // colour and, for an ellipse, those inside it left in the brush's.
  ShapeTrace Trace(const PenShape& shape);

 private:
  // Draws the shape with the given pen and brush colours (white sets a
  // mask bit) and collects the set bits within `box`, clearing them.
  void Collect(const PenShape& shape, COLORREF pen, int brushStock, const RECT& box, PixelSpans& out);

  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ originalBitmap_ = nullptr;
  const std::uint8_t* bits_ = nullptr;
  std::size_t stride_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace mirvalo::win32
