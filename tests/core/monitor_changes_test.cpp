/*
 * Feeds DiffMonitors an old and a new monitor list and compares the three parts of its answer: old
 * positions that are gone, new positions that appeared, and old-new pairs for monitors in both.
 * The cases show that monitors are matched by id, not by list position or place on the desktop,
 * and that a pair is flagged when its rectangle differs.
 */
#include "core/window/monitor_changes.h"

#include <gtest/gtest.h>

namespace mirvalo {
namespace {

using Kept = MonitorChanges::Kept;

struct DiffCase {
  const char* what;
  std::vector<DisplayMonitor> before, after;
  MonitorChanges expected;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name on a
// failure instead of its raw bytes.
void PrintTo(const DiffCase& c, std::ostream* os) { *os << c.what; }

class DiffMonitorsTest : public ::testing::TestWithParam<DiffCase> {};

TEST_P(DiffMonitorsTest, SaysWhichMonitorsCameWentOrChanged) {
  const DiffCase& c = GetParam();
  const MonitorChanges got = DiffMonitors(c.before, c.after);
  EXPECT_EQ(got.lost, c.expected.lost);
  EXPECT_EQ(got.gained, c.expected.gained);
  // Pairs follow the new list: "a new order" expects old 1 with new 0 before old 0 with new 1.
  EXPECT_EQ(got.kept, c.expected.kept);
}

const DisplayMonitor kA{"A", {0, 0, 1024, 768}};
const DisplayMonitor kB{"B", {1024, 0, 800, 600}};
const DisplayMonitor kBSmaller{"B", {1024, 0, 640, 480}};
const DisplayMonitor kBMoved{"B", {-800, 0, 800, 600}};

INSTANTIATE_TEST_SUITE_P(
    Lists, DiffMonitorsTest,
    ::testing::Values(
        DiffCase{"nothing changed", {kA, kB}, {kA, kB}, {{}, {}, {{0, 0, false}, {1, 1, false}}}},
        DiffCase{"one came", {kA}, {kA, kB}, {{}, {1}, {{0, 0, false}}}},
        DiffCase{"one came first in the list", {kB}, {kA, kB}, {{}, {0}, {{0, 1, false}}}},
        DiffCase{"one went", {kA, kB}, {kA}, {{1}, {}, {{0, 0, false}}}},
        DiffCase{"the first went", {kA, kB}, {kB}, {{0}, {}, {{1, 0, false}}}},
        DiffCase{"all went", {kA, kB}, {}, {{0, 1}, {}, {}}},
        DiffCase{"from none", {}, {kA}, {{}, {0}, {}}},
        DiffCase{"a new mode", {kA, kB}, {kA, kBSmaller}, {{}, {}, {{0, 0, false}, {1, 1, true}}}},
        DiffCase{"a move", {kA, kB}, {kA, kBMoved}, {{}, {}, {{0, 0, false}, {1, 1, true}}}},
        DiffCase{"a new order", {kA, kB}, {kB, kA}, {{}, {}, {{1, 0, false}, {0, 1, false}}}},
        DiffCase{"another monitor at the same place",
                 {kA, kB},
                 {kA, {"C", kB.rect}},
                 {{1}, {1}, {{0, 0, false}}}},
        DiffCase{"an id twice: matched in turn",
                 {{"X", {0, 0, 10, 10}}},
                 {{"X", {0, 0, 10, 10}}, {"X", {10, 0, 10, 10}}},
                 {{}, {1}, {{0, 0, false}}}}));

}  // namespace
}  // namespace mirvalo
