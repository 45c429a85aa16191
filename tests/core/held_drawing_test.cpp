#include "core/present/held_drawing.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/present/change_finder.h"
#include "tile_marks.h"

namespace mirvalo {
namespace {

constexpr int kWidth = 64, kHeight = 40;  // tiles of 16: 4 x 3, the last row cut short
constexpr int kColumns = 4, kRows = 3;

// A pixel buffer drawn through a HeldDrawing, as a canvas draws.
struct HeldImage final : HeldPicture {
  HeldImage() : pixels(static_cast<std::size_t>(kWidth) * kHeight) {
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFF;
    damage.Resize(kWidth, kHeight);
    damage.Clear();
    held.Attach(pixels.data(), kWidth, kWidth, kHeight, &damage);
  }
  TileDamage& Damage() override { return damage; }
  void MarkHeld() override { held.MarkHeld(); }
  void DropHeld() override {
    ++dropped;
    held.Drop();
  }
  void DrawHeld(const TileMask& tiles) override {
    drawn.clear();
    for (std::uint32_t t = 0; t < kColumns * kRows; ++t)
      if (tiles.HasTile(t)) drawn.push_back(t);
    held.DrawOn(tiles);
  }
  PixelView Pixels() override {
    held.DrawAll();
    return {pixels.data(), kWidth, kWidth, kHeight};
  }
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * kWidth + x]; }

  std::vector<std::uint32_t> pixels;
  TileDamage damage;
  HeldDrawing held;
  std::vector<std::uint32_t> drawn;  // the tiles drawn at the last look
  int dropped = 0;                   // ticks known to change nothing
};

std::shared_ptr<const ShapePixels> Shape(PixelSpans spans) {
  return std::make_shared<const ShapePixels>(ShapePixels{std::move(spans), {}});
}

// One of each kind, across tile edges and partly off the image.
void DrawEachKind(HeldDrawing& held) {
  held.FillBox(-5, 10, 30, 20, 0x112233);
  held.FillSpans(Shape({{3, 40, 70}, {17, 12, 13}, {33, 0, 64}, {-1, 0, 9}, {39, 60, 99}}), 0x445566);
  held.Blend(std::make_shared<RememberedLine>(AntiAliasedLineBlends(kWidth, kHeight, 2.5, 3, 61, 37.5)),
             MakeColor(200, 100, 50));
  auto picture = std::make_shared<std::vector<std::uint32_t>>(20 * 10);
  for (std::size_t i = 0; i < picture->size(); ++i) (*picture)[i] = static_cast<std::uint32_t>(i * 77);
  held.Copy(picture, 20, 10, 8, 28);
}

TEST(HeldDrawingTest, DrawsOnTheGivenTilesWhatDrawingAtOnceWouldAndNothingElse) {
  HeldImage before, all, some;
  DrawEachKind(all.held);
  DrawEachKind(some.held);
  // Nothing is drawn or marked while held; marked, every tile that will
  // change is.
  EXPECT_EQ(some.pixels, before.pixels);
  EXPECT_FALSE(some.damage.Any());
  some.MarkHeld();
  all.Pixels();
  const testing::TileMarks marked(some.damage);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      if (all.At(x, y) != before.At(x, y)) {
        EXPECT_TRUE(marked(x / 16, y / 16)) << x << "," << y;
      }
    }

  TileMask mask;
  mask.Reset(kColumns, kRows);
  for (const std::uint32_t tile : {0u, 6u, 9u, 11u}) mask.Add(tile);
  some.DrawHeld(mask);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      ASSERT_EQ(some.At(x, y), mask.Has(x, y) ? all.At(x, y) : before.At(x, y)) << x << "," << y;

  // Drawn once, held no more.
  some.DrawHeld(mask);
  some.Pixels();
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      ASSERT_EQ(some.At(x, y), mask.Has(x, y) ? all.At(x, y) : before.At(x, y)) << x << "," << y;
}

