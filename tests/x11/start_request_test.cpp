#include <gtest/gtest.h>

#include "linux/start_request.h"

namespace mirvalo::posix {
namespace {

using Form = StartRequest::Form;

struct StartCase {
  std::vector<std::string> arguments;  // after the program's path
  const char* environmentWindow;
  StartRequest expected;
};

void PrintTo(const StartCase& c, std::ostream* os) {
  *os << "mirvalo";
  for (const std::string& a : c.arguments) *os << " '" << a << "'";
  *os << " with XSCREENSAVER_WINDOW=" << (c.environmentWindow ? c.environmentWindow : "(unset)");
}

class StartRequestTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartRequestTest, TheFirstArgumentDecides) {
  const StartCase& c = GetParam();
  std::vector<std::string> arguments{"mirvalo"};
  arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
  EXPECT_EQ(ReadStartRequest(arguments, c.environmentWindow), c.expected);
}

const StartRequest kSaver{};
const StartRequest kRoot{Form::Root, 0, {}};
StartRequest InWindow(unsigned long id) { return {Form::Window, id, {}}; }
StartRequest BadId(const char* given) { return {Form::BadWindowId, 0, given}; }

INSTANTIATE_TEST_SUITE_P(
    Starts, StartRequestTest,
    ::testing::Values(
        // The saver's own rule decides every start that is not a hack form,
        // whatever follows and whatever the environment says.
        StartCase{{"/S"}, nullptr, kSaver}, StartCase{{}, nullptr, kSaver},
        StartCase{{"/p", "1234"}, nullptr, kSaver},
        StartCase{{"/S", "-root"}, nullptr, kSaver},
        StartCase{{"/S", "-window-id", "0x400001"}, nullptr, kSaver},
        StartCase{{"/S"}, "0x2a00007", kSaver}, StartCase{{"/s", "--help"}, nullptr, kSaver},
        StartCase{{"-fps", "-root"}, nullptr, kSaver},
        // The hack forms, with one dash or two.
        StartCase{{"-root"}, nullptr, kRoot}, StartCase{{"--root"}, nullptr, kRoot},
        StartCase{{"-root", "/S"}, nullptr, kRoot},
        StartCase{{"-window-id", "0x400001"}, nullptr, InWindow(0x400001)},
        StartCase{{"--window-id", "1234", "/S"}, "0x99", InWindow(1234)},
        // XScreenSaver names its window in the variable and passes -root.
        StartCase{{"-root"}, "0x2a00007", InWindow(0x2a00007)},
        StartCase{{}, "44040199", InWindow(44040199)},
        // A malformed variable leaves -root on the root window, and makes
        // no hack of a start without arguments.
        StartCase{{"-root"}, "garbage", kRoot}, StartCase{{}, "0x12zz", kSaver},
        // A window id that is missing or no id is an error, not a quiet end.
        StartCase{{"-window-id"}, nullptr, BadId("")},
        StartCase{{"-window-id", "zz"}, nullptr, BadId("zz")},
        StartCase{{"-window-id", "0x12zz"}, nullptr, BadId("0x12zz")},
        StartCase{{"-window-id", "0"}, nullptr, BadId("0")},
        StartCase{{"-window-id", "-5"}, nullptr, BadId("-5")},
        StartCase{{"-window-id", " 5"}, nullptr, BadId(" 5")},
        StartCase{{"-window-id", "0x100000000"}, nullptr, BadId("0x100000000")},
        StartCase{{"-window-id", "99999999999999999999999"}, nullptr,
                  BadId("99999999999999999999999")},
        StartCase{{"-window-id", "0xffffffff"}, nullptr, InWindow(0xffffffff)},
        // Decimal or 0x hexadecimal, as the usage says: a leading 0 is no octal.
        StartCase{{"-window-id", "017"}, nullptr, InWindow(17)},
        StartCase{{"-window-id", "0089"}, nullptr, InWindow(89)},
        StartCase{{"-window-id", "0X1f"}, nullptr, InWindow(0x1f)},
        StartCase{{}, "0400001", InWindow(400001)},
        StartCase{{"-window-id", "0x"}, nullptr, BadId("0x")},
        StartCase{{"-window-id", "0x-5"}, nullptr, BadId("0x-5")},
        StartCase{{"-window-id", "0x 5"}, nullptr, BadId("0x 5")},
        StartCase{{"-window-id", "0b101"}, nullptr, BadId("0b101")},
        // A bad id is echoed only as far as an error line shows it.
        StartCase{{"-window-id", std::string(100'000, '9') + "z"}, nullptr,
                  BadId((std::string(40, '9') + "...").c_str())},
        StartCase{{"-window-id", std::string(40, 'z')}, nullptr,
                  BadId(std::string(40, 'z').c_str())},
        // The program's manners.
        StartCase{{"--help"}, nullptr, {Form::Help, 0, {}}},
        StartCase{{"-h"}, "0x99", {Form::Help, 0, {}}},
        StartCase{{"-help", "-root"}, nullptr, {Form::Help, 0, {}}},
        StartCase{{"--version"}, nullptr, {Form::Version, 0, {}}},
        StartCase{{"-version"}, nullptr, {Form::Version, 0, {}}}));

}  // namespace
}  // namespace mirvalo::posix
