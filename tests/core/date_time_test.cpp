/*
 * Checks the arithmetic on day-count times: splitting off the time of day, stepping by minutes,
 * finding the calendar date and ISO week, and turning both into text. The whole part of a value
 * counts days and the fraction is the part of the day gone by. Day builds whole-day values and the
 * tests add a fraction for the time. Expected times are compared exactly, down to the millisecond,
 * so rounding is part of what is checked.
 */
#include "core/clock/date_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/clock/time_format.h"

namespace mirvalo {
namespace {

using namespace std::chrono;

// Day 0 is 30 December 1899, so 14 December 2023 gives 45274. The result has no fraction, which
// lets callers add a time of day to it.
TDateTime Day(int y, unsigned m, unsigned d) {
  return static_cast<TDateTime>(
      (sys_days{year{y} / month{m} / day{d}} - sys_days{year{1899} / December / 30}).count());
}

struct DecodeCase {
  const char* name;
  TDateTime value;
  TimeOfDay expected;
};

class DecodeTimeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTimeTest, GivesTheTimeOfDayToTheNearestMillisecond) {
  EXPECT_EQ(DecodeTime(GetParam().value), GetParam().expected);
}

// For the ties, 86,400,000 / 2048 is 42187.5 milliseconds, which goes up to 42188 or 42.188 s,
// while three times that, 126562.5, goes down to 126562 or 2 min 6.562 s. A negative value keeps
// the size of its fraction: -1.25 is a quarter day, 06:00, not 18:00.
INSTANTIATE_TEST_SUITE_P(
    Values, DecodeTimeTest,
    ::testing::Values(
        DecodeCase{"Midnight", 0.0, {0, 0, 0, 0}},
        DecodeCase{"Noon", 0.5, {12, 0, 0, 0}},
        DecodeCase{"DatePartIgnored", 45274.75, {18, 0, 0, 0}},
        DecodeCase{"NegativeUsesMagnitude", -1.25, {6, 0, 0, 0}},
        // Less than half a millisecond before midnight rounds onto the next day.
        DecodeCase{"JustBeforeMidnight", 1.0 - 0.4 / 86'400'000.0, {0, 0, 0, 0}},
        DecodeCase{"LastMillisecond", 1.0 - 1.0 / 86'400'000.0, {23, 59, 59, 999}},
        DecodeCase{"TenEightThirty", (10 * 3600 + 8 * 60 + 30) / 86400.0, {10, 8, 30, 0}},
        // k / 2048 of a day is an exact half millisecond: ties go to the even count.
        DecodeCase{"TieRoundsUpToEven", 1.0 / 2048, {0, 0, 42, 188}},
        DecodeCase{"TieRoundsDownToEven", 3.0 / 2048, {0, 2, 6, 562}},
        // Far more milliseconds than any integer holds, and still a quarter day.
        DecodeCase{"HugeKeepsItsTimeOfDay", 0x1p40 + 0.25, {6, 0, 0, 0}},
        DecodeCase{"HugeNegative", -(0x1p40 + 0.75), {18, 0, 0, 0}},
        DecodeCase{"NotANumberIsMidnight", std::nan(""), {0, 0, 0, 0}},
        DecodeCase{"InfinityIsMidnight", std::numeric_limits<double>::infinity(), {0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IncMinuteTest, AddsAndSubtractsWholeMinutesAcrossMidnight) {
  const TDateTime lateEvening = Day(2023, 12, 14) + (23 * 60 + 58) / 1440.0;
  const TDateTime shifted = IncMinute(lateEvening, 5);
  EXPECT_EQ(DecodeTime(shifted), (TimeOfDay{0, 3, 0, 0}));
  EXPECT_EQ(DateOf(shifted), year{2023} / December / 15);
  EXPECT_EQ(DecodeTime(IncMinute(shifted, -5)), (TimeOfDay{23, 58, 0, 0}));
}

// Five minutes is 5/1440 of a day, which binary floating point cannot hold exactly. The error
// gathered over 288 steps has to stay within half a millisecond, or noon would decode as
// 11:59:59.999 or 12:00:00.001.
TEST(IncMinuteTest, ManySmallStepsDoNotDrift) {
  TDateTime t = Day(2026, 1, 1) + 0.5;
  for (int i = 0; i < 288; ++i) t = IncMinute(t, 5);  // one whole day
  EXPECT_EQ(DecodeTime(t), (TimeOfDay{12, 0, 0, 0}));
  EXPECT_EQ(DateOf(t), year{2026} / January / 2);
}

// Past the years that the calendar holds, the date stays at its first or
// last day instead of wrapping round; NaN is day 0.
TEST(DateOfTest, HoldsFarValuesAtTheCalendarsEnds) {
  const double inf = std::numeric_limits<double>::infinity();
  // Both ends lie one year inside the range of std::chrono::year, so the year before or after them
  // can still be represented. The 1e7 case falls within them and must come out as its real date.
  const year_month_day first = year{-32766} / January / 1, last = year{32766} / December / 31;
  const struct {
    double value;
    year_month_day date;
  } cases[] = {{1e7, year{29279} / January / 24}, {1.2e7, last}, {1e8, last}, {1e300, last},
               {inf, last}, {-1.3e7, first}, {-1e300, first}, {-inf, first},
               {std::nan(""), year{1899} / December / 30}};
  for (const auto& c : cases) {
    EXPECT_EQ(DateOf(c.value), c.date) << c.value;
    // A date held at either end must still give a valid week number; which one it is does not
    // matter here.
    const int week = WeekOfTheYear(c.value);
    EXPECT_TRUE(week >= 1 && week <= 53) << c.value << " week " << week;
  }
}

TEST(ToDateTimeTest, CountsDaysFromTheEndOf1899) {
  const auto t = local_days{year{2023} / December / 14} + hours{18} + milliseconds{250};
  EXPECT_DOUBLE_EQ(ToDateTime(t), 45274.75 + 250.0 / 86'400'000.0);
  EXPECT_DOUBLE_EQ(ToDateTime(local_days{year{1899} / December / 30} + milliseconds{0}), 0.0);
}

struct WeekCase {
  int y;
  unsigned m, d;
  int week;
};

class WeekOfTheYearTest : public ::testing::TestWithParam<WeekCase> {};

TEST_P(WeekOfTheYearTest, FollowsIso8601) {
  const WeekCase& c = GetParam();
  // The added 0.9 puts the time at 21:36, which must not round the date up: 3 January 2021 is a
  // Sunday in week 53, and the next day already belongs to week 1.
  EXPECT_EQ(WeekOfTheYear(Day(c.y, c.m, c.d) + 0.9), c.week) << c.y << '-' << c.m << '-' << c.d;
}

// An ISO week belongs to the year that holds its Thursday. Monday 30 December 2024 is therefore in
// week 1, as its Thursday is 2 January 2025, while Friday 1 January 2021 still counts to week 53
// of 2020.
INSTANTIATE_TEST_SUITE_P(Dates, WeekOfTheYearTest,
                         ::testing::Values(WeekCase{2020, 12, 31, 53}, WeekCase{2021, 1, 1, 53},
                                           WeekCase{2021, 1, 3, 53}, WeekCase{2021, 1, 4, 1},
                                           WeekCase{2024, 12, 30, 1}, WeekCase{2023, 12, 14, 50},
                                           WeekCase{2026, 12, 16, 51}, WeekCase{2027, 1, 1, 53},
                                           WeekCase{2015, 12, 31, 53}, WeekCase{2018, 12, 31, 1}));

// The names carry the number of the weekday or month they were asked for, so the expected text
// shows which value was passed. Weekdays count from Sunday as 0, which makes Monday den1.
class SlovakNames : public LocaleNames {
 public:
  std::string LongDayName(weekday d) const override { return "den" + std::to_string(d.c_encoding()); }
  std::string LongMonthName(month m) const override {
    return "mesiac" + std::to_string(static_cast<unsigned>(m));
  }
  std::string TimeSeparator() const override { return "."; }
};

TEST(TimeFormatTest, DigitalTimeHasTwoDigitsAndTheLocaleSeparator) {
  const TDateTime t = Day(2023, 12, 14) + (7 * 3600 + 5 * 60 + 9) / 86400.0;
  EXPECT_EQ(FormatDigitalTime(t, EnglishLocaleNames{}), "07:05:09");
  EXPECT_EQ(FormatDigitalTime(t, SlovakNames{}), "07.05.09");
}

TEST(TimeFormatTest, DateTextCarriesNamesDayYearAndWeek) {
  EXPECT_EQ(FormatDateWithWeek(Day(2023, 12, 14) + 0.5, EnglishLocaleNames{}),
            "Thursday  14. December 2023  [50]");
  // The day is padded to two digits but the week is not: 4 January 2021 gives 04 and [1].
  EXPECT_EQ(FormatDateWithWeek(Day(2021, 1, 4), SlovakNames{}), "den1  04. mesiac1 2021  [1]");
}

}  // namespace
}  // namespace mirvalo
