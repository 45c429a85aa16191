#include "linux/single_saver.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>

// The errors the next calls of flock fail with, one a call, before the C
// library's flock answers again: lock errors no test could bring about.
std::deque<int> gFlockErrors;

extern "C" int flock(int fd, int operation) noexcept {
  if (!gFlockErrors.empty()) {
    errno = gFlockErrors.front();
    gFlockErrors.pop_front();
    return -1;
  }
  static const auto real = reinterpret_cast<int (*)(int, int)>(dlsym(RTLD_NEXT, "flock"));
  return real(fd, operation);
}

namespace mirvalo::posix {
namespace {

class SingleSaverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/mirvalo-single-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    path_ = dir_ + "/mirvalo-wayland-9.lock";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string dir_;
  std::string path_;
};

TEST_F(SingleSaverTest, TheSecondSaverOfASessionIsKeptOutWhileTheFirstRuns) {
  {
    const SingleSaver first(path_);
    ASSERT_TRUE(first.Held());
    const SingleSaver second(path_);
    EXPECT_FALSE(second.Held());
  }
  // The first ended: the next one runs, though the file is still there.
  ASSERT_TRUE(std::filesystem::exists(path_));
  EXPECT_TRUE(SingleSaver(path_).Held());
}

TEST_F(SingleSaverTest, ASaverKilledOutrightKeepsNoOneOut) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const SingleSaver held(path_);
    const char byte = held.Held() ? 'y' : 'n';
    if (write(ready[1], &byte, 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 'y');
  EXPECT_FALSE(SingleSaver(path_).Held());
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_TRUE(SingleSaver(path_).Held());
  close(ready[0]);
  close(ready[1]);
}

TEST_F(SingleSaverTest, ALockThatCannotBeMadeDoesNotStopTheSaver) {
  EXPECT_TRUE(SingleSaver(dir_ + "/no-such-directory/mirvalo.lock").Held());
}

// Only a lock another process holds keeps the saver out; a lock that
// cannot be taken for any other reason (a file system without locks)
// must not keep every saver out.
TEST_F(SingleSaverTest, OnlyALockHeldElsewhereKeepsTheSaverOut) {
  struct Case {
    const char* what;
    std::deque<int> errors;
    bool held;
  };
  const Case cases[] = {
      {"held by another", {EWOULDBLOCK}, false},
      {"interrupted twice, then taken", {EINTR, EINTR}, true},
      {"no locks to be had", {ENOLCK}, true},
      {"a file that does not lock", {EINVAL}, true},
  };
  for (const Case& c : cases) {
    gFlockErrors = c.errors;
    EXPECT_EQ(SingleSaver(path_).Held(), c.held) << c.what;
    EXPECT_TRUE(gFlockErrors.empty()) << c.what;
  }
}

struct LockPathCase {
  const char* runtime;  // XDG_RUNTIME_DIR, null for unset
  const char* display;  // WAYLAND_DISPLAY, null for unset
  std::string expected;
};

TEST(SingleSaverLockPath, OneLockPerCompositorSocket) {
  const std::string uid = std::to_string(getuid());
  const LockPathCase cases[] = {
      {"/run/user/1000", "wayland-1", "/run/user/1000/mirvalo-wayland-1.lock"},
      {"/run/user/1000", "/run/user/1000/wayland-2", "/run/user/1000/mirvalo-wayland-2.lock"},
      {"/run/user/1000", nullptr, "/run/user/1000/mirvalo-wayland-0.lock"},
      {nullptr, "wayland-1", "/tmp/mirvalo-" + uid + "-wayland-1.lock"},
      {"", "wayland-1", "/tmp/mirvalo-" + uid + "-wayland-1.lock"},
  };
  for (const LockPathCase& c : cases) {
    if (c.runtime != nullptr) setenv("XDG_RUNTIME_DIR", c.runtime, 1); else unsetenv("XDG_RUNTIME_DIR");
    if (c.display != nullptr) setenv("WAYLAND_DISPLAY", c.display, 1); else unsetenv("WAYLAND_DISPLAY");
    EXPECT_EQ(SingleSaver::LockPath(), c.expected)
        << (c.runtime ? c.runtime : "(unset)") << " " << (c.display ? c.display : "(unset)");
  }
}

}  // namespace
}  // namespace mirvalo::posix
