#include "open_address.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

extern char** environ;

namespace mirvalo::x11 {
namespace {

// Long enough for xdg-open to find that nothing takes the address, short
// enough that the click still ends the saver at once as the user sees it.
constexpr auto kVerdictWait = std::chrono::milliseconds(1500);
constexpr auto kPollInterval = std::chrono::milliseconds(10);

}  // namespace

bool OpenAddress(std::string_view address) {
  std::string program = "xdg-open";
  std::string argument(address);
  char* argv[] = {program.data(), argument.data(), nullptr};

  // A session of its own, so that the handler outlives us and is not hit
  // by signals meant for the saver's process group.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, program.c_str(), nullptr, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  if (spawned != 0) return false;

  const auto deadline = std::chrono::steady_clock::now() + kVerdictWait;
  for (;;) {
    int status = 0;
    const pid_t ended = waitpid(pid, &status, WNOHANG);
    if (ended == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (ended < 0 && errno != EINTR) return true;  // not ours to wait for: it was started
    if (std::chrono::steady_clock::now() >= deadline) return true;
    std::this_thread::sleep_for(kPollInterval);
  }
}

}  // namespace mirvalo::x11
