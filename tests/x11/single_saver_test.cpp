#include "linux/single_saver.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

// The saver's calls to flock come here first, so that a test can make the
// kernel's answer one it cannot give on this machine, or let something
// happen just before it.
namespace {
std::deque<int> flockErrors;            // the next calls fail with these, one a call
std::function<void()> beforeNextFlock;  // run once, before the next call
}  // namespace

extern "C" int flock(int fd, int operation) noexcept {
  using Flock = int (*)(int, int);
  static const auto real = reinterpret_cast<Flock>(dlsym(RTLD_NEXT, "flock"));
  if (beforeNextFlock) std::exchange(beforeNextFlock, nullptr)();
  if (!flockErrors.empty()) {
    errno = flockErrors.front();
    flockErrors.pop_front();
    return -1;
  }
  return real(fd, operation);
}

namespace mirvalo::posix {
namespace {

using Outcome = SingleSaver::Outcome;
namespace fs = std::filesystem;

constexpr const char* kName = "mirvalo-wayland-9.lock";

class SingleSaverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/mirvalo-single-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    path_ = dir_ + "/" + kName;
  }
  void TearDown() override {
    flockErrors.clear();
    beforeNextFlock = nullptr;
    chmod(dir_.c_str(), 0700);
    fs::remove_all(dir_);
  }

  std::string dir_;
  std::string path_;
};

