#pragma once
#include <string>

namespace mirvalo::posix {

// One saver per Wayland session. Idle daemons run their command again at
// every timeout, so a second saver must see the first and leave. The
// first holds an flock on a file in the session's runtime directory named
// after the compositor's socket; the kernel lets go of it however the
// holder ends, so a crashed saver never keeps the next one out.
class SingleSaver final {
 public:
  // The lock file for this session: $XDG_RUNTIME_DIR/mirvalo-<display>.lock,
  // or in /tmp with the user's id when there is no runtime directory.
  static std::string LockPath();

  // Takes the lock at `path`; Held() says whether it was had.
  explicit SingleSaver(const std::string& path);
  ~SingleSaver();
  SingleSaver(const SingleSaver&) = delete;
  SingleSaver& operator=(const SingleSaver&) = delete;

  // False when another saver holds the lock. A lock file that cannot be
  // made at all does not stop the saver.
  bool Held() const { return held_; }

 private:
  int fd_ = -1;
  bool held_ = false;
};

}  // namespace mirvalo::posix
