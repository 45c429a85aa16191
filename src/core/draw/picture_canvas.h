#pragma once
#include "canvas.h"
#include "pixel_view.h"

namespace mirvalo {

class TileDamage;
class TileMask;

// A picture whose drawing since its changes were last taken may still be held back
// (see HeldDrawing) until it is known which tiles can have changed: what
// the change finder needs of it.
class HeldPicture {
 public:
  virtual ~HeldPicture() = default;
  // The tiles drawn on since the changes were last taken, as one image-sized grid.
  virtual TileDamage& Damage() = 0;
  // Marks the tiles of what is held, in order.
  virtual void MarkHeld() = 0;
  // Draws what is held on `tiles`; the other marked tiles are known to
  // come out as they are.
  virtual void DrawHeld(const TileMask& tiles) = 0;
  // Forgets what is held: it is known to change nothing.
  virtual void DropHeld() = 0;
  // The pixels, everything drawn.
  virtual PixelView Pixels() = 0;
};

// A window's clock image as the core draws on it and finds what changed.
class PictureCanvas : public Canvas, public HeldPicture {
 public:
  // A new image of this size, its pixels undefined until drawn; throws
  // std::runtime_error when none can be had.
  virtual void Resize(int width, int height) = 0;
};

}  // namespace mirvalo
