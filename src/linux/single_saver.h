#pragma once
#include <string>
#include <string_view>

namespace mirvalo::posix {

// One saver per session. Idle daemons run their command again at every
// timeout, on X as on Wayland, so a second saver must see the first and
// leave. The first holds an flock on a file in the session's runtime
// directory, named after the display it covers; the kernel lets go of it
// however the holder ends, so a crashed saver never keeps the next one out.
//
// The lock is only worth anything where no one else can reach it: the
// directory must be the user's own and writable by no one else, and the
// file a regular file of the user's, never reached through a symbolic
// link. Another user must not be able to keep the saver out, nor make it
// write anywhere but there. Where no such place exists the saver runs
// unguarded and says why.
class SingleSaver final {
 public:
  enum class Outcome {
    Alone,        // the lock is ours: run
    AnotherRuns,  // a saver of this session holds it: leave at once
    Unguarded,    // no safe lock could be had: run, and say Why()
  };

  // The lock file's name for a compositor's socket (WAYLAND_DISPLAY, a
  // name or a path) and for an X display (DISPLAY; the screen number does
  // not count, the saver covers them all).
  static std::string WaylandName(std::string_view display);
  static std::string XName(std::string_view display);

  // Takes the lock `name` in `directory` (XDG_RUNTIME_DIR; null or empty
  // when it is not set).
  SingleSaver(const char* directory, const std::string& name);
  // Removes the file while it is still held, so that no later saver waits
  // on a name that no longer leads to it (see the constructor).
  ~SingleSaver();
  SingleSaver(const SingleSaver&) = delete;
  SingleSaver& operator=(const SingleSaver&) = delete;

  Outcome outcome() const { return outcome_; }
  // For Outcome::Unguarded: what stood in the way, for the error line.
  const std::string& Why() const { return why_; }

 private:
  void Take(const char* directory);

  std::string name_;
  int directory_ = -1;
  int fd_ = -1;
  Outcome outcome_ = Outcome::Unguarded;
  std::string why_;
};

}  // namespace mirvalo::posix
