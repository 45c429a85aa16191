#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "core/draw/rect.h"

namespace mirvalo {

// Which parts of an image the drawing since the last check may have
// changed, kept as a grid of square tiles rather than one bounding box:
// a long slanted hand marks only the tiles along it, not the square it
// spans.
//
// Each tile also sums up which drawing operations marked it, in order. A
// pixel's new value depends only on its old one and on the operation, so a
// tile that went through the very same operations as at the last check, and
// did not change then, has not changed now either: it need not be
// compared. Operations that a canvas does not describe count as new every time.
class TileDamage {
 public:
  static constexpr int kTileSize = 16;

  // While one lives, the tiles marked count as drawn by the operation that
  // `what` sums up: every value that decides its pixels (kind, geometry,
  // colours, text), as made by Sum.
  class Operation {
   public:
    // `counted` is false for an operation taken into the sequence before,
    // whose tiles are marked only now.
    Operation(TileDamage& damage, std::uint64_t what, bool counted = true)
        : damage_(damage), outer_(damage.operation_), outerDescribed_(damage.described_) {
      if (counted) damage_.sequence_ = Mix(damage_.sequence_, what);
      damage_.operation_ = what;
      damage_.described_ = true;
      damage_.lastNoted_ = kNoTile;
    }
    ~Operation() {
      damage_.operation_ = outer_;
      damage_.described_ = outerDescribed_;
      damage_.lastNoted_ = kNoTile;
    }
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;

   private:
    TileDamage& damage_;
    std::uint64_t outer_;
    bool outerDescribed_;
  };
  static std::uint64_t Sum(std::initializer_list<std::uint64_t> values, std::string_view text = {});

  // A grid for an image of this size, all of it marked.
  void Resize(int width, int height);
  void MarkAll();
  void Clear();

  // Marks the tiles that [x1, x2) x [y1, y2) meets; parts outside the
  // image are ignored.
  void Mark(long long x1, long long y1, long long x2, long long y2);
  // Marks the tile row * Columns() + column.
  void MarkTile(std::uint32_t tile) { Note(tile); }
  // Marks every tile a line from (x0, y0) to (x1, y1) may touch when no
  // pixel it draws lies further than `reach` from the ideal segment.
  void MarkLine(int x0, int y0, int x1, int y1, int reach);

  bool Any() const { return any_; }
  // Every operation opened since the last Clear, in order, summed up; one
  // that marked tiles without being described makes it new every time.
  std::uint64_t Sequence() const { return sequence_; }
  // What the tiles marked now count as drawn by: the open operation's
  // sum, or, with none open, a sum never given before (which makes the
  // sequence new too).
  std::uint64_t OpenOperation() {
    if (described_) return operation_;
    const std::uint64_t fresh = Unique();
    sequence_ = Mix(sequence_, fresh);
    return fresh;
  }
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The tiles marked since the last Clear, as row * Columns() + column, in
  // no particular order.
  const std::vector<std::uint32_t>& MarkedTiles() const { return list_; }
  // The operations that marked the tile since the last Clear, summed up.
  std::uint64_t Operations(int column, int row) const {
    return operations_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                       static_cast<std::size_t>(column)];
  }
  // The pixels of one tile, clipped to the image.
  Rect TileRect(int column, int row) const;

 private:
  static constexpr std::size_t kNoTile = static_cast<std::size_t>(-1);

  // Neighbouring pixels and rows of one operation mostly fall in the tile
  // marked just before: that tile has been told already.
  void Note(std::size_t tile) {
    if (tile == lastNoted_) return;
    lastNoted_ = tile;
    if (!marked_[tile]) {
      marked_[tile] = 1;
      list_.push_back(static_cast<std::uint32_t>(tile));
      operations_[tile] = 0;
    }
    operations_[tile] = Mix(operations_[tile], described_ ? operation_ : OpenOperation());
    any_ = true;
  }
  static std::uint64_t Mix(std::uint64_t sum, std::uint64_t what) {
    return (sum ^ what) * 0x100000001B3ull + 0x9E3779B97F4A7C15ull;
  }
  std::uint64_t Unique() { return ++unique_ * 0xD6E8FEB86659FD93ull; }

  int width_ = 0;
  int height_ = 0;
  int columns_ = 0;
  int rows_ = 0;
  std::vector<std::uint8_t> marked_;
  std::vector<std::uint64_t> operations_;
  std::vector<std::uint32_t> list_;  // the marked tiles, for clearing them
  bool any_ = false;
  bool described_ = false;
  std::uint64_t operation_ = 0;
  std::uint64_t unique_ = 0;
  std::uint64_t sequence_ = 0;
  std::size_t lastNoted_ = kNoTile;
};

// The tiles some pixels fall in, each once, in the order first met: kept
// with a shape that is drawn over and over, for the grid it was last
// worked out for.
struct TileList {
  int width = -1;
  int height = -1;
  std::vector<std::uint32_t> tiles;
};

}  // namespace mirvalo
