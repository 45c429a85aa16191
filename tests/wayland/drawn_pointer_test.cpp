#include "wayland/drawn_pointer.h"

#include <gtest/gtest.h>

namespace mirvalo::wayland {
namespace {

constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

std::uint32_t At(const DrawnPointer& p, int x, int y) {
  if (x < 0 || y < 0 || x >= p.size || y >= p.size) return 0;
  return p.pixels[static_cast<std::size_t>(y * p.size + x)];
}

// What makes it a cross-hair that shows on the clock: black at the hot
// spot and along four arms that reach near the edges, every black pixel
// edged so that none touches the clock's black, nothing else covered.
TEST(DrawnCrossHair, ShowsOnBlackAndPointsWithItsCentre) {
  for (const int scale : {1, 2, 3}) {
    SCOPED_TRACE(scale);
    const DrawnPointer p = DrawCrossHair(24 * scale, scale);
    ASSERT_EQ(p.size, 24 * scale);
    ASSERT_EQ(p.pixels.size(), static_cast<std::size_t>(p.size * p.size));
    EXPECT_EQ(p.hotX, p.size / 2);
    EXPECT_EQ(p.hotY, p.size / 2);
    EXPECT_EQ(p.hotX % scale, 0) << "the hot spot falls between logical pixels";
    EXPECT_EQ(At(p, p.hotX, p.hotY), kBlack);
    const int reach = p.size / 2 - 2 * scale;
    for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
      EXPECT_EQ(At(p, p.hotX + dx * reach, p.hotY + dy * reach), kBlack) << dx << "," << dy;
    // The line is as wide as a pixel of the output's logical size.
    for (int w = 0; w < scale; ++w) EXPECT_EQ(At(p, p.hotX + w, 2 * scale), kBlack);
    int covered = 0;
    for (int y = 0; y < p.size; ++y)
      for (int x = 0; x < p.size; ++x) {
        const std::uint32_t c = At(p, x, y);
        EXPECT_TRUE(c == 0 || c == kBlack || c == kWhite) << x << "," << y << ": not premultiplied";
        if (c == 0) continue;
        ++covered;
        if (c != kBlack) continue;
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
          EXPECT_NE(At(p, x + dx, y + dy), 0u) << x << "," << y << " touches the clock";
      }
    // Lines, not a filled square.
    EXPECT_LT(covered, p.size * p.size / 3);
    EXPECT_EQ(At(p, 0, 0), 0u);
  }
}

}  // namespace
}  // namespace mirvalo::wayland
