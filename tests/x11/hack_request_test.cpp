#include <gtest/gtest.h>

#include "hack_mode.h"

namespace mirvalo::x11 {
namespace {

using Form = HackRequest::Form;

struct HackCase {
  std::vector<std::string> arguments;
  const char* environmentWindow;
  HackRequest expected;
};

void PrintTo(const HackCase& c, std::ostream* os) {
  for (const std::string& a : c.arguments) *os << a << ' ';
  *os << "XSCREENSAVER_WINDOW=" << (c.environmentWindow ? c.environmentWindow : "(unset)");
}

class HackRequestTest : public ::testing::TestWithParam<HackCase> {};

TEST_P(HackRequestTest, ReadsXScreenSaverForms) {
  const HackCase& c = GetParam();
  EXPECT_EQ(ParseHackRequest(c.arguments, c.environmentWindow), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, HackRequestTest,
    ::testing::Values(
        // The saver's own start and the host's other requests are no hack.
        HackCase{{"mirvalo", "/S"}, nullptr, {}}, HackCase{{"mirvalo"}, nullptr, {}},
        HackCase{{"mirvalo", "/p", "1234"}, nullptr, {}},
        HackCase{{"mirvalo", "-root"}, nullptr, {Form::Root, 0}},
        HackCase{{"mirvalo", "--root"}, nullptr, {Form::Root, 0}},
        // XScreenSaver names its window in the variable and passes -root.
        HackCase{{"mirvalo", "-root"}, "0x2a00007", {Form::Window, 0x2a00007}},
        HackCase{{"mirvalo"}, "44040199", {Form::Window, 44040199}},
        HackCase{{"mirvalo", "-window-id", "0x400001"}, nullptr, {Form::Window, 0x400001}},
        HackCase{{"mirvalo", "--window-id", "1234"}, "0x99", {Form::Window, 1234}},
        // Options after others, as a user's command line may have them.
        HackCase{{"mirvalo", "-fps", "-root"}, nullptr, {Form::Root, 0}},
        // A window id that is missing or not a number asks for nothing.
        HackCase{{"mirvalo", "-window-id"}, nullptr, {}},
        HackCase{{"mirvalo", "-window-id", "0x12zz"}, nullptr, {}},
        HackCase{{"mirvalo", "-window-id", "0"}, nullptr, {}},
        HackCase{{"mirvalo", "-window-id", "-5"}, nullptr, {}},
        // A malformed variable leaves -root on the root window, and does
        // not turn a start with arguments into a hack.
        HackCase{{"mirvalo", "-root"}, "garbage", {Form::Root, 0}},
        HackCase{{"mirvalo", "/S"}, "0x2a00007", {}}));

}  // namespace
}  // namespace mirvalo::x11
