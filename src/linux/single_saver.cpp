#include "single_saver.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace mirvalo::posix {
namespace {

// A name that stays one file name whatever the display's name holds.
std::string FileNameOf(std::string_view text) {
  std::string name(text);
  for (char& c : name)
    if (c == '/' || c == '\0') c = '_';
  return name;
}

// How often a name that another saver removed as it ended is opened again
// before giving up; each try only loses to a saver that ended meanwhile.
constexpr int kOpenTries = 8;

}  // namespace

std::string SingleSaver::WaylandName(std::string_view display) {
  if (display.empty()) display = "wayland-0";
  // A path names the socket by its last part.
  if (const std::size_t slash = display.rfind('/'); slash != std::string_view::npos)
    display.remove_prefix(slash + 1);
  return "mirvalo-" + FileNameOf(display) + ".lock";
}

std::string SingleSaver::XName(std::string_view display) {
  // host:number.screen; only the screen may go.
  const std::size_t colon = display.rfind(':');
  if (colon != std::string_view::npos) {
    const std::size_t dot = display.find('.', colon);
    if (dot != std::string_view::npos) display = display.substr(0, dot);
  }
  return "mirvalo-x" + FileNameOf(display) + ".lock";
}

SingleSaver::SingleSaver(const char* directory, const std::string& name) : name_(name) {
  Take(directory);
  if (outcome_ == Outcome::Unguarded) why_ = "cannot keep a second saver out: " + why_;
}

void SingleSaver::Take(const char* directory) {
  if (directory == nullptr || *directory == '\0') {
    why_ = "XDG_RUNTIME_DIR is not set";
    return;
  }
  const std::string where(directory);
  // Checked as opened, so that what was checked is what the file goes in.
  directory_ = open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  struct stat status {};
  if (directory_ < 0 || fstat(directory_, &status) != 0) {
    why_ = "cannot open " + where + ": " + std::strerror(errno);
    return;
  }
  if (status.st_uid != geteuid()) {
    why_ = where + " belongs to another user";
    return;
  }
  if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    why_ = where + " can be written by other users";
    return;
  }
  const std::string path = where + "/" + name_;
  for (int tries = 0; tries < kOpenTries; ++tries) {
    fd_ = openat(directory_, name_.c_str(),
                 O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd_ < 0) {
      why_ = errno == ELOOP ? path + " is a symbolic link"
                            : "cannot open " + path + ": " + std::strerror(errno);
      return;
    }
    struct stat file {};
    if (fstat(fd_, &file) != 0) {
      why_ = "cannot look at " + path + ": " + std::strerror(errno);
      return;
    }
    if (!S_ISREG(file.st_mode)) {
      why_ = path + " is not a regular file";
      return;
    }
    if (file.st_uid != geteuid()) {
      why_ = path + " belongs to another user";
      return;
    }
    // Only the user may open it, and so only the user's savers hold it.
    if ((file.st_mode & 077) != 0 && fchmod(fd_, 0600) != 0) {
      why_ = "cannot make " + path + " the user's alone: " + std::strerror(errno);
      return;
    }
    int result;
    do {
      result = flock(fd_, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
      if (errno == EWOULDBLOCK) {
        outcome_ = Outcome::AnotherRuns;
        return;
      }
      // No locks here (ENOLCK and the like) is not a saver that runs.
      why_ = "cannot lock " + path + ": " + std::strerror(errno);
      return;
    }
    // The saver that held it may have ended between our open and our lock,
    // removing the name on its way: this file is then no one's to find,
    // and the next saver would make a new one beside it.
    struct stat named {};
    if (fstatat(directory_, name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == file.st_dev && named.st_ino == file.st_ino) {
      outcome_ = Outcome::Alone;
      return;
    }
    close(fd_);
    fd_ = -1;
  }
  why_ = path + " keeps changing";
}

SingleSaver::~SingleSaver() {
  if (outcome_ == Outcome::Alone) unlinkat(directory_, name_.c_str(), 0);
  if (fd_ >= 0) close(fd_);
  if (directory_ >= 0) close(directory_);
}

}  // namespace mirvalo::posix
