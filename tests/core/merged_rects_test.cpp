#include "core/draw/merged_rects.h"

#include <gtest/gtest.h>

namespace mirvalo {
namespace {

const Rect kBounds{0, 0, 100, 80};

TEST(MergeRectsTest, MergesWhatWastesNothingAndKeepsFarPartsApart) {
  struct Case {
    const char* what;
    std::vector<Rect> in;
    std::size_t limit;
    std::vector<Rect> out;
  };
  const std::vector<Case> cases{
      {"tiles in a row", {{0, 0, 16, 16}, {16, 0, 16, 16}, {32, 0, 16, 16}}, 12, {{0, 0, 48, 16}}},
      {"a column", {{0, 0, 16, 16}, {0, 16, 16, 16}}, 12, {{0, 0, 16, 32}}},
      {"far apart, room for both", {{0, 0, 2, 2}, {500, 500, 2, 2}}, 12, {{0, 0, 2, 2}, {500, 500, 2, 2}}},
      {"far apart, room for one", {{0, 0, 2, 2}, {500, 500, 2, 2}}, 1, {{0, 0, 502, 502}}},
      {"the nearest pair first",
       {{0, 0, 4, 4}, {6, 0, 4, 4}, {300, 0, 4, 4}},
       2,
       {{0, 0, 10, 4}, {300, 0, 4, 4}}},
  };
  for (const Case& c : cases) EXPECT_EQ(MergeRects(c.in, c.limit), c.out) << c.what;
}

TEST(AddMerged, CutsToTheWindowAndKeepsApartWhatDoesNotTouch) {
  std::vector<Rect> parts;
  AddMerged(parts, {-10, -10, 20, 20}, kBounds);
  AddMerged(parts, {200, 10, 5, 5}, kBounds);  // wholly outside: nothing
  AddMerged(parts, {50, 50, 10, 10}, kBounds);
  AddMerged(parts, {10, 0, 5, 5}, kBounds);  // beside the first, not on it
  EXPECT_EQ(parts, (std::vector<Rect>{{0, 0, 10, 10}, {50, 50, 10, 10}, {10, 0, 5, 5}}));
}

TEST(AddMerged, APartThatGrowsByAMergeTakesInWhatItNowReaches) {
  // The new part touches only the second one; merged with it, it reaches
  // the first, which a single pass has already passed by.
  std::vector<Rect> parts;
  AddMerged(parts, {12, 25, 5, 5}, kBounds);
  AddMerged(parts, {0, 20, 10, 10}, kBounds);
  AddMerged(parts, {5, 0, 10, 22}, kBounds);
  EXPECT_EQ(parts, (std::vector<Rect>{{0, 0, 17, 30}}));
}

}  // namespace
}  // namespace mirvalo
