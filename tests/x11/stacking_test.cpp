/*
 * Checks OthersAbove against a table of window stacks, running one parameterised body per row with
 * the same two predicates.
 */
#include "x11/stacking.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace mirvalo::x11 {
namespace {

// Windows 1 and 2 are saver windows, 9 is the saver's tooltip; the others
// belong to other clients.
struct StackCase {
  const char* what;
  std::vector<WindowId> bottomToTop;
  // True once a foreign id follows any saver window: {1, 60, 2} expects true although 2 is
  // topmost, {50, 1, 2} false.
  bool raise;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in StackCase's namespace.
void PrintTo(const StackCase& c, std::ostream* os) { *os << c.what; }

class OthersAboveTest : public ::testing::TestWithParam<StackCase> {};

TEST_P(OthersAboveTest, RaisesOnlyWhenAnotherClientCoversTheSaver) {
  const auto saver = [](WindowId w) { return w == 1 || w == 2; };
  // Wider than saver by the tooltip, so 9 above 2 does not count as another client's window.
  const auto ours = [](WindowId w) { return w == 1 || w == 2 || w == 9; };
  EXPECT_EQ(OthersAbove(GetParam().bottomToTop, saver, ours), GetParam().raise);
}

INSTANTIATE_TEST_SUITE_P(
    Stacks, OthersAboveTest,
    ::testing::Values(StackCase{"saver windows on top", {50, 51, 1, 2}, false},
                      StackCase{"its own tooltip above", {50, 1, 2, 9}, false},
                      StackCase{"a window mapped afterwards", {50, 1, 2, 60}, true},
                      StackCase{"between two saver windows", {1, 60, 2}, true},
                      StackCase{"above the tooltip", {1, 2, 9, 60}, true},
                      StackCase{"no saver window at all", {50, 60}, false},
                      StackCase{"empty", {}, false}));

}  // namespace
}  // namespace mirvalo::x11