TEST_F(SingleSaverTest, TheSecondSaverOfASessionIsKeptOutWhileTheFirstRuns) {
  {
    const SingleSaver first(dir_.c_str(), kName);
    ASSERT_EQ(first.outcome(), Outcome::Alone) << first.Why();
    EXPECT_EQ(fs::status(path_).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(SingleSaver(dir_.c_str(), kName).outcome(), Outcome::AnotherRuns);
    // Another display's saver is not this one's business.
    EXPECT_EQ(SingleSaver(dir_.c_str(), "mirvalo-x:1.lock").outcome(), Outcome::Alone);
  }
  EXPECT_FALSE(fs::exists(path_)) << "the lock file stays after the saver ended";
  EXPECT_EQ(SingleSaver(dir_.c_str(), kName).outcome(), Outcome::Alone);
}

TEST_F(SingleSaverTest, ASaverKilledOutrightKeepsNoOneOut) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const SingleSaver held(dir_.c_str(), kName);
    const char byte = held.outcome() == Outcome::Alone ? 'y' : 'n';
    if (write(ready[1], &byte, 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 'y');
  EXPECT_EQ(SingleSaver(dir_.c_str(), kName).outcome(), Outcome::AnotherRuns);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  // Its file is still there; the kernel let go of the lock.
  EXPECT_EQ(SingleSaver(dir_.c_str(), kName).outcome(), Outcome::Alone);
  close(ready[0]);
  close(ready[1]);
}

// A saver that ends (and removes the name) while the next one is between
// opening the file and locking it: the next one's lock is then on a file
// no one else can find, and it must lock the one at the name instead, or
// the saver after it would run beside it.
TEST_F(SingleSaverTest, ALockOnAFileRemovedMeanwhileIsNotTaken) {
  auto first = std::make_unique<SingleSaver>(dir_.c_str(), kName);
  ASSERT_EQ(first->outcome(), Outcome::Alone);
  beforeNextFlock = [&] { first.reset(); };
  const SingleSaver second(dir_.c_str(), kName);
  ASSERT_EQ(second.outcome(), Outcome::Alone) << second.Why();
  EXPECT_TRUE(fs::exists(path_));
  EXPECT_EQ(SingleSaver(dir_.c_str(), kName).outcome(), Outcome::AnotherRuns);
}

TEST_F(SingleSaverTest, ALockFileOthersCouldOpenIsMadeTheUsersAlone) {
  const int fd = open(path_.c_str(), O_CREAT | O_WRONLY, 0600);
  ASSERT_GE(fd, 0);
  fchmod(fd, 0666);
  close(fd);
  const SingleSaver saver(dir_.c_str(), kName);
  ASSERT_EQ(saver.outcome(), Outcome::Alone) << saver.Why();
  EXPECT_EQ(fs::status(path_).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

// Only a lock another saver holds keeps this one out. Where no lock can
// be had (a file system without locks, say) nothing shows that another
// saver runs: this one runs, and says it is unguarded.
TEST_F(SingleSaverTest, OnlyALockHeldElsewhereKeepsTheSaverOut) {
  const struct {
    const char* what;
    std::deque<int> errors;
    Outcome outcome;
  } cases[] = {
      {"held by another", {EWOULDBLOCK}, Outcome::AnotherRuns},
      {"interrupted twice, then taken", {EINTR, EINTR}, Outcome::Alone},
      {"no locks to be had", {ENOLCK}, Outcome::Unguarded},
      {"a file that does not lock", {EINVAL}, Outcome::Unguarded},
      {"a bad descriptor", {EBADF}, Outcome::Unguarded},
  };
  for (const auto& c : cases) {
    flockErrors = c.errors;
    const SingleSaver saver(dir_.c_str(), kName);
    EXPECT_EQ(saver.outcome(), c.outcome) << c.what << ": " << saver.Why();
    EXPECT_TRUE(flockErrors.empty()) << c.what;
    if (c.outcome == Outcome::Unguarded)
      EXPECT_NE(saver.Why().find(std::strerror(c.errors.front())), std::string::npos) << saver.Why();
  }
}

// The places no lock is taken in, each set up by the parent and tried by a
// child that runs as an ordinary user: root could write anywhere.
struct UnsafePlace {
  const char* what;
  std::function<std::string(const std::string& dir, uid_t user)> prepare;  // the directory to give
  const char* why;  // part of the error line
  bool rootOnly = false;  // needs a file of another user's
};

TEST_F(SingleSaverTest, NoLockInAPlaceOthersReachAndTheSaverRunsUnguarded) {
  const uid_t user = geteuid() == 0 ? 65534 : geteuid();  // nobody, when root
  const std::string elsewhere = dir_ + "/linked/target";
  const UnsafePlace places[] = {
      {"XDG_RUNTIME_DIR unset", [](const std::string&, uid_t) { return std::string(); },
       "XDG_RUNTIME_DIR is not set"},
      {"a directory that does not exist",
       [](const std::string& dir, uid_t) { return dir + "/missing"; }, "No such file"},
      {"a directory of another user's",
       [](const std::string& dir, uid_t user) {
         const std::string d = dir + "/theirs";
         fs::create_directory(d);
         chmod(d.c_str(), 0777);
         if (chown(d.c_str(), user + 1, -1) != 0) {}
         return geteuid() == 0 ? d : std::string("/");
       },
       "belongs to another user"},
      {"a directory others may write in",
       [](const std::string& dir, uid_t) {
         const std::string d = dir + "/shared";
         fs::create_directory(d);
         chmod(d.c_str(), 0770);
         return d;
       },
       "can be written by other users"},
      {"a read-only directory",
       [](const std::string& dir, uid_t) {
         const std::string d = dir + "/read-only";
         fs::create_directory(d);
         chmod(d.c_str(), 0500);
         return d;
       },
       "Permission denied"},
      {"a dangling symbolic link at the lock's name",
       [&](const std::string& dir, uid_t) {
         const std::string d = dir + "/linked";
         fs::create_directory(d);
         fs::create_symlink(elsewhere, d + "/" + kName);
         return d;
       },
       "is a symbolic link"},
      {"a lock file of another user's",
       [](const std::string& dir, uid_t user) {
         const std::string d = dir + "/planted";
         fs::create_directory(d);
         // Open to all: only its owner tells it from the user's own.
         const int fd = open((d + "/" + kName).c_str(), O_CREAT | O_WRONLY, 0600);
         fchmod(fd, 0666);
         if (fchown(fd, user + 1, -1) != 0) {}
         close(fd);
         return d;
       },
       "belongs to another user", true},
      {"a directory at the lock's name",
       [](const std::string& dir, uid_t) {
         const std::string d = dir + "/directory";
         fs::create_directories(d + "/" + kName);
         return d;
       },
       "Is a directory"},
  };
  chmod(dir_.c_str(), 0711);
  for (const UnsafePlace& place : places) {
    SCOPED_TRACE(place.what);
    if (place.rootOnly && geteuid() != 0) continue;
    const std::string directory = place.prepare(dir_, user);
    // The user's own, except where the case says otherwise.
    if (!directory.empty() && directory.rfind(dir_, 0) == 0 && directory.find("theirs") == std::string::npos)
      if (chown(directory.c_str(), user, -1) != 0 && fs::exists(directory)) FAIL() << "cannot chown";
    int answer[2];
    ASSERT_EQ(pipe(answer), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (geteuid() == 0 && (setgid(user) != 0 || setuid(user) != 0)) _exit(3);
      const SingleSaver saver(directory.empty() ? nullptr : directory.c_str(), kName);
      const std::string why = saver.Why();
      if (write(answer[1], why.data(), why.size()) < 0) _exit(3);
      _exit(saver.outcome() == Outcome::Unguarded ? 0 : 2);
    }
    close(answer[1]);
    std::string why;
    char buffer[512];
    for (ssize_t n; (n = read(answer[0], buffer, sizeof buffer)) > 0;) why.append(buffer, n);
    close(answer[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "not unguarded: " << why;
    EXPECT_NE(why.find(place.why), std::string::npos) << why;
    EXPECT_EQ(why.rfind("cannot keep a second saver out: ", 0), 0u) << why;
  }
  EXPECT_FALSE(fs::exists(fs::symlink_status(elsewhere))) << "a file was made through the link";
}

TEST(SingleSaverNames, OneLockPerDisplay) {
  const struct {
    std::string name;
    std::string expected;
  } cases[] = {
      {SingleSaver::WaylandName("wayland-1"), "mirvalo-wayland-1.lock"},
      {SingleSaver::WaylandName("/run/user/1000/wayland-2"), "mirvalo-wayland-2.lock"},
      {SingleSaver::WaylandName(""), "mirvalo-wayland-0.lock"},
      {SingleSaver::XName(":0"), "mirvalo-x:0.lock"},
      {SingleSaver::XName(":0.1"), "mirvalo-x:0.lock"},
      {SingleSaver::XName("localhost:10.0"), "mirvalo-xlocalhost:10.lock"},
      {SingleSaver::XName("unix/host:3"), "mirvalo-xunix_host:3.lock"},
      {SingleSaver::XName("../../etc/x:1"), "mirvalo-x.._.._etc_x:1.lock"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.name, c.expected);
}

}  // namespace
}  // namespace mirvalo::posix
