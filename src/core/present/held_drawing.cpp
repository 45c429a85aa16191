/*
 * Queues fills, blends and copies as small records and turns them into pixels later, on as few
 * tiles as possible. Attach supplies the image, the tile grid and the damage everything else
 * relies on. Each public operation drops what is empty, works out its place or tile list and hands
 * a record to Take, which queues it or, once the image is mid-sequence, draws it straight away.
 * MarkHeld, DrawOn and DrawAll walk the queue from front to back, so overlapping operations land
 * in the order they were issued.
 */
#include "held_drawing.h"

#include <cstring>
#include <utility>

namespace mirvalo {

namespace {

// Rows of a tall shape lie a whole image row apart, too far for the
// processor to guess: the ones a few rows on are asked for ahead.
constexpr std::size_t kAhead = 16;

}  // namespace

void TileMask::Reset(int columns, int rows) {
  columns_ = std::max(columns, 0);
  rows_ = std::max(rows, 0);
  on_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0);
  inRow_.assign(static_cast<std::size_t>(rows_), 0);
}

void HeldDrawing::Attach(std::uint32_t* pixels, std::ptrdiff_t stride, int width, int height,
                         TileDamage* damage) {
  pixels_ = pixels;
  stride_ = stride;
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  // Rounded up, so a width one pixel past a multiple of the tile size gets one more, partly filled
  // column. Tile numbers are row times columns_ plus column, and Mark hands them to the damage as
  // they are, so both grids must agree.
  columns_ = (width_ + TileDamage::kTileSize - 1) / TileDamage::kTileSize;
  const int rows = (height_ + TileDamage::kTileSize - 1) / TileDamage::kTileSize;
  seen_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows), 0);
  walks_ = 0;
  damage_ = damage;
  held_.clear();
  marked_ = 0;
  drawAtOnce_ = false;
}

// Takes long long so that a caller can pass x + 1 for the largest int; once clamped to the image,
// the corners fit an int. A box from -5 to 3 becomes 0 to 3, and one left empty or inverted never
// reaches Take.
void HeldDrawing::FillBox(long long x1, long long y1, long long x2, long long y2, std::uint32_t pixel) {
  x1 = std::max(x1, 0LL);
  y1 = std::max(y1, 0LL);
  x2 = std::min<long long>(x2, width_);
  y2 = std::min<long long>(y2, height_);
  if (x2 <= x1 || y2 <= y1) return;
  Held held;
  held.kind = Kind::kBox;
  held.pixel = pixel;
  held.x1 = static_cast<int>(x1);
  held.y1 = static_cast<int>(y1);
  held.x2 = static_cast<int>(x2);
  held.y2 = static_cast<int>(y2);
  Take(std::move(held));
}

template <class Walk>
const std::vector<std::uint32_t>& HeldDrawing::Tiles(TileList& list, Walk&& walk) {
  // The list lives with the shape or line and depends only on the image size, so at an unchanged
  // size the walk is skipped.
  if (list.width == width_ && list.height == height_) return list.tiles;
  list.width = width_;
  list.height = height_;
  list.tiles.clear();
  // Stamping tiles with the walk's number saves clearing seen_ for every list. When the counter
  // wraps to 0, stale stamps could match again, so they are wiped and counting restarts at 1, 0
  // meaning never met.
  if (++walks_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0);
    walks_ = 1;
  }
  constexpr int kTile = TileDamage::kTileSize;
  walk([&](int y, int x1, int x2) {
    x1 = std::max(x1, 0);
    x2 = std::min(x2, width_);
    // Rows above the image must go before the division: -1 / kTile is 0 and would count as the
    // first row of tiles.
    if (y < 0 || y >= height_ || x2 <= x1) return;
    const std::size_t row = static_cast<std::size_t>(y / kTile) * static_cast<std::size_t>(columns_);
    // x2 is exclusive, hence x2 - 1: a stretch ending exactly on a tile's border does not take in
    // the next tile.
    for (int column = x1 / kTile; column <= (x2 - 1) / kTile; ++column) {
      const std::size_t tile = row + static_cast<std::size_t>(column);
      if (seen_[tile] == walks_) continue;
      seen_[tile] = walks_;
      list.tiles.push_back(static_cast<std::uint32_t>(tile));
    }
  });
  return list.tiles;
}