TEST(HeldDrawingTest, AfterDrawingEverythingTheRestOfTheTickIsDrawnAtOnce) {
  HeldImage image;
  TileMask none;
  none.Reset(kColumns, kRows);
  image.held.FillBox(0, 0, 1, 1, 1);
  EXPECT_NE(image.At(0, 0), 1u);
  image.Pixels();
  EXPECT_EQ(image.At(0, 0), 1u);
  image.held.FillBox(1, 0, 2, 1, 2);
  EXPECT_EQ(image.At(1, 0), 2u) << "drawn at once after a read";

  // A new tick holds again.
  image.DrawHeld(none);
  image.held.FillBox(2, 0, 3, 1, 3);
  EXPECT_NE(image.At(2, 0), 3u);
  image.DrawHeld(none);
  EXPECT_NE(image.At(2, 0), 3u) << "left out by the change finder";

  // Drawing by other means, even with nothing held, makes the rest of the
  // tick drawn at once: its tiles are in the middle of their sequence.
  image.held.DrawAllBeforeOtherDrawing();
  image.held.FillBox(3, 0, 4, 1, 4);
  EXPECT_EQ(image.At(3, 0), 4u);
}

// A clock in small: a mark drawn at every tick, and a hand erased at its
// last place and drawn at the next, which moves every other tick. Once
// the mark's tile has settled it is no longer drawn; a tick that repeats
// a tick that changed nothing is not drawn at all. What the change finder
// lets through stays what drawing everything would show.
TEST(HeldDrawingTest, WithTheChangeFinderOnlyTilesThatCanChangeAreDrawn) {
  struct Run {
    bool describeTheMark;
    int dropped;  // ticks known to change nothing
  };
  for (const Run run : {Run{true, 3}, Run{false, 0}}) {
    HeldImage held, reference;
    ChangeFinder finder;
    const auto tick = [&](HeldImage& image, int place, int last) {
      if (run.describeTheMark) {
        const TileDamage::Operation mark(image.damage, 1);
        image.held.FillBox(40, 20, 44, 30, 0x00FF00);
      } else {
        image.held.FillBox(40, 20, 44, 30, 0x00FF00);
      }
      {
        const TileDamage::Operation erase(image.damage, 100 + static_cast<std::uint64_t>(last));
        image.held.FillBox(4 + 6 * last, 4, 8 + 6 * last, 6, 0);
      }
      const TileDamage::Operation hand(image.damage, 200 + static_cast<std::uint64_t>(place));
      image.held.FillBox(4 + 6 * place, 4, 8 + 6 * place, 6, 0xFFFFFF);
    };
    int last = 0;
    for (const int place : {0, 0, 1, 1, 1, 2, 2, 3, 3, 3, 3}) {
      tick(held, place, last);
      finder.TakeChanges(held);
      tick(reference, place, last);
      reference.Pixels();
      reference.damage.Clear();
      ASSERT_EQ(held.pixels, reference.pixels) << "at " << place;
      last = place;
    }
    EXPECT_EQ(held.dropped, run.dropped) << run.describeTheMark;
    if (run.describeTheMark) {
      // The last look that drew followed the hand's move to the second
      // tile, where it was drawn again: the mark's tile had settled, so
      // only the hand's was drawn.
      EXPECT_EQ(held.drawn, (std::vector<std::uint32_t>{1}));
    }
  }
}

// Blending a line onto itself changes its pixels tick after tick until
// they stop changing: the same operations again are drawn as long as the
// last look found a change.
TEST(HeldDrawingTest, RepeatedOperationsThatStillChangePixelsAreDrawn) {
  HeldImage held, reference;
  ChangeFinder finder;
  const auto line = std::make_shared<RememberedLine>(AntiAliasedLineBlends(kWidth, kHeight, 1.5, 2, 50, 30.25));
  const auto reblended = std::make_shared<RememberedLine>(AntiAliasedLineBlends(kWidth, kHeight, 1.5, 2, 50, 30.25));
  for (int tick = 0; tick < 120; ++tick) {
    {
      const TileDamage::Operation blend(held.damage, 7);
      held.held.Blend(line, MakeColor(250, 250, 250));
    }
    finder.TakeChanges(held);
    reference.held.Blend(reblended, MakeColor(250, 250, 250));
    reference.Pixels();
    ASSERT_EQ(held.pixels, reference.pixels) << "tick " << tick;
  }
  EXPECT_GT(held.dropped, 0);
}

}  // namespace
}  // namespace mirvalo
