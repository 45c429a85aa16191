#pragma once
#include <cstdint>
#include <vector>

#include "held_drawing.h"
#include "core/draw/picture_canvas.h"
#include "core/draw/pixel_view.h"
#include "core/draw/rect.h"
#include "tile_damage.h"

namespace mirvalo {

// Finds which pixels of a window's image differ from what the window
// shows, so that a tick hands the window system only those. It remembers,
// tile by tile, what it last let through: a tile of one colour as that
// colour, any other as a copy, so that memory stays far below a second
// full-size image. Only tiles the drawing marked are compared, and of
// those not the ones that went through the same operations as at the last
// check and did not change then: they cannot have changed now. What the
// picture holds is drawn on the compared tiles only, and not at all when
// its operations repeat those of a check that changed nothing.
class ChangeFinder {
 public:
  // At most this many rectangles come out of one call; nearby parts are
  // merged until they fit, those that waste the fewest pixels first.
  static constexpr std::size_t kMaxRects = 12;
  // As many as a clock's steady tick changes apart: for a window that
  // wants exactly the pixels that changed, and merges them itself where
  // a rectangle costs more than pixels.
  static constexpr std::size_t kTightRects = 48;

  // The window shows nothing known (new, resized or cleared): every tile
  // counts as changed until it has been let through once.
  void Forget();

  // The parts of the picture's marked tiles that differ from what was let
  // through before, merged into a few rectangles; from now on they count
  // as shown. What the picture holds is drawn only on the tiles compared.
  // Clears the marks. A size other than the last one forgets everything.
  std::vector<Rect> TakeChanges(HeldPicture& picture, std::size_t mostRects = kMaxRects);

 private:
  static constexpr std::int32_t kUnknown = -1;
  static constexpr std::int32_t kUniform = -2;

  // Takes on the size of the image, forgetting everything when it changed.
  void Size(int width, int height);
  // The marked tiles that can have changed, in reading order.
  std::vector<std::uint32_t> TilesToCompare(const TileDamage& damage);
  std::vector<Rect> Compare(const std::vector<std::uint32_t>& tiles, const PixelView& image,
                            std::size_t mostRects);

  // The rectangle within `tile` where the image differs from the record;
  // empty when nothing does.
  Rect Differences(std::size_t index, const Rect& tile, const PixelView& image) const;
  void Record(std::size_t index, const Rect& tile, const PixelView& image);
  void Release(std::size_t index);

  int width_ = -1;
  int height_ = -1;
  int columns_ = 0;
  // Per tile: kUnknown, kUniform (colour in uniform_) or a slot of pool_.
  std::vector<std::int32_t> state_;
  std::vector<std::uint32_t> uniform_;
  std::vector<std::uint32_t> pool_;
  std::vector<std::int32_t> freeSlots_;
  // A check is a call that compares tiles. Per tile, from the last check
  // that marked it: which check, the operations then, and whether they
  // left the tile as it was shown.
  std::uint32_t check_ = 0;
  std::vector<std::uint32_t> lastChecked_;
  std::vector<std::uint64_t> lastOperations_;
  std::vector<std::uint8_t> unchangedAtLastCheck_;
  TileMask toDraw_;
  // The operations of the last check, and whether it changed nothing:
  // the very same operations again cannot change anything.
  std::uint64_t lastSequence_ = 0;
  bool lastCheckChangedNothing_ = false;
};

}  // namespace mirvalo
