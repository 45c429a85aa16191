#include "core/window/tick_schedule.h"

#include <gtest/gtest.h>

#include <vector>

namespace mirvalo {
namespace {

// A window made at 10 000 ms, woken at these moments in turn: which of
// the wake-ups tick, and when the next tick is due after the last.
struct ScheduleCase {
  const char* what;
  std::vector<Tick> wakes;
  Tick early;  // how early a tick may come (a platform timer's grain)
  std::vector<bool> ticked;
  Tick dueAfter;
};

void PrintTo(const ScheduleCase& c, std::ostream* os) { *os << c.what; }

class TickScheduleTest : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(TickScheduleTest, TicksWhenDueAndNeverMakesUpForLostOnes) {
  const ScheduleCase& c = GetParam();
  TickSchedule schedule(10'000);
  std::vector<bool> ticked;
  for (const Tick now : c.wakes) ticked.push_back(schedule.Take(now, c.early));
  EXPECT_EQ(ticked, c.ticked);
  EXPECT_EQ(schedule.Due(), c.dueAfter);
}

constexpr Tick kHour = 3'600'000;

INSTANTIATE_TEST_SUITE_P(
    Wakes, TickScheduleTest,
    ::testing::Values(
        ScheduleCase{"on time", {10'400, 10'800, 11'200}, 0, {true, true, true}, 11'600},
        ScheduleCase{"woken before it is due", {10'399}, 0, {false}, 10'400},
        ScheduleCase{"late wake-ups keep the beat", {10'430, 10'810}, 0, {true, true}, 11'200},
        ScheduleCase{"several wakes between ticks", {10'100, 10'400, 10'500, 10'799, 10'800},
                     0, {false, true, false, false, true}, 11'200},
        // A suspended machine: one tick on waking, the next one interval
        // after it, not one tick for every 400 ms lost.
        ScheduleCase{"a stall of an hour", {10'400, 10'400 + kHour, 10'401 + kHour, 10'800 + kHour},
                     0, {true, true, false, true}, 11'200 + kHour},
        // The tick taken then is the one due: the next is a whole interval on.
        ScheduleCase{"a wake exactly one interval late", {10'800, 10'800, 11'199, 11'200}, 0,
                     {true, false, false, true}, 11'600},
        ScheduleCase{"a stall just over one interval", {10'400, 11'250, 11'600, 11'650}, 0,
                     {true, true, false, true}, 12'050},
        // A platform timer read on a coarse counter may seem a little early.
        ScheduleCase{"a timer within its grain", {10'370, 10'790}, TickSchedule::kTimerGrain,
                     {true, true}, 11'200},
        ScheduleCase{"a timer beyond its grain", {10'300}, TickSchedule::kTimerGrain, {false},
                     10'400}));

TEST(WaitBefore, SleepsUntilTheDeadlineButNeverMoreThanAMinute) {
  struct Case {
    const char* what;
    Tick deadline;
    Tick wait;
  };
  const Tick now = 50'000;
  for (const Case& c : {Case{"passed", now - 5, 0}, Case{"now", now, 0}, Case{"soon", now + 399, 399},
                        Case{"a minute off", now + 60'000, 60'000},
                        Case{"an hour off", now + kHour, 60'000},
                        Case{"none at all", kNoDeadline, 60'000}})
    EXPECT_EQ(WaitBefore(now, c.deadline), c.wait) << c.what;
}

}  // namespace
}  // namespace mirvalo
