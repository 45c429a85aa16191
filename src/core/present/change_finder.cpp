#include "change_finder.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>
#include <utility>

#include "core/draw/merged_rects.h"

namespace mirvalo {

namespace {

constexpr int kTile = TileDamage::kTileSize;
constexpr std::size_t kTilePixels = static_cast<std::size_t>(kTile) * kTile;
constexpr int kBlockTiles = 4;
constexpr std::size_t kAheadTiles = 2;

}  // namespace

void ChangeFinder::Forget() {
  lastCheckChangedNothing_ = false;
  std::fill(state_.begin(), state_.end(), kUnknown);
  std::fill(unchangedAtLastCheck_.begin(), unchangedAtLastCheck_.end(), std::uint8_t{0});
  pool_.clear();
  pool_.shrink_to_fit();
  freeSlots_.clear();
}

void ChangeFinder::Size(int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  columns_ = (std::max(width_, 0) + kTile - 1) / kTile;
  const int rows = (std::max(height_, 0) + kTile - 1) / kTile;
  state_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows), kUnknown);
  uniform_.assign(state_.size(), 0);
  lastChecked_.assign(state_.size(), 0);
  lastOperations_.assign(state_.size(), 0);
  unchangedAtLastCheck_.assign(state_.size(), 0);
  Forget();
}

std::vector<Rect> ChangeFinder::TakeChanges(HeldPicture& picture, std::size_t mostRects) {
  TileDamage& damage = picture.Damage();
  // Most ticks draw what the last one did: nothing is marked, drawn or
  // read then. Such a call is no check, so that the tiles' records still
  // tell of the last check that drew.
  if (lastCheckChangedNothing_ && damage.Width() == width_ && damage.Height() == height_ &&
      damage.Sequence() == lastSequence_) {
    picture.DropHeld();
    damage.Clear();
    return {};
  }
  Size(damage.Width(), damage.Height());
  picture.MarkHeld();
  // Nothing drawn: the pixels are as the last check left them. Counting
  // this as a check would make every tile of the next one look as if it
  // had missed a check, and compare it again; a shell that presents when
  // its frame is shown, without a tick, would then compare the whole
  // face every second.
  if (!damage.Any()) {
    picture.DropHeld();
    damage.Clear();
    return {};
  }
  lastSequence_ = damage.Sequence();
  ++check_;
  const std::vector<std::uint32_t> tiles = TilesToCompare(damage);
  if (toDraw_.Columns() != damage.Columns() || toDraw_.Rows() != damage.Rows())
    toDraw_.Reset(damage.Columns(), damage.Rows());
  for (const std::uint32_t tile : tiles) toDraw_.Add(tile);
  picture.DrawHeld(toDraw_);
  for (const std::uint32_t tile : tiles) toDraw_.Remove(tile);
  damage.Clear();
  std::vector<Rect> changed;
  if (!tiles.empty()) changed = Compare(tiles, picture.Pixels(), mostRects);
  lastCheckChangedNothing_ = changed.empty();
  return changed;
}

std::vector<std::uint32_t> ChangeFinder::TilesToCompare(const TileDamage& damage) {
  std::vector<std::uint32_t> tiles;
  if (!damage.Any()) return tiles;
  tiles = damage.MarkedTiles();
  std::size_t kept = 0;
  for (const std::uint32_t index : tiles) {
    const int row = static_cast<int>(index) / columns_, column = static_cast<int>(index) % columns_;
    const std::uint64_t operations = damage.Operations(column, row);
    const bool repeated =
        unchangedAtLastCheck_[index] && lastChecked_[index] + 1 == check_ && lastOperations_[index] == operations;
    lastChecked_[index] = check_;
    lastOperations_[index] = operations;
    if (!repeated) tiles[kept++] = index;
  }
  tiles.resize(kept);
  // In reading order, which the merging relies on for joining rows.
  std::sort(tiles.begin(), tiles.end());
  return tiles;
}

