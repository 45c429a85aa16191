/*
 * Checks that MostOverlapped returns the index of the monitor that a window rectangle overlaps
 * most. Ties and windows off every monitor go to the first entry, and an empty list gives -1.
 */
#include <gtest/gtest.h>

#include "core/window/monitor_changes.h"

namespace mirvalo {
namespace {

struct OverlapCase {
  const char* what;
  std::vector<DisplayMonitor> monitors;
  MonitorRect window;
  int expected;
};

void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.what; }

class MostOverlappedTest : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(MostOverlappedTest, PicksTheMonitorAWindowIsMaximisedOnto) {
  const OverlapCase& c = GetParam();
  EXPECT_EQ(MostOverlapped(c.monitors, c.window), c.expected) << c.what;
}

const std::vector<DisplayMonitor> kSideBySide{{"A", {0, 0, 1024, 768}}, {"B", {1024, 0, 800, 600}}};
const std::vector<DisplayMonitor> kLeftOfPrimary{{"A", {0, 0, 1024, 768}}, {"B", {-800, 0, 800, 600}}};

// At x = 500 the 744-wide window covers 1024 - 500 = 524 columns of A and 220 of B. At 1024 - 372
// = 652 it covers 372 of each, which makes the tie.
INSTANTIATE_TEST_SUITE_P(
    Layouts, MostOverlappedTest,
    ::testing::Values(
        OverlapCase{"design-size window moved to the second monitor's corner", kSideBySide,
                    {1024, 0, 744, 560}, 1},
        OverlapCase{"window straddling two monitors, more on the first", kSideBySide,
                    {500, 0, 744, 560}, 0},
        OverlapCase{"negative left edge", kLeftOfPrimary, {-800, 0, 744, 560}, 1},
        OverlapCase{"equal overlap goes to the first", kSideBySide, {1024 - 372, 0, 744, 560}, 0},
        OverlapCase{"no overlap at all goes to the first", kSideBySide, {5000, 5000, 10, 10}, 0},
        OverlapCase{"no monitors", {}, {0, 0, 744, 560}, -1}));

}  // namespace
}  // namespace mirvalo
