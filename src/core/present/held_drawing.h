#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/draw/color.h"
#include "remembered_line.h"
#include "shape_pixels.h"
#include "tile_damage.h"

namespace mirvalo {

// Some tiles of a TileDamage grid.
class TileMask {
 public:
  // None of the tiles of a grid of this many columns and rows.
  void Reset(int columns, int rows);
  void Add(std::uint32_t tile) {
    if (on_[tile] != 0) return;
    on_[tile] = 1;
    ++inRow_[tile / static_cast<std::uint32_t>(columns_)];
  }
  void Remove(std::uint32_t tile) {
    if (on_[tile] == 0) return;
    on_[tile] = 0;
    --inRow_[tile / static_cast<std::uint32_t>(columns_)];
  }
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  bool HasTile(std::uint32_t tile) const { return on_[tile] != 0; }
  bool Has(int x, int y) const {
    return on_[static_cast<std::size_t>(y / TileDamage::kTileSize) * static_cast<std::size_t>(columns_) +
               static_cast<std::size_t>(x / TileDamage::kTileSize)] != 0;
  }
  // Calls run(a, b) for each stretch [a, b) of [x1, x2) on row y that lies
  // in the mask's tiles; all of it when `mask` is null. The stretch must
  // lie on the image.
  template <class Run>
  static void ForEachRun(const TileMask* mask, int y, int x1, int x2, Run&& run) {
    if (mask == nullptr) {
      run(x1, x2);
      return;
    }
    constexpr int kTile = TileDamage::kTileSize;
    // A long shape crosses many rows of tiles where nothing is drawn.
    if (mask->inRow_[static_cast<std::size_t>(y / kTile)] == 0) return;
    const std::uint8_t* row =
        mask->on_.data() + static_cast<std::size_t>(y / kTile) * static_cast<std::size_t>(mask->columns_);
    int start = -1;
    for (int column = x1 / kTile, x = x1; x < x2; ++column) {
      const int end = std::min(x2, (column + 1) * kTile);
      if (row[column] != 0) {
        if (start < 0) start = x;
      } else if (start >= 0) {
        run(start, x);
        start = -1;
      }
      x = end;
    }
    if (start >= 0) run(start, x2);
  }

 private:
  int columns_ = 0;
  int rows_ = 0;
  std::vector<std::uint8_t> on_;
  std::vector<int> inRow_;  // per row of tiles, how many are in the mask
};

// Drawing held back until it is known which tiles it can change.
//
// A clock's tick draws its whole face twice, erasing and drawing, though
// only near the moving hands does anything change. Each operation counts
// at once in the damage's sequence of operations; its tiles are marked,
// each summing it up (see TileDamage), only when the change finder asks,
// and its pixels wait. A tick whose whole sequence repeats one that
// changed nothing is dropped unmarked. Otherwise a tile that went through
// the very operations of the last check, and did not change then, cannot
// change now: nothing is drawn on it. Every other marked tile gets every
// operation, in order, as if nothing had been held.
//
// Anything that reads the pixels or draws them by other means must first
// have everything held drawn everywhere (DrawAll); the rest of that tick
// is then drawn at once, since its tiles hold the middle of a sequence.
//
// Pixels are 32-bit words holding 0xFFRRGGBB (PixelOf). What an operation draws
// from (spans, a line's blends, a picture) is shared with the caller's
// caches, so that it outlives a cache forgetting it while still held.
class HeldDrawing {
 public:
  // Draws on an image of width x height pixels whose rows lie `stride`
  // pixels apart, marking `damage`, whose grid has the image's size.
  // Anything held for another image is dropped.
  void Attach(std::uint32_t* pixels, std::ptrdiff_t stride, int width, int height, TileDamage* damage);
  // The same image, pixel for pixel, now lies at `pixels`: what is held
  // stays held and goes there.
  void Move(std::uint32_t* pixels, std::ptrdiff_t stride) {
    pixels_ = pixels;
    stride_ = stride;
  }

  // Each counts as the operation the caller has opened on the damage; it
  // marks the tiles it may change and draws them, now or later. Parts off
  // the image are left out.
  void FillBox(long long x1, long long y1, long long x2, long long y2, std::uint32_t pixel);
  void FillSpans(std::shared_ptr<const ShapePixels> shape, std::uint32_t pixel);
  void Blend(std::shared_ptr<RememberedLine> line, TColor color);
  // A picture of width x height pixels, row after row, with its top-left
  // corner at (left, top); it must lie wholly on the image.
  void Copy(std::shared_ptr<const std::vector<std::uint32_t>> picture, int width, int height,
            int left, int top);

  // Marks the tiles of what is held, in order, if not done yet: what the
  // change finder needs before it can tell which tiles to draw.
  void MarkHeld();
  // Forgets what is held, unmarked and undrawn: for a tick whose
  // operations are known to change nothing anywhere.
  void Drop();

  // Draws everything held on all of its tiles, before the pixels are read.
  // Until the next DrawOn, the operations that follow are drawn at once.
  void DrawAll();
  // The same, before drawing by means of its own that marks the damage
  // itself: its tiles must then get every later operation too.
  void DrawAllBeforeOtherDrawing();
  // Draws everything held on the tiles of `tiles` only, the rest being
  // known to come out as they are, and holds again from now on.
  void DrawOn(const TileMask& tiles);


 private:
  static constexpr std::size_t kMostHeld = 20000;

  enum class Kind : std::uint8_t { kBox, kSpans, kBlend, kCopy };
  struct Held {
    Kind kind = Kind::kBox;
    std::uint64_t operation = 0;  // what it counts as on the damage
    bool marked = false;
    std::uint32_t pixel = 0;  // a fill's pixel, or a blend's colour
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // a box, or a picture's place
    std::shared_ptr<const ShapePixels> shape;
    std::shared_ptr<RememberedLine> line;
    std::shared_ptr<const std::vector<std::uint32_t>> picture;
    // A shape's or a line's tiles, kept alive with it.
    const std::vector<std::uint32_t>* tiles = nullptr;
  };

  void Take(Held held);
  // Brings `list` up to this image's grid; `walk` calls its argument with
  // each stretch (y, x1, x2) of pixels, on the image.
  template <class Walk>
  const std::vector<std::uint32_t>& Tiles(TileList& list, Walk&& walk);
  void Mark(Held& held);
  void Draw(const Held& held, const TileMask* tiles);

  std::uint32_t* pixels_ = nullptr;
  std::ptrdiff_t stride_ = 0;
  int width_ = 0;
  int height_ = 0;
  TileDamage* damage_ = nullptr;
  int columns_ = 0;
  std::vector<Held> held_;
  std::size_t marked_ = 0;  // held_[0, marked_) are marked
  // Per tile, the last time Tiles met it: each tile goes in a list once.
  std::vector<std::uint32_t> seen_;
  std::uint32_t walks_ = 0;
  bool drawAtOnce_ = false;
};

}  // namespace mirvalo
