#pragma once
#include <cstdint>
#include <vector>

#include "rect.h"

namespace mirvalo {

// Which parts of an image the drawing since the last look may have
// changed, kept as a grid of square tiles rather than one bounding box:
// a long slanted hand marks only the tiles along it, not the square it
// spans.
class TileDamage {
 public:
  static constexpr int kTileSize = 16;

  // A grid for an image of this size, all of it marked.
  void Resize(int width, int height);
  void MarkAll();
  void Clear();

  // Marks the tiles that [x1, x2) x [y1, y2) meets; parts outside the
  // image are ignored.
  void Mark(long long x1, long long y1, long long x2, long long y2);
  void MarkPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    marked_[static_cast<std::size_t>(y / kTileSize) * static_cast<std::size_t>(columns_) +
            static_cast<std::size_t>(x / kTileSize)] = 1;
    any_ = true;
  }
  // Marks every tile a line from (x0, y0) to (x1, y1) may touch when no
  // pixel it draws lies further than `reach` from the ideal segment.
  void MarkLine(int x0, int y0, int x1, int y1, int reach);

  bool Any() const { return any_; }
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Marked(int column, int row) const {
    return marked_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                   static_cast<std::size_t>(column)] != 0;
  }
  // The pixels of one tile, clipped to the image.
  Rect TileRect(int column, int row) const;

 private:
  int width_ = 0;
  int height_ = 0;
  int columns_ = 0;
  int rows_ = 0;
  std::vector<std::uint8_t> marked_;
  bool any_ = false;
};

}  // namespace mirvalo
