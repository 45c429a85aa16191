#include "linux/open_address.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace mirvalo::posix {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// An xdg-open of the test's, first on the PATH: it writes down its
// arguments and its process id, then does what the case says.
class OpenAddressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/mirvalo-open-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    const char* path = std::getenv("PATH");
    oldPath_ = path != nullptr ? path : "";
    setenv("PATH", (dir_ + ":/usr/bin:/bin").c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", oldPath_.c_str(), 1);
    std::filesystem::remove_all(dir_);
  }

  void Install(const std::string& then) {
    const std::string program = dir_ + "/xdg-open";
    std::ofstream(program) << "#!/bin/sh\n"
                           << "printf '%s\\n' \"$#\" \"$1\" > '" << dir_ << "/arguments'\n"
                           << "echo $$ > '" << dir_ << "/pid'\n"
                           << then << "\n";
    chmod(program.c_str(), 0755);
  }

  std::string Read(const char* name) const {
    std::ifstream in(dir_ + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The stand-in, if it still runs (a child of ours not yet reaped), ended.
  void EndStandIn() const {
    const pid_t pid = std::atoi(Read("pid").c_str());
    if (pid <= 0 || waitpid(pid, nullptr, WNOHANG) != 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }

  std::string dir_;
  std::string oldPath_;
};

// xdg-open says within a moment whether anything takes the address; one
// still running after that has started a handler (without a desktop it
// runs the browser itself until it closes).
TEST_F(OpenAddressTest, TheVerdictIsXdgOpensOwnUnlessItIsStillRunningAfterAWhile) {
  struct Case {
    const char* what;
    const char* then;
    bool opened;
    milliseconds soonest, latest;  // when the answer comes
  };
  const Case cases[] = {
      {"opened", "exit 0", true, milliseconds(0), milliseconds(1000)},
      {"nothing takes it", "exit 3", false, milliseconds(0), milliseconds(1000)},
      {"a failure after a moment", "sleep 0.15; exit 4", false, milliseconds(150),
       milliseconds(1400)},
      {"a browser starting", "exec sleep 30", true, milliseconds(1400), milliseconds(5000)},
  };
  const std::string address = "https://www.example.com/a b;echo $HOME";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Install(c.then);
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(OpenAddress(address), c.opened);
    const auto took = std::chrono::duration_cast<milliseconds>(Clock::now() - start);
    EXPECT_GE(took, c.soonest);
    EXPECT_LE(took, c.latest);
    EXPECT_EQ(Read("arguments"), "1\n" + address + "\n") << "one argument, as given";
    EndStandIn();
    std::filesystem::remove(dir_ + "/pid");
  }
}

TEST_F(OpenAddressTest, NoXdgOpenIsAFailure) {
  setenv("PATH", dir_.c_str(), 1);
  EXPECT_FALSE(OpenAddress("https://www.example.com/"));
}

}  // namespace
}  // namespace mirvalo::posix
