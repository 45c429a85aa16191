#include "core/present/change_finder.h"

#include <gtest/gtest.h>

#include <vector>

#include "presented_picture.h"

namespace mirvalo {

void PrintTo(const Rect& r, std::ostream* out) {
  *out << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}

namespace {

// A plain pixel buffer with tile damage, drawn on by hand: it holds
// nothing back.
struct Image final : HeldPicture {
  Image(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, 0) {
    damage.Resize(w, h);
  }
  void Set(int x, int y, std::uint32_t p) {
    pixels[static_cast<std::size_t>(y) * width + x] = p;
    damage.Mark(x, y, x + 1, y + 1);
  }
  PixelView View() const { return {pixels.data(), width, width, height}; }
  TileDamage& Damage() override { return damage; }
  void MarkHeld() override {}
  void DrawHeld(const TileMask&) override {}
  void DropHeld() override {}
  PixelView Pixels() override { return View(); }
  int width, height;
  std::vector<std::uint32_t> pixels;
  TileDamage damage;
};

long long Area(const std::vector<Rect>& rects) {
  long long a = 0;
  for (const Rect& r : rects) a += static_cast<long long>(r.width) * r.height;
  return a;
}

TEST(ChangeFinderTest, FirstLookShowsAllThenOnlyWhatDiffers) {
  Image image(100, 70);
  ChangeFinder finder;
  EXPECT_EQ(finder.TakeChanges(image), (std::vector<Rect>{{0, 0, 100, 70}}));
  EXPECT_FALSE(image.damage.Any());

  // Marked but the same: nothing. One pixel: that pixel only.
  image.damage.MarkAll();
  EXPECT_TRUE(finder.TakeChanges(image).empty());
  image.Set(37, 41, 0xC0C0C0);
  EXPECT_EQ(finder.TakeChanges(image), (std::vector<Rect>{{37, 41, 1, 1}}));
  // The last column of a width that is no multiple of the tile's, alone.
  image.Set(99, 3, 0xC0C0C0);
  EXPECT_EQ(finder.TakeChanges(image), (std::vector<Rect>{{99, 3, 1, 1}}));

  // Drawn and drawn back within one look: nothing to show.
  image.Set(5, 5, 0x808080);
  image.Set(5, 5, 0);
  EXPECT_TRUE(finder.TakeChanges(image).empty());

  // Back to what was there before the last look still differs from what is shown.
  image.Set(37, 41, 0);
  EXPECT_EQ(finder.TakeChanges(image), (std::vector<Rect>{{37, 41, 1, 1}}));
}

TEST(ChangeFinderTest, TilesOfManyColoursAreRememberedExactly) {
  Image image(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) image.Set(x, y, static_cast<std::uint32_t>(x * 7 + y * 131));
  ChangeFinder finder;
  finder.TakeChanges(image);
  image.Set(20, 30, 1);
  image.Set(23, 29, 2);
  EXPECT_EQ(finder.TakeChanges(image), (std::vector<Rect>{{20, 29, 4, 2}}));
}

TEST(ChangeFinderTest, NewSizeOrForgetShowsEverythingAgain) {
  Image image(40, 40);
  ChangeFinder finder;
  finder.TakeChanges(image);
  image.damage.MarkAll();
  finder.Forget();
  EXPECT_EQ(Area(finder.TakeChanges(image)), 40 * 40);

  Image bigger(50, 45);
  EXPECT_EQ(Area(finder.TakeChanges(bigger)), 50 * 45);
}

// Scattered changes come out as at most a few rectangles that cover them.
// However many rectangles the window wants, they cover every change.
TEST(ChangeFinderTest, ManyScatteredChangesMergeIntoAsManyRectanglesAsAskedThatCoverThem) {
  for (const std::size_t most : {ChangeFinder::kMaxRects, ChangeFinder::kTightRects, std::size_t{1}}) {
    Image image(400, 400);
    ChangeFinder finder;
    finder.TakeChanges(image);
    std::vector<std::pair<int, int>> points;
    for (int i = 0; i < 300; ++i) points.push_back({(i * 37) % 400, (i * 91) % 400});
    for (const auto& [x, y] : points) image.Set(x, y, 0xFFFFFF);
    const std::vector<Rect> rects = finder.TakeChanges(image, most);
    EXPECT_LE(rects.size(), most);
    for (const auto& [x, y] : points) {
      bool covered = false;
      for (const Rect& r : rects) covered = covered || r.Contains(x, y);
      EXPECT_TRUE(covered) << x << "," << y << " in at most " << most;
    }
  }
}

// An operation that brightens a pixel by one step, as a blend that is
// drawn again and again would, up to a limit.
void Brighten(Image& image, int x, int y, std::uint32_t limit) {
  const TileDamage::Operation operation(image.damage, TileDamage::Sum({1, static_cast<std::uint64_t>(x),
                                                                        static_cast<std::uint64_t>(y)}));
  const std::uint32_t p = image.pixels[static_cast<std::size_t>(y) * image.width + x];
  image.Set(x, y, std::min(p + 1, limit));
}

// A tile whose operations repeat is looked at again until they leave it
// as it was; only then is it passed over while they keep repeating.
TEST(ChangeFinderTest, RepeatedOperationsAreLookedAtUntilTheyChangeNothing) {
  Image image(40, 40);
  ChangeFinder finder;
  finder.TakeChanges(image);
  for (std::uint32_t step = 1; step <= 3; ++step) {
    Brighten(image, 20, 20, 3);
    EXPECT_EQ(finder.TakeChanges(image), (std::vector<Rect>{{20, 20, 1, 1}}))
        << "step " << step;
  }
  Brighten(image, 20, 20, 3);
  EXPECT_TRUE(finder.TakeChanges(image).empty());

  // Settled: a change made behind the same operation's back goes unseen,
  // which shows the tile is not read, even with looks at nothing drawn in
  // between (a shell presenting when a frame is shown). Another operation,
  // or one not described, are read again.
  image.pixels[20 * 40 + 21] = 7;
  Brighten(image, 20, 20, 3);
  EXPECT_TRUE(finder.TakeChanges(image).empty());
  EXPECT_TRUE(finder.TakeChanges(image).empty());
  image.pixels[20 * 40 + 21] = 8;
  Brighten(image, 20, 20, 3);
  EXPECT_TRUE(finder.TakeChanges(image).empty());
  Brighten(image, 20, 21, 1);
  EXPECT_EQ(finder.TakeChanges(image), (std::vector<Rect>{{20, 20, 2, 2}}));

  image.pixels[20 * 40 + 22] = 9;
  finder.TakeChanges(image);
  Brighten(image, 20, 21, 1);
  EXPECT_EQ(finder.TakeChanges(image), (std::vector<Rect>{{22, 20, 1, 1}}));

  Brighten(image, 20, 21, 1);
  EXPECT_TRUE(finder.TakeChanges(image).empty());
  image.Set(23, 20, 5);
  EXPECT_EQ(finder.TakeChanges(image), (std::vector<Rect>{{23, 20, 1, 1}}));
}

TEST(PresentedPictureTest, CopiesAndCountsOnlyThePartsPresented) {
  Image image(20, 10);
  image.Set(3, 4, 7);
  PresentedPicture shown;
  shown.Resize(20, 10);
  shown.Present(image.View(), {{2, 3, 4, 4}, {18, 8, 5, 5}});
  EXPECT_EQ(shown.At(3, 4), 7u);
  EXPECT_EQ(shown.At(2, 3), 0u);
  EXPECT_EQ(shown.At(0, 0), PresentedPicture::kUnknown);
  EXPECT_EQ(shown.PixelsPresented(), 16 + 4);  // the second part clipped to 2 x 2
}

}  // namespace
}  // namespace mirvalo
