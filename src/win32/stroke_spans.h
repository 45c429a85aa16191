#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "shape_cache.h"

namespace mirvalo::win32 {

// A pen line from (x0, y0) to (x1, y1), or an ellipse in the box with
// those corners, drawn with a solid pen of this width.
struct StrokeShape {
  enum class Kind : std::uint8_t { Line, Ellipse };
  Kind kind;
  int x0;
  int y0;
  int x1;
  int y1;
  int penWidth;
  bool operator==(const StrokeShape&) const = default;
};

// The pixels a shape covers on the surface: those in the pen's colour and,
// for an ellipse, those inside it left in the brush's colour. Shared, so
// that drawing still held outlives the cache forgetting the shape.
struct StrokePixels {
  std::shared_ptr<const ShapePixels> pen;
  std::shared_ptr<const ShapePixels> brush;
};

// Which pixels GDI sets for a pen line or an ellipse on a surface of a
// given size, asked of GDI once per shape and kept. The clock draws the
// same marks every tick, and each tick's erase pass draws the hands where
// the tick before drew them, so nearly every shape is drawn many times:
// filling known runs of pixels is far cheaper than GDI's wide pens (under
// Wine, a polygon region per line). GDI draws each new shape on a 1-bit
// mask of the surface's own size, so that it rasterises and clips exactly
// as it would on the surface.
class StrokeSpans {
 public:
  StrokeSpans();
  ~StrokeSpans();
  StrokeSpans(const StrokeSpans&) = delete;
  StrokeSpans& operator=(const StrokeSpans&) = delete;

  // A surface of this size; forgets every shape.
  void Resize(int width, int height);
  // The pixels of this shape, clipped to the surface.
  const StrokePixels& Of(const StrokeShape& shape);

 private:
  // Shapes kept at most; past it the least recently drawn are forgotten.
  // A minute of ticks draws about 140: the marks, the second hand's sixty
  // places, the hub and the hands of the moment. Room for many more would
  // keep hands of times long gone, a few kilobytes each, which the wheel
  // piles up by the hundred while the user plays with it.
  static constexpr std::size_t kMaxShapes = 256;

  struct ShapeHash {
    std::size_t operator()(const StrokeShape& s) const;
  };

  // Draws the shape with the given pen and brush colours (white sets a
  // mask bit) and collects the set bits within `box`, clearing them.
  void Collect(const StrokeShape& shape, COLORREF pen, int brushStock, const RECT& box,
               PixelSpans& out);

  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ originalBitmap_ = nullptr;
  const std::uint8_t* bits_ = nullptr;
  std::size_t stride_ = 0;
  int width_ = 0;
  int height_ = 0;
  RecentCache<StrokeShape, StrokePixels, ShapeHash> shapes_{kMaxShapes};
};

}  // namespace mirvalo::win32