void HeldDrawing::FillSpans(std::shared_ptr<const ShapePixels> shape, std::uint32_t pixel) {
  if (!shape || shape->spans.empty()) return;
  Held held;
  held.kind = Kind::kSpans;
  held.pixel = pixel;
  held.tiles = &Tiles(shape->tiles, [&](auto&& stretch) {
    for (const PixelSpan& span : shape->spans) stretch(span.y, span.x1, span.x2);
  });
  // Moved only after the walk above has read the shape. held.tiles points into the shape itself,
  // which this pointer now keeps alive.
  held.shape = std::move(shape);
  Take(std::move(held));
}

void HeldDrawing::Blend(std::shared_ptr<RememberedLine> line, TColor color) {
  if (!line) return;
  Held held;
  held.kind = Kind::kBlend;
  held.pixel = color;
  held.tiles = &Tiles(line->tiles, [&](auto&& stretch) {
    line->ForEachPixel([&](int x, int y) { stretch(y, x, x + 1); });
  });
  held.line = std::move(line);
  Take(std::move(held));
}

void HeldDrawing::Copy(std::shared_ptr<const std::vector<std::uint32_t>> picture, int width, int height,
                       int left, int top) {
  if (!picture || width <= 0 || height <= 0) return;
  Held held;
  held.kind = Kind::kCopy;
  held.x1 = left;
  held.y1 = top;
  held.x2 = left + width;
  held.y2 = top + height;
  held.picture = std::move(picture);
  Take(std::move(held));
}

void HeldDrawing::Take(Held held) {
  // Taken now, while the caller's operation is still open; Mark may run long after it has closed.
  if (damage_ != nullptr) held.operation = damage_->OpenOperation();
  // The queue is empty whenever drawAtOnce_ is set, so drawing here cannot overtake an older
  // operation.
  if (drawAtOnce_) {
    Mark(held);
    Draw(held, nullptr);
    return;
  }
  held_.push_back(std::move(held));
  // Drawing that nobody looks at (a canvas whose changes are never taken)
  // must not pile up: a clock's tick holds a few hundred operations.
  if (held_.size() >= kMostHeld) DrawAll();
}

void HeldDrawing::MarkHeld() {
  // marked_ remembers how far marking got: with five held and marked_ at 3, only entries 3 and 4
  // are marked.
  for (; marked_ < held_.size(); ++marked_) Mark(held_[marked_]);
}

void HeldDrawing::Drop() {
  held_.clear();
  marked_ = 0;
  drawAtOnce_ = false;
}

void HeldDrawing::DrawAll() {
  // With nothing held, no pixel changes here, so drawAtOnce_ keeps its value.
  if (held_.empty()) return;
  MarkHeld();
  for (const Held& held : held_) Draw(held, nullptr);
  held_.clear();
  marked_ = 0;
  drawAtOnce_ = true;
}

void HeldDrawing::DrawAllBeforeOtherDrawing() {
  DrawAll();
  // Set even when DrawAll found nothing held, because the drawing about to follow leaves its tiles
  // mid-sequence all the same.
  drawAtOnce_ = true;
}

void HeldDrawing::DrawOn(const TileMask& tiles) {
  MarkHeld();
  for (const Held& held : held_) Draw(held, &tiles);
  held_.clear();
  marked_ = 0;
  drawAtOnce_ = false;
}

