#include "core/draw/anti_aliased_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <utility>
#include <vector>

namespace mirvalo {
namespace {

using Pixel = std::pair<int, int>;  // column, row

// A small black surface that remembers every write in order.
class PixelBuffer : public PixelSurface {
 public:
  PixelBuffer(int width, int height)
      : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height)) {}

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  TColor ReadPixel(int x, int y) override {
    return Inside(x, y) ? pixels_[Index(x, y)] : kOutsidePixel;
  }
  void WritePixel(int x, int y, TColor color) override {
    writes.push_back({x, y});
    if (Inside(x, y)) pixels_[Index(x, y)] = color;
  }

  // Every pixel that is not black.
  std::map<Pixel, TColor> Lit() const {
    std::map<Pixel, TColor> lit;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        if (const TColor c = pixels_[Index(x, y)]; c != 0) lit[{x, y}] = c;
    return lit;
  }

  std::vector<Pixel> writes;

 private:
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y * width_ + x); }
  int width_, height_;
  std::vector<TColor> pixels_;
};

constexpr TColor Grey(int level) { return MakeColor(level, level, level); }

struct LineCase {
  const char* name;
  double x0, y0, x1, y1;
  std::map<Pixel, int> grey;  // silver on black at coverage a gives grey nearest(192 a)
};

class AntiAliasedLineTable : public ::testing::TestWithParam<LineCase> {};

TEST_P(AntiAliasedLineTable, ChangesExactlyTheseGreys) {
  const LineCase& c = GetParam();
  PixelBuffer surface(32, 32);
  AntiAliasedLine(surface, clSilver, c.x0, c.y0, c.x1, c.y1);
  std::map<Pixel, TColor> expected;
  for (const auto& [at, level] : c.grey) expected[at] = Grey(level);
  EXPECT_EQ(surface.Lit(), expected);
}

std::map<Pixel, int> Row(int y, int fromX, int toX, int level) {
  std::map<Pixel, int> row;
  for (int x = fromX; x <= toX; ++x) row[{x, y}] = level;
  return row;
}

std::map<Pixel, int> Column(int x, int fromY, int toY, int level) {
  std::map<Pixel, int> column;
  for (int y = fromY; y <= toY; ++y) column[{x, y}] = level;
  return column;
}

// y = x / 2: whole rows on even columns, shared half and half on odd ones.
std::map<Pixel, int> HalfSlopeGreys() {
  std::map<Pixel, int> greys;
  for (int x = 0; x < 32; ++x) {
    if (x % 2 == 0) {
      greys[{x, x / 2}] = 192;
    } else {
      greys[{x, x / 2}] = 96;
      greys[{x, x / 2 + 1}] = 96;
    }
  }
  return greys;
}