std::vector<Rect> ChangeFinder::Compare(const std::vector<std::uint32_t>& tiles, const PixelView& image,
                                        std::size_t mostRects) {
  std::vector<Rect> changed;
  const int rows = static_cast<int>(state_.size()) / std::max(columns_, 1);
  const int blockColumns = (columns_ + kBlockTiles - 1) / kBlockTiles;
  std::vector<int> blockOf(
      static_cast<std::size_t>(blockColumns) * static_cast<std::size_t>((rows + kBlockTiles - 1) / kBlockTiles),
      -1);
  for (std::size_t k = 0; k < tiles.size(); ++k) {
    const std::uint32_t index = tiles[k];
    const int row = static_cast<int>(index) / columns_, column = static_cast<int>(index) % columns_;
    // A tile's rows lie a whole image row apart, each on a page of its
    // own: the rows of a tile a few on are asked for while this one is
    // compared.
    if (k + kAheadTiles < tiles.size()) {
      const std::uint32_t later = tiles[k + kAheadTiles];
      const int laterRow = static_cast<int>(later) / columns_;
      if (laterRow != row) {
        const int x = (static_cast<int>(later) % columns_) * kTile;
        for (int y = laterRow * kTile; y < std::min(height_, (laterRow + 1) * kTile); ++y)
          __builtin_prefetch(image.Row(y) + x);
      }
    }
    const Rect tile{column * kTile, row * kTile, std::min(kTile, width_ - column * kTile),
                    std::min(kTile, height_ - row * kTile)};
    const Rect differs = Differences(index, tile, image);
    unchangedAtLastCheck_[index] = differs.Empty();
    if (differs.Empty()) continue;
    // Changes are first gathered per block of tiles: few enough for the
    // merging to be cheap, small enough to waste little.
    const std::size_t block =
        static_cast<std::size_t>(row / kBlockTiles) * static_cast<std::size_t>(blockColumns) +
        static_cast<std::size_t>(column / kBlockTiles);
    if (blockOf[block] < 0) {
      blockOf[block] = static_cast<int>(changed.size());
      changed.push_back(differs);
    } else {
      Rect& gathered = changed[static_cast<std::size_t>(blockOf[block])];
      gathered = Union(gathered, differs);
    }
    Record(index, tile, image);
  }
  return MergeRects(std::move(changed), mostRects);
}

Rect ChangeFinder::Differences(std::size_t index, const Rect& tile, const PixelView& image) const {
  const std::int32_t state = state_[index];
  if (state == kUnknown) return tile;
  // A row of the tile's one colour, so that both kinds of record compare
  // the same way.
  std::uint32_t plain[kTile];
  const std::uint32_t* copy =
      state >= 0 ? pool_.data() + static_cast<std::size_t>(state) * kTilePixels : nullptr;
  if (!copy) std::fill_n(plain, kTile, uniform_[index]);
  const auto recorded = [&](int y) {
    return copy ? copy + static_cast<std::size_t>(y - tile.y) * kTile : plain;
  };

  // Most marked tiles have not changed: one pass without branches tells,
  // a whole row of a full tile at a time.
  std::uint32_t any = 0;
  for (int y = tile.y; y < tile.y + tile.height; ++y) {
    const std::uint32_t* now = image.Row(y) + tile.x;
    const std::uint32_t* was = recorded(y);
    if (tile.width == kTile) {
      std::uint32_t row = 0;
      for (int x = 0; x < kTile; ++x) row |= now[x] ^ was[x];
      any |= row;
    } else {
      for (int x = 0; x < tile.width; ++x) any |= now[x] ^ was[x];
    }
  }
  if (any == 0) return {};

  int x1 = tile.x + tile.width, x2 = tile.x, y1 = tile.y + tile.height, y2 = tile.y;
  for (int y = tile.y; y < tile.y + tile.height; ++y) {
    const std::uint32_t* now = image.Row(y) + tile.x;
    const std::uint32_t* was = recorded(y);
    int first = -1, last = -1;
    for (int x = 0; x < tile.width; ++x) {
      if (now[x] != was[x]) {
        if (first < 0) first = x;
        last = x;
      }
    }
    if (first < 0) continue;
    x1 = std::min(x1, tile.x + first);
    x2 = std::max(x2, tile.x + last + 1);
    y1 = std::min(y1, y);
    y2 = y + 1;
  }
  return Rect{x1, y1, x2 - x1, y2 - y1};
}

void ChangeFinder::Record(std::size_t index, const Rect& tile, const PixelView& image) {
  const std::uint32_t first = image.Row(tile.y)[tile.x];
  bool uniform = true;
  for (int y = tile.y; y < tile.y + tile.height && uniform; ++y) {
    const std::uint32_t* row = image.Row(y) + tile.x;
    uniform = std::all_of(row, row + tile.width, [first](std::uint32_t p) { return p == first; });
  }
  if (uniform) {
    Release(index);
    state_[index] = kUniform;
    uniform_[index] = first;
    return;
  }
  if (state_[index] < 0) {
    if (freeSlots_.empty()) {
      state_[index] = static_cast<std::int32_t>(pool_.size() / kTilePixels);
      pool_.resize(pool_.size() + kTilePixels);
    } else {
      state_[index] = freeSlots_.back();
      freeSlots_.pop_back();
    }
  }
  std::uint32_t* copy = pool_.data() + static_cast<std::size_t>(state_[index]) * kTilePixels;
  for (int y = tile.y; y < tile.y + tile.height; ++y)
    std::memcpy(copy + static_cast<std::size_t>(y - tile.y) * kTile, image.Row(y) + tile.x,
                static_cast<std::size_t>(tile.width) * 4);
}

void ChangeFinder::Release(std::size_t index) {
  if (state_[index] >= 0) freeSlots_.push_back(state_[index]);
  state_[index] = kUnknown;
}

}  // namespace mirvalo
