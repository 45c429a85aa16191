/*
 * Checks how a raw command line is cut into arguments, when it asks for the saver, and how letters
 * are capitalised. The saver decision runs over a table of named command lines, so one failing
 * form is reported by its own name. Splitting and capitalising are called directly with literal
 * text.
 */
#include "core/window/command_line.h"

#include <gtest/gtest.h>

namespace mirvalo {
namespace {

struct ModeCase {
  const char* name;
  std::string commandLine;
  bool saver;
};

class SaverModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(SaverModeTest, OnlySlashSSelectsTheSaver) {
  EXPECT_EQ(IsSaverMode(GetParam().commandLine), GetParam().saver) << GetParam().commandLine;
}

// The first argument has to match as a whole, in either case: "/SS" and "/S:1" fail although they
// begin with /S. In EmptyPairsBeforeArgument the four quotes form two empty pairs that add no
// characters, so the argument still reads as /S.
INSTANTIATE_TEST_SUITE_P(
    HostForms, SaverModeTest,
    ::testing::Values(
        ModeCase{"LowerCase", R"(C:\Windows\mirvalo.scr /s)", true},
        ModeCase{"UpperCaseWithWindowNumber", R"(C:\Windows\mirvalo.scr /S 1234)", true},
        ModeCase{"Quoted", R"("C:\Program Files\mirvalo.scr" "/S")", true},
        ModeCase{"EmptyPairsBeforeArgument", R"(mirvalo.scr """"/S)", true},
        ModeCase{"ControlCharactersBetween", "mirvalo.scr\t\x01\x1f/S\r\n", true},
        ModeCase{"Configure", "mirvalo.scr /c", false},
        ModeCase{"ConfigureWithWindow", "mirvalo.scr /c:1234", false},
        ModeCase{"Preview", "mirvalo.scr /p 1234", false},
        ModeCase{"MinusInsteadOfSlash", "mirvalo.scr -s", false},
        ModeCase{"ColonAfterS", "mirvalo.scr /S:1", false},
        ModeCase{"SecondS", "mirvalo.scr /SS", false},
        ModeCase{"NoArgument", "mirvalo.scr", false},
        ModeCase{"EmptyCommandLine", "", false},
        // Only ASCII letters are capitalised: a dotless i or long s never becomes S.
        ModeCase{"NonAsciiLetter", "mirvalo.scr /\xc5\xbf", false},
        ModeCase{"SaverOnlyAsFirstArgument", "mirvalo.scr /p /S", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SplitCommandLineTest, QuotesGroupAndVanishSeparatorsRunTogether) {
  // A closing quote does not end an argument, so "1 2"x becomes 1 2x; the lone control character
  // among the spaces yields no argument.
  EXPECT_EQ(SplitCommandLine("  \"C:\\a b\\x.scr\"\t/s  \"1 2\"x \x01 last"),
            (std::vector<std::string>{"C:\\a b\\x.scr", "/s", "1 2x", "last"}));
  EXPECT_EQ(SplitCommandLine("prog \"unterminated arg"),
            (std::vector<std::string>{"prog", "unterminated arg"}));
  EXPECT_TRUE(SplitCommandLine(" \t ").empty());
}

TEST(UpperCaseAsciiTest, ChangesOnlyLettersAToZ) {
  // The backquote and the brace are the ASCII neighbours of a and z, so a range one too wide would
  // show.
  EXPECT_EQ(UpperCaseAscii("/s-z\xc3\xa4{`"), "/S-Z\xc3\xa4{`");
}

}  // namespace
}  // namespace mirvalo
