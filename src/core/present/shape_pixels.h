#pragma once
#include "core/draw/pen_shape.h"
#include "tile_damage.h"

namespace mirvalo {

// A shape's pixels as runs, with the tiles they fall in.
struct ShapePixels {
  PixelSpans spans;
  mutable TileList tiles;
};

}  // namespace mirvalo