void HeldDrawing::Mark(Held& held) {
  if (damage_ == nullptr || held.marked) return;
  held.marked = true;
  // Marks count under the operation stored in the record, not under whichever one is current by
  // now.
  const TileDamage::Operation operation(*damage_, held.operation, false);
  switch (held.kind) {
    case Kind::kBox:
    case Kind::kCopy:
      damage_->Mark(held.x1, held.y1, held.x2, held.y2);
      break;
    case Kind::kSpans:
    case Kind::kBlend:
      for (const std::uint32_t tile : *held.tiles) damage_->MarkTile(tile);
      break;
  }
}

void HeldDrawing::Draw(const Held& held, const TileMask* tiles) {
  // Most of a face lies on tiles that are not drawn at all.
  if (tiles != nullptr && held.tiles != nullptr &&
      std::none_of(held.tiles->begin(), held.tiles->end(),
                   [tiles](std::uint32_t tile) { return tiles->HasTile(tile); }))
    return;
  const auto row = [this](int y) { return pixels_ + static_cast<std::ptrdiff_t>(y) * stride_; };
  switch (held.kind) {
    case Kind::kBox:
      for (int y = held.y1; y < held.y2; ++y) {
        std::uint32_t* line = row(y);
        TileMask::ForEachRun(tiles, y, held.x1, held.x2,
                             [&](int a, int b) { std::fill(line + a, line + b, held.pixel); });
      }
      break;
    case Kind::kSpans: {
      const PixelSpans& spans = held.shape->spans;
      for (std::size_t i = 0; i < spans.size(); ++i) {
        // Adding to i rather than subtracting from size() keeps short lists from wrapping below
        // zero. With 20 spans, only the first four look ahead.
        if (i + kAhead < spans.size()) {
          const PixelSpan& later = spans[i + kAhead];
          // Only what will be written: a prefetch walks the page tables
          // like a write, and most of a face is left as it is.
          if (later.y >= 0 && later.y < height_ && later.x1 >= 0 && later.x1 < width_ &&
              (tiles == nullptr || tiles->Has(later.x1, later.y)))
            __builtin_prefetch(row(later.y) + later.x1, 1);
        }
        const PixelSpan& span = spans[i];
        // Clips just as Tiles does, so the pixels written stay on the tiles that were marked.
        if (span.y < 0 || span.y >= height_) continue;
        const int x1 = std::max(span.x1, 0), x2 = std::min(span.x2, width_);
        if (x2 <= x1) continue;
        std::uint32_t* line = row(span.y);
        TileMask::ForEachRun(tiles, span.y, x1, x2,
                             [&](int a, int b) { std::fill(line + a, line + b, held.pixel); });
      }
      break;
    }
    case Kind::kBlend: {
      struct Pixels {
        const HeldDrawing& drawing;
        const TileMask* tiles;
        std::uint32_t* At(int x, int y) const { return drawing.pixels_ + static_cast<std::ptrdiff_t>(y) * drawing.stride_ + x; }
        bool Wanted(int x, int y) const { return tiles == nullptr || tiles->Has(x, y); }
        TColor Read(int x, int y) const { return ColorOfPixel(*At(x, y)); }
        void Expect(int x, int y) const {
          if (Wanted(x, y)) __builtin_prefetch(At(x, y), 1);
        }
        void Write(int x, int y, TColor c) const { *At(x, y) = PixelOf(c); }
      } pixels{*this, tiles};
      held.line->Blend(static_cast<TColor>(held.pixel), pixels);
      break;
    }
    case Kind::kCopy: {
      const int width = held.x2 - held.x1;
      for (int y = held.y1; y < held.y2; ++y) {
        std::uint32_t* line = row(y);
        // Shifted back by x1 so that image columns index it directly: with x1 at 40, from[43] is
        // the fourth pixel of the picture's row.
        const std::uint32_t* from =
            held.picture->data() + static_cast<std::size_t>(y - held.y1) * static_cast<std::size_t>(width) -
            held.x1;
        TileMask::ForEachRun(tiles, y, held.x1, held.x2, [&](int a, int b) {
          std::memcpy(line + a, from + a, static_cast<std::size_t>(b - a) * sizeof *line);
        });
      }
      break;
    }
  }
}

}  // namespace mirvalo
