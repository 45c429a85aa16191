#pragma once
#include "color.h"

namespace mirvalo {

// Single-pixel access to a drawing surface of Width() x Height() pixels.
// Every implementation must accept any position: reads outside the surface
// give 0xFFFFFFFF and writes outside it do nothing, so lines may run past
// the edges.
class PixelSurface {
 public:
  virtual ~PixelSurface() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Not const: a surface may first have to finish drawing that it holds.
  virtual TColor ReadPixel(int x, int y) = 0;
  virtual void WritePixel(int x, int y, TColor color) = 0;
};

inline constexpr TColor kOutsidePixel = 0xFFFFFFFF;

}  // namespace mirvalo
