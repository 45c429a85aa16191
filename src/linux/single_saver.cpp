/*
 * Names a lock file after the compositor's socket and tries once, without waiting, for an
 * exclusive flock on it. The open descriptor carries the lock, so the object must live as long as
 * the saver runs.
 */
#include "single_saver.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace mirvalo::posix {

std::string SingleSaver::LockPath() {
  const char* display = std::getenv("WAYLAND_DISPLAY");
  std::string name = display != nullptr && *display != '\0' ? display : "wayland-0";
  // WAYLAND_DISPLAY may be a path: its last part names the socket.
  if (const std::size_t slash = name.rfind('/'); slash != std::string::npos) name.erase(0, slash + 1);
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && *runtime != '\0') return std::string(runtime) + "/mirvalo-" + name + ".lock";
  return "/tmp/mirvalo-" + std::to_string(getuid()) + "-" + name + ".lock";
}

SingleSaver::SingleSaver(const std::string& path) {
  fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ < 0) {
    held_ = true;
    return;
  }
  int result;
  do {
    result = flock(fd_, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  // Only EWOULDBLOCK means that another holder has the file; a different failure of flock counts
  // as held, so the saver still starts.
  held_ = result == 0 || errno != EWOULDBLOCK;
}

SingleSaver::~SingleSaver() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace mirvalo::posix