std::map<Pixel, int> FallingDiagonal() {
  std::map<Pixel, int> greys;
  for (int x = 0; x < 32; ++x) greys[{x, 31 - x}] = 192;
  return greys;
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

std::map<Pixel, int> Merge(std::map<Pixel, int> a, const std::map<Pixel, int>& b) {
  a.insert(b.begin(), b.end());
  return a;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AntiAliasedLineTable,
    ::testing::Values(
        LineCase{"Horizontal", 10, 20, 20, 20,
                 Merge(Row(20, 11, 19, 192), {{{10, 20}, 96}, {{20, 20}, 96}})},
        LineCase{"HorizontalReversed", 20, 20, 10, 20,
                 Merge(Row(20, 11, 19, 192), {{{10, 20}, 96}, {{20, 20}, 96}})},
        LineCase{"Vertical",
                 20,
                 10,
                 20,
                 14,
                 {{{20, 10}, 96}, {{20, 11}, 192}, {{20, 12}, 192}, {{20, 13}, 192}, {{20, 14}, 96}}},
        LineCase{"Diagonal",
                 0,
                 0,
                 4,
                 4,
                 {{{0, 0}, 96}, {{1, 1}, 192}, {{2, 2}, 192}, {{3, 3}, 192}, {{4, 4}, 96}}},
        LineCase{"OtherDiagonal",
                 4,
                 0,
                 0,
                 4,
                 {{{0, 4}, 96}, {{1, 3}, 192}, {{2, 2}, 192}, {{3, 1}, 192}, {{4, 0}, 96}}},
        LineCase{"GentleSlope",
                 0,
                 0,
                 5,
                 2,
                 {{{0, 0}, 96},
                  {{1, 0}, 115},
                  {{1, 1}, 77},
                  {{2, 0}, 38},
                  {{2, 1}, 154},
                  {{3, 1}, 154},
                  {{3, 2}, 38},
                  {{4, 1}, 77},
                  {{4, 2}, 115},
                  {{5, 2}, 96}}},
        // First end on a half pixel rounds to even column 2 with full
        // weight; the far end gets weight 0 and stays black.
        LineCase{"HalfPixelEnds",
                 2.5,
                 1,
                 6.5,
                 3,
                 {{{2, 0}, 48},
                  {{2, 1}, 144},
                  {{3, 1}, 144},
                  {{3, 2}, 48},
                  {{4, 1}, 48},
                  {{4, 2}, 144},
                  {{5, 2}, 144},
                  {{5, 3}, 48}}},
        // 3.5 rounds up to column 4, so column 3 is never touched.
        LineCase{"HalfPixelEndsRoundingUp",
                 3.5,
                 1,
                 7.5,
                 3,
                 {{{4, 1}, 144},
                  {{4, 2}, 48},
                  {{5, 1}, 48},
                  {{5, 2}, 144},
                  {{6, 2}, 144},
                  {{6, 3}, 48},
                  {{7, 2}, 48},
                  {{7, 3}, 144}}},
        // Both ends in one column: the second blend mixes over what the
        // first left (0.5 then 0.9 gives 182; over black again, 173).
        LineCase{"BothEndsInOneColumn", 1, 1, 1.4, 1.1, {{{1, 1}, 182}}},
        LineCase{"PastTheLeftEdge", -5, 3, 5, 3, Merge(Row(3, 0, 4, 192), {{{5, 3}, 96}})},
        LineCase{"WhollyOutside", -20, -3, -2, -9, {}},
        LineCase{"ZeroLength", 3, 3, 3, 3, {}},
        // Ends a long way off: only the stretch across the surface costs
        // anything, and it is drawn as the short line would be.
        LineCase{"HugeHorizontal", -1e9, 7, 1e9, 7, Row(7, 0, 31, 192)},
        LineCase{"HugeVertical", 3, 1e9, 3, -1e9, Column(3, 0, 31, 192)},
        LineCase{"HugeHalfSlope", -2e9, -1e9, 2e9, 1e9, HalfSlopeGreys()},
        LineCase{"HugeFallingDiagonal", -1e9, 1e9 + 31, 1e9, -1e9 + 31, FallingDiagonal()},
        // Columns far beyond the range of int: the running position is
        // carried over them without a single integer conversion.
        LineCase{"BeyondAnyInteger", -1e300, 4, 1e300, 4, Row(4, 0, 31, 192)},
        LineCase{"RowsBeyondAnyInteger", -1e9, 1e12, 1e9, 1e12 + 5, {}},
        LineCase{"FarRightOfTheSurface", 1e9, 0, 1e9 + 40, 20, {}},
        LineCase{"EndsTooFarApartToMeasure", -1.7e308, 3, 1.7e308, 3, {}},
        LineCase{"LargestDouble", 1.7976931348623157e308, 0, 1.7976931348623157e308, 9, {}},
        LineCase{"NotANumber", std::nan(""), 1, 20, 20, {}},
        LineCase{"NotANumberAcross", 0, 5, 20, std::nan(""), {}},
        LineCase{"Infinite", -kInfinity, 3, kInfinity, 3, {}},
        LineCase{"InfiniteEnd", 3, 3, 20, kInfinity, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The blends come in a fixed order: both pixels of the first end, both of
// the second, then the interior from low to high. The cross-axis neighbour
// is written even at coverage 0; in a steep line it is the next column.
TEST(AntiAliasedLine, BlendsEndsFirstThenInteriorAscending) {
  const std::vector<Pixel> horizontal{{10, 20}, {10, 21}, {14, 20}, {14, 21}, {11, 20},
                                      {11, 21}, {12, 20}, {12, 21}, {13, 20}, {13, 21}};
  const std::vector<Pixel> vertical{{20, 10}, {21, 10}, {20, 14}, {21, 14}, {20, 11},
                                    {21, 11}, {20, 12}, {21, 12}, {20, 13}, {21, 13}};
  struct Case {
    double x0, y0, x1, y1;
    const std::vector<Pixel>& order;
  };
  for (const Case& c : {Case{10, 20, 14, 20, horizontal}, Case{14, 20, 10, 20, horizontal},
                        Case{20, 10, 20, 14, vertical}, Case{20, 14, 20, 10, vertical}}) {
    PixelBuffer surface(32, 32);
    AntiAliasedLine(surface, clSilver, c.x0, c.y0, c.x1, c.y1);
    EXPECT_EQ(surface.writes, c.order) << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
  }
}

TEST(AntiAliasedLine, ZeroLengthWritesNothing) {
  PixelBuffer surface(8, 8);
  AntiAliasedLine(surface, clSilver, 3, 3, 3, 3);
  EXPECT_TRUE(surface.writes.empty());
}

// Each channel is mixed on its own and rounded to even: under silver at
// coverage 0.5, a red of 1 gives 96 (96.5) and a green of 3 gives 98 (97.5).
TEST(AntiAliasedLine, MixesEachChannelWithTiesToEven) {
  PixelBuffer surface(32, 32);
  surface.WritePixel(10, 20, MakeColor(1, 3, 0));
  AntiAliasedLine(surface, clSilver, 10, 20, 20, 20);
  EXPECT_EQ(surface.ReadPixel(10, 20), MakeColor(96, 98, 96));
}

// Full coverage writes the colour's RGB as it is; the top byte of the
// colour plays no part and is never written.
TEST(AntiAliasedLine, FullCoverageWritesPlainRgb) {
  PixelBuffer surface(32, 32);
  AntiAliasedLine(surface, 0xFF4080C0, 0, 5, 10, 5);
  EXPECT_EQ(surface.ReadPixel(5, 5), TColor{0x4080C0});
  EXPECT_EQ(surface.ReadPixel(0, 5), MakeColor(0x60, 0x40, 0x20));
}

}  // namespace
}  // namespace mirvalo
