#include "open_address.h"

#include <spawn.h>
#include <sys/types.h>

#include <string>

extern char** environ;

namespace mirvalo::x11 {

void OpenAddress(std::string_view address) {
  std::string program = "xdg-open";
  std::string argument(address);
  char* argv[] = {program.data(), argument.data(), nullptr};

  // A session of its own, so that the handler outlives us and is not hit
  // by signals meant for the saver's process group.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  posix_spawnp(&pid, program.c_str(), nullptr, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
}

}  // namespace mirvalo::x11
