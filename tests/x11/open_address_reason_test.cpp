// Why a link could not be opened: xdg-open's own last words, never its
// whole output, and never on the saver's standard error.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "linux/open_address.h"

namespace mirvalo::posix {
namespace {

namespace fs = std::filesystem;

TEST(LastMeaningfulLine, TakesTheLastLineThatSaysSomething) {
  struct Case {
    const char* output;
    const char* line;
  };
  for (const Case& c : {Case{"", ""}, Case{"\n \n\t\n", ""},
                        Case{"one\ntwo\n", "two"},
                        Case{"first\n  xdg-open: no method available  \n\n  \n", "xdg-open: no method available"},
                        Case{"no newline at the end", "no newline at the end"},
                        Case{"bell\a and escape\x1b[31m red", "bell? and escape?[31m red"}}) {
    EXPECT_EQ(LastMeaningfulLine(c.output), c.line) << c.output;
  }
  const std::string longLine(5000, 'x');
  const std::string shown = LastMeaningfulLine(longLine);
  EXPECT_LT(shown.size(), 300u);
  EXPECT_TRUE(shown.ends_with("...")) << shown;
}

// xdg-open stand-ins on a PATH of the test's own.
class OpenAddressReason : public ::testing::Test {
 protected:
  OpenAddressReason() {
    std::string pattern = (fs::temp_directory_path() / "mirvalo-open-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    const char* path = getenv("PATH");
    oldPath_ = path ? path : "";
    setenv("PATH", dir_.c_str(), 1);
  }
  ~OpenAddressReason() override {
    setenv("PATH", oldPath_.c_str(), 1);
    fs::remove_all(dir_);
  }
  void Opener(const std::string& script) {
    const fs::path opener = dir_ / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\n" << script;
    fs::permissions(opener, fs::perms(0755));
  }

  fs::path dir_;
  std::string oldPath_;
};

TEST_F(OpenAddressReason, TellsXdgOpensLastWordsAndKeepsTheRestToItself) {
  // Many lines of its own, as xdg-open without a browser prints them.
  Opener("i=1; while [ $i -le 17 ]; do echo \"/usr/bin/xdg-open: line $i: www-browser: not found\" >&2;"
         " i=$((i+1)); done\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n");
  testing::internal::CaptureStderr();
  std::string reason;
  const bool opened = OpenAddress("https://www.example.com/", reason);
  const std::string ourError = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(opened);
  EXPECT_EQ(reason, "xdg-open: no method available for opening 'https://www.example.com/'");
  EXPECT_EQ(ourError, "") << "xdg-open's lines do not reach the saver's standard error";
}

TEST_F(OpenAddressReason, SaysHowItEndedWhenItSaidNothing) {
  Opener("exit 4\n");
  std::string reason;
  EXPECT_FALSE(OpenAddress("https://www.example.com/", reason));
  EXPECT_EQ(reason, "xdg-open failed with exit status 4");
}

TEST_F(OpenAddressReason, SaysWhereToGetItWhenItIsMissing) {
  std::string reason;
  EXPECT_FALSE(OpenAddress("https://www.example.com/", reason));
  EXPECT_EQ(reason, "xdg-open is not installed (it comes with xdg-utils)");
}

TEST_F(OpenAddressReason, AHandlerThatWritesMuchDoesNotBlockNorFail) {
  // A browser's chatter beyond what is kept: its writes fail quietly, it
  // runs on, and the address counts as opened.
  Opener("/usr/bin/head -c 200000 /dev/zero | /usr/bin/tr '\\0' x >&2; echo done > \"$0.ran\"; exit 0\n");
  std::string reason;
  EXPECT_TRUE(OpenAddress("https://www.example.com/", reason)) << reason;
  EXPECT_TRUE(fs::exists(dir_ / "xdg-open.ran"));
}

}  // namespace
}  // namespace mirvalo::posix
