#include "core/draw/merged_rects.h"

#include <gtest/gtest.h>

namespace mirvalo {
namespace {

const Rect kBounds{0, 0, 100, 80};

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
