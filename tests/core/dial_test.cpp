#include "core/clock/dial.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "dial_point.h"

namespace mirvalo {

void PrintTo(const Point& p, std::ostream* out) { *out << "(" << p.x << ", " << p.y << ")"; }

namespace {

using testing::DialPoint;

TEST(Nearest, TiesGoToTheEvenInteger) {
  struct Case {
    long double v;
    std::int64_t expected;
  };
  for (const Case& c : {Case{2.5L, 2}, Case{3.5L, 4}, Case{-0.5L, 0}, Case{-1.5L, -2},
                        Case{157.5L, 158}, Case{136.5L, 136}, Case{0.49999999999999999L, 0},
                        Case{-2.6L, -3}}) {
    EXPECT_EQ(Nearest(c.v), c.expected) << static_cast<double>(c.v);
  }
}

// Positions for radius 150 about (400, 300), from the extended-precision
// arithmetic with the 57.29578 divisor. 12, 3 and 9 o'clock fall just short
// of the half at 157.5; 6 o'clock is an exact tie and goes to even 158.
struct DialCase {
  const char* name;
  long double degrees;
  long double k;
  Point expected;
};

class DialPointAtRadius150 : public ::testing::TestWithParam<DialCase> {};

TEST_P(DialPointAtRadius150, LandsOnTheWorkedPixel) {
  const DialCase& c = GetParam();
  EXPECT_EQ(DialPoint({400, 300}, 150, c.degrees, c.k), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedPositions, DialPointAtRadius150,
    ::testing::Values(DialCase{"Mark0Inner", 0, 1.05L, {400, 143}},
                      DialCase{"Mark0Outer", 0, 1.15L, {400, 128}},
                      DialCase{"Mark7Inner", 42, 1.05L, {505, 183}},
                      DialCase{"Mark7Outer", 42, 1.15L, {515, 172}},
                      DialCase{"Mark15Inner", 90, 1.05L, {557, 300}},
                      DialCase{"Mark15Outer", 90, 1.15L, {572, 300}},
                      DialCase{"Mark30InnerTie", 180, 1.05L, {400, 458}},
                      DialCase{"Mark30Outer", 180, 1.15L, {400, 472}},
                      DialCase{"Mark45Inner", 270, 1.05L, {243, 300}},
                      DialCase{"Mark45Outer", 270, 1.15L, {228, 300}},
                      DialCase{"HourMark0Outer", 0, 1.2L, {400, 120}},
                      DialCase{"HourMark3Outer", 90, 1.2L, {580, 300}},
                      DialCase{"HourMark6Outer", 180, 1.2L, {400, 480}},
                      DialCase{"Numeral3", 90, 1.3L, {595, 300}},
                      DialCase{"Numeral6", 180, 1.3L, {400, 495}},
                      DialCase{"Numeral12At360", 360, 1.3L, {400, 105}},
                      DialCase{"MinuteNumber15", 90, 0.99L, {548, 300}},
                      DialCase{"MinuteNumber30", 180, 0.99L, {400, 448}},
                      DialCase{"MinuteNumber60", 360, 0.99L, {400, 152}}),
    [](const auto& info) { return std::string(info.param.name); });

// Products that lie on or next to a half, where plain double arithmetic
// (or exact pi) lands a pixel off. 1.05L sits a little below 1.05, so
// 30 x 1.05L and 110 x 1.05L stay below the half; at 3 and 9 o'clock the
// short divisor keeps the sine just under 1.
TEST(DialPoint, HalvesResolveAsInExtendedPrecision) {
  struct Case {
    int radius;
    long double degrees;
    long double k;
    Point expected;
  };
  for (const Case& c : {Case{30, 180, 1.05L, {0, 31}}, Case{110, 180, 1.05L, {0, 115}},
                        Case{15, 90, 1.3L, {19, 0}}, Case{115, 270, 1.3L, {-149, 0}}}) {
    EXPECT_EQ(DialPoint({0, 0}, c.radius, c.degrees, c.k), c.expected)
        << "radius " << c.radius << " at " << static_cast<double>(c.degrees);
  }
}

// Every angle a face can ask for (marks, numerals, each hour and minute
// hand position) at radii around the worked ties: thousands of angles in a
// few hundred slots, so that they keep taking each other's places.
TEST(DialTurns, GiveDialPointsPointsWhateverWasAskedBefore) {
  std::vector<long double> angles;
  for (int i = 0; i <= 60; ++i) angles.push_back(6 * i);
  for (int h = 0; h <= 12; ++h)
    for (int m = 0; m < 60; ++m) angles.push_back(30 * h + 0.5L * m);
  for (int m = 0; m < 60; ++m)
    for (int s = 0; s < 60; ++s) angles.push_back(6 * m + 0.1L * s);
  for (const long double a : {0.0L, 102.4L, 204.8L, 307.2L, -0.0L, -102.4L, 1e20L}) angles.push_back(a);

  DialTurns turns;
  for (const int radius : {15, 30, 110, 351, 702}) {
    for (int pass = 0; pass < 2; ++pass) {
      for (const long double degrees : angles) {
        for (const long double k : {0.99L, 1.05L, 1.3L}) {
          ASSERT_EQ(turns.At({400, 300}, radius, degrees, k), DialPoint({400, 300}, radius, degrees, k))
              << "radius " << radius << " at " << static_cast<double>(degrees);
        }
      }
    }
  }
}

// The window's client height sets the radius; 720 and 1440 come out one
// below the decimal product because 0.65 is held just below itself.
TEST(RadiusForHeight, FollowsTheClientHeight) {
  struct Case {
    int height;
    int radius;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{3, 0}, Case{560, 182}, Case{601, 195},
                        Case{720, 233}, Case{768, 249}, Case{1080, 351}, Case{1200, 390},
                        Case{1440, 467}}) {
    EXPECT_EQ(RadiusForHeight(c.height), c.radius) << "height " << c.height;
  }
}

}  // namespace
}  // namespace mirvalo
