#pragma once
#include <cstddef>
#include <vector>

#include "core/present/tile_damage.h"

namespace mirvalo::testing {

// The tiles a damage has marked, as the change finder takes them
// (MarkedTiles), looked up by column and row.
class TileMarks {
 public:
  explicit TileMarks(const TileDamage& damage)
      : columns_(damage.Columns()),
        marked_(static_cast<std::size_t>(damage.Columns()) * static_cast<std::size_t>(damage.Rows())) {
    for (const std::uint32_t tile : damage.MarkedTiles()) {
      count_ += !marked_[tile];
      marked_[tile] = true;
    }
  }
  bool operator()(int column, int row) const {
    return marked_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column)];
  }
  int Count() const { return count_; }

 private:
  int columns_ = 0;
  std::vector<bool> marked_;
  int count_ = 0;
};

}  // namespace mirvalo::testing
