// The clipped line against the plain walk over every column: on the
// surface, the same blends in the same order, to the bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <tuple>
#include <vector>

#include "core/draw/anti_aliased_line.h"
#include "every_column_walk.h"
#include "core/draw/running_position.h"

namespace mirvalo {
namespace {

// A speckled background, so that every blend leaves its own trace.
std::vector<TColor> Speckled(int width, int height) {
  std::mt19937 speckle(7);
  std::vector<TColor> pixels;
  for (int i = 0; i < width * height; ++i) pixels.push_back(speckle() & 0xFFFFFF);
  return pixels;
}

struct Line {
  double x0, y0, x1, y1;
};

void ExpectSameAsEveryColumnWalk(const std::vector<Line>& lines, int width, int height) {
  testing::LoggingSurface clipped(width, height, Speckled(width, height));
  testing::LoggingSurface walked(width, height, Speckled(width, height));
  std::mt19937 colours(3);
  for (const Line& l : lines) {
    const TColor color = colours() & 0xFFFFFF;
    AntiAliasedLine(clipped, color, l.x0, l.y0, l.x1, l.y1);
    testing::WalkEveryColumn(walked, color, l.x0, l.y0, l.x1, l.y1);
    ASSERT_EQ(clipped.log, walked.log)
        << "line " << l.x0 << "," << l.y0 << " to " << l.x1 << "," << l.y1;
    clipped.log.clear();
    walked.log.clear();
  }
}

TEST(AntiAliasedLineClipping, MatchesTheWalkOverEveryColumn) {
  constexpr int kWidth = 640, kHeight = 400;
  std::mt19937_64 random(2024);
  std::uniform_real_distribution<double> across(-2.0 * kWidth, 3.0 * kWidth);
  std::vector<Line> whole, fractional, eighths;
  for (int i = 0; i < 800; ++i) {
    const auto pick = [&] { return across(random); };
    whole.push_back({std::round(pick()), std::round(pick()), std::round(pick()), std::round(pick())});
    fractional.push_back({pick(), pick(), pick(), pick()});
    // Eighths put ends and positions on exact ties.
    const auto eighth = [&] { return std::round(pick() * 8) / 8; };
    eighths.push_back({eighth(), eighth(), eighth(), eighth()});
  }
  ExpectSameAsEveryColumnWalk(whole, kWidth, kHeight);
  ExpectSameAsEveryColumnWalk(fractional, kWidth, kHeight);
  ExpectSameAsEveryColumnWalk(eighths, kWidth, kHeight);
}

// Ends a million columns off: the position is carried over the gap in
// jumps, and must arrive exactly where the column-by-column sum does.
TEST(AntiAliasedLineClipping, MatchesTheWalkAfterLongApproaches) {
  std::mt19937_64 random(99);
  std::uniform_real_distribution<double> far(1e5, 6e5), near(-50, 250), slope(-1, 1);
  std::vector<Line> lines;
  for (int i = 0; i < 12; ++i) {
    const double x0 = -far(random), x1 = near(random);
    const double y1 = near(random);
    const double y0 = y1 + (x0 - x1) * slope(random);
    if (i % 2 == 0)
      lines.push_back({x0, y0, x1, y1});
    else
      lines.push_back({y0, x0, y1, x1});  // steep, approaching from above
  }
  ExpectSameAsEveryColumnWalk(lines, 200, 200);
}

// A gradient that is a few units of the position's last place, with or
// without a half unit over, across binade edges and through zero.
TEST(RunningPosition, AdvanceEqualsStepByStep) {
  std::mt19937_64 random(5);
  for (int i = 0; i < 400; ++i) {
    const int scale = static_cast<int>(random() % 60) - 30;
    const double p = std::ldexp(static_cast<double>(static_cast<std::int64_t>(random() % 4001) - 2000), scale) / 7;
    const int gradientScale = scale - 2 - static_cast<int>(random() % 60);
    double gradient = std::ldexp(static_cast<double>(random() % 64) + 1, gradientScale);
    if (random() % 2) gradient = -gradient;
    const std::uint64_t steps = random() % (i < 8 ? 3'000'000 : 40'000);
    double walked = p;
    for (std::uint64_t k = 0; k < steps; ++k) walked = StepRunningPosition(walked, gradient);
    ASSERT_EQ(AdvanceRunningPosition(p, gradient, steps), walked)
        << std::hexfloat << "p " << p << " gradient " << gradient << " steps " << steps;
  }
}

}  // namespace
}  // namespace mirvalo
