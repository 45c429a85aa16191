#include "tile_damage.h"

#include <algorithm>
#include <cstdlib>

namespace mirvalo {

void TileDamage::Resize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  columns_ = (width_ + kTileSize - 1) / kTileSize;
  rows_ = (height_ + kTileSize - 1) / kTileSize;
  marked_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0);
  operations_.assign(marked_.size(), 0);
  list_.clear();
  lastNoted_ = kNoTile;
  MarkAll();
}

std::uint64_t TileDamage::Sum(std::initializer_list<std::uint64_t> values, std::string_view text) {
  std::uint64_t h = 0xCBF29CE484222325ull;
  for (const std::uint64_t v : values) h = (h ^ v) * 0x100000001B3ull;
  for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
  h = (h ^ text.size()) * 0x100000001B3ull;
  return h ^ (h >> 29);
}

void TileDamage::MarkAll() {
  // Whatever was there is gone: nothing that happened to a tile before
  // counts.
  const bool described = described_;
  described_ = false;
  lastNoted_ = kNoTile;
  for (std::size_t tile = 0; tile < marked_.size(); ++tile) Note(tile);
  described_ = described;
  lastNoted_ = kNoTile;
}

void TileDamage::Clear() {
  sequence_ = 0;
  if (!any_) return;
  for (const std::uint32_t tile : list_) marked_[tile] = 0;
  list_.clear();
  lastNoted_ = kNoTile;
  any_ = false;
}

void TileDamage::Mark(long long x1, long long y1, long long x2, long long y2) {
  x1 = std::max(x1, 0LL);
  y1 = std::max(y1, 0LL);
  x2 = std::min(x2, static_cast<long long>(width_));
  y2 = std::min(y2, static_cast<long long>(height_));
  if (x1 >= x2 || y1 >= y2) return;
  const int c1 = static_cast<int>(x1) / kTileSize, c2 = static_cast<int>(x2 - 1) / kTileSize;
  const int r1 = static_cast<int>(y1) / kTileSize, r2 = static_cast<int>(y2 - 1) / kTileSize;
  for (int r = r1; r <= r2; ++r)
    for (int c = c1; c <= c2; ++c)
      Note(static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(c));
}

void TileDamage::MarkLine(int x0, int y0, int x1, int y1, int reach) {
  // Samples at most half a tile apart along the longer axis: every point of
  // the segment lies within a quarter tile of one, so a box of that much
  // more than the reach around each sample covers the whole stroke.
  constexpr int kStep = kTileSize / 2;
  const long long dx = static_cast<long long>(x1) - x0, dy = static_cast<long long>(y1) - y0;
  const long long span = std::max(std::llabs(dx), std::llabs(dy));
  const long long samples = span / kStep + 1;
  const long long half = static_cast<long long>(std::max(reach, 0)) + kStep / 2 + 1;
  // A line far longer than the image is rare; its bounding box will do.
  if (samples > 4LL * (columns_ + rows_ + 1)) {
    Mark(std::min(x0, x1) - half, std::min(y0, y1) - half, std::max(x0, x1) + half + 1LL,
         std::max(y0, y1) + half + 1LL);
    return;
  }
  for (long long i = 0; i <= samples; ++i) {
    const long long x = x0 + dx * i / samples, y = y0 + dy * i / samples;
    Mark(x - half, y - half, x + half + 1, y + half + 1);
  }
}

Rect TileDamage::TileRect(int column, int row) const {
  const int x = column * kTileSize, y = row * kTileSize;
  return {x, y, std::min(kTileSize, width_ - x), std::min(kTileSize, height_ - y)};
}

}  // namespace mirvalo
