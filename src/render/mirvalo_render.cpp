// mirvalo-render: draws what a fresh saver window shows after its first
// tick, without any window system, and saves the clock image as a PNG.
#include <cairo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <sstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cairo/cairo_canvas.h"
#include "core/clock/date_time.h"
#include "headless_host.h"
#include "render_options.h"
#include "core/clock/form.h"

namespace mirvalo {
namespace {

// Any counter will do; a fixed one keeps the output reproducible.
constexpr Tick kCounter = 10'000'000;
constexpr char kDefaultOut[] = "clock.png";

constexpr char kUsage[] =
    "usage: mirvalo-render [--size WxH] [--radius R] [--dpi N] [--time HH:MM:SS[.mmm]]\n"
    "                      [--hold] [--out FILE.png] [--ops]\n"
    "Draws the clock a fresh saver window of that client size shows after its first\n"
    "tick at that time (default 800x600, the current local time) and saves the clock\n"
    "image as a PNG (default clock.png). The PNG goes to a new file or replaces a\n"
    "regular file of the user's with no other hard link; anything else, a symbolic\n"
    "link too, is refused. --radius replaces the radius the size gives, --dpi gives the\n"
    "monitor's dots per inch (default 96), which sizes the texts, --hold puts a\n"
    "hold in force (green hub), --ops prints every canvas operation of the resize\n"
    "and the tick; with --ops a PNG is written only when --out is given.\n";

// Today's local date at the given time of day, or the current local time.
TDateTime LocalDateTime(std::optional<std::chrono::milliseconds> timeOfDay) {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const local_days today{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
  if (!timeOfDay) {
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()) % 1000;
    timeOfDay = hours(local.tm_hour) + minutes(local.tm_min) + std::chrono::seconds(local.tm_sec) +
                ms;
  }
  return ToDateTime(today + *timeOfDay);
}

// Not the command line's fault: the picture cannot go where it names.
[[noreturn]] void CannotWrite(const std::string& path, const std::string& why) {
  throw std::runtime_error("cannot write " + path + ": " + why);
}

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISLNK(mode)) return "a symbolic link";
  return "not a regular file";
}

// What `path` names now: nothing yet, or a regular file that the picture
// may replace. The picture goes to a file made anew and renamed over the
// path, so replacing is refused wherever it would change more than the
// file's content: a symbolic link (the file it leads to would be replaced
// by one of ours, with our owner), a file of another user (it would become
// ours), a file with other hard links (they would keep the old picture),
// and anything but a regular file (a device or a FIFO must stay what it is).
struct Target {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  mode_t permissions = 0;
};

Target TargetFor(const std::string& path) {
  struct stat found;
  if (lstat(path.c_str(), &found) != 0) {
    // A missing directory on the way fails where the file is made.
    if (errno == ENOENT) return {};
    CannotWrite(path, std::strerror(errno));
  }
  if (!S_ISREG(found.st_mode)) CannotWrite(path, "it is " + KindOf(found.st_mode));
  if (found.st_uid != geteuid())
    CannotWrite(path, "it belongs to another user, and the new picture would be ours");
  if (found.st_nlink > 1)
    CannotWrite(path, "it has other hard links, which would keep the old picture");
  // The permissions only: a set-user-id or set-group-id bit has no
  // business on a picture, and is never carried over.
  return {true, found.st_dev, found.st_ino, static_cast<mode_t>(found.st_mode & 0777)};
}

// The temporary file that a signal must not leave behind: its name, set
// before the file is made and cleared once it is gone or renamed.
char pendingName[4096];
volatile std::sig_atomic_t pendingSet = 0;

extern "C" void RemovePendingAndEnd(int signal) {
  if (pendingSet) unlink(pendingName);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// Ended by a signal (Ctrl+C, kill, a closed terminal), the program removes
// the temporary file it is writing and ends as that signal ends it.
void RemovePendingOnSignals() {
  struct sigaction action {};
  action.sa_handler = RemovePendingAndEnd;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaction(signal, &action, nullptr);
}

// The picture goes to a file beside the target that becomes the target
// only once it is complete: a failure or a signal leaves nothing
// half-written, and the file is made only once the picture is drawn.
class PendingFile {
 public:
  explicit PendingFile(const std::string& asked) : asked_(asked), target_(TargetFor(asked)) {}
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  void WritePng(cairo_surface_t* image) {
    const std::string pattern = asked_ + ".XXXXXX";
    if (pattern.size() >= sizeof pendingName) CannotWrite(asked_, std::strerror(ENAMETOOLONG));
    pattern.copy(pendingName, pattern.size());
    pendingName[pattern.size()] = '\0';
    // mkstemp fills in the name where the handler reads it: no signal may
    // come between the file's making and the handler's knowing of it.
    sigset_t signals, before;
    sigemptyset(&signals);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&signals, signal);
    sigprocmask(SIG_BLOCK, &signals, &before);
    const int fd = mkostemp(pendingName, O_CLOEXEC);
    const int made = errno;
    if (fd >= 0) pendingSet = 1;
    sigprocmask(SIG_SETMASK, &before, nullptr);
    if (fd < 0) CannotWrite(asked_, std::strerror(made));
    try {
      Write(fd, image);
    } catch (...) {
      Forget(true);
      throw;
    }
    Forget(false);
  }

 private:
  void Write(int fd, cairo_surface_t* image) {
    // A new file gets the permissions of any new file, not mkstemp's
    // private ones; a file replaced keeps its own.
    mode_t mode = target_.permissions;
    if (!target_.exists) {
      const mode_t mask = umask(0);
      umask(mask);
      mode = 0666 & ~mask;
    }
    struct Sink {
      int fd;
      int error;
    } sink{fd, 0};
    // Straight to the descriptor, so that the reason of a failed write is
    // the one that is told.
    const auto write = [](void* closure, const unsigned char* data, unsigned int length) {
      Sink& to = *static_cast<Sink*>(closure);
      while (length > 0) {
        const ssize_t written = ::write(to.fd, data, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
          to.error = written < 0 ? errno : ENOSPC;
          return CAIRO_STATUS_WRITE_ERROR;
        }
        data += written;
        length -= static_cast<unsigned int>(written);
      }
      return CAIRO_STATUS_SUCCESS;
    };
    const cairo_status_t status = cairo_surface_write_to_png_stream(image, write, &sink);
    int failed = sink.error;
    if (!failed && fchmod(fd, mode) != 0) failed = errno;
    if (close(fd) != 0 && !failed) failed = errno;
    if (failed) CannotWrite(asked_, std::strerror(failed));
    if (status != CAIRO_STATUS_SUCCESS) CannotWrite(asked_, cairo_status_to_string(status));
    // Looked at again: what the path names may have changed while drawing.
    const Target now = TargetFor(asked_);
    if (now.exists != target_.exists || now.device != target_.device || now.inode != target_.inode)
      CannotWrite(asked_, "it changed while the picture was drawn");
    if (std::rename(pendingName, asked_.c_str()) != 0) CannotWrite(asked_, std::strerror(errno));
  }

  // The temporary file is no longer the handler's: removed first when the
  // picture did not go in place.
  void Forget(bool remove) {
    sigset_t signals, before;
    sigfillset(&signals);
    sigprocmask(SIG_BLOCK, &signals, &before);
    if (remove) unlink(pendingName);
    pendingSet = 0;
    sigprocmask(SIG_SETMASK, &before, nullptr);
  }

  std::string asked_;
  Target target_;
};

// Everything the program prints on standard output goes through here,
// straight to the descriptor, so that a failure (a full disk, say) is
// reported with its reason.
void WriteStandardOutput(std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(STDOUT_FILENO, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0)
      throw std::runtime_error(std::string("cannot write to standard output: ") +
                               std::strerror(written < 0 ? errno : ENOSPC));
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

int Run(int argc, char** argv) {
  RemovePendingOnSignals();
  const Options options = ParseOptions(std::vector<std::string_view>(argv + 1, argv + argc));
  if (options.help) {
    WriteStandardOutput(kUsage);
    return 0;
  }
  // Looked at first, so that an unwritable path is reported before anything
  // is drawn or printed.
  const bool writePng = options.out || !options.ops;
  const std::string out = options.out.value_or(kDefaultOut);
  std::optional<PendingFile> pending;
  if (writePng) pending.emplace(out);

  const TDateTime at = LocalDateTime(options.time);
  std::ostringstream operations;
  HeadlessHost host(options.size, options.dpi, options.ops ? &operations : nullptr);
  FixedEnvironment environment(kCounter, at);
  SaverShared shared;
  Tscrnsave window(host, environment, shared);

  window.FormCreate();
  window.FormResize();
  if (options.radius) window.set_radius(*options.radius);
  if (options.hold) {
    shared.holdUntil = kCounter + timing::kWheelHoldMs;
    shared.shownTime = at;
  }
  window.casovacTimer();
  // Before the picture is put in place: a run that fails writes nothing.
  if (options.ops) WriteStandardOutput(operations.str());

  if (pending) {
    pending->WritePng(host.CairoPicture().CairoSurface());
    if (options.ops)
      std::cerr << "wrote " << out << '\n';
    else
      WriteStandardOutput("wrote " + out + "\n");
  }
  return 0;
}

}  // namespace
}  // namespace mirvalo

int main(int argc, char** argv) {
  try {
    return mirvalo::Run(argc, argv);
  } catch (const mirvalo::UsageError& e) {
    std::cerr << "mirvalo-render: " << e.what() << '\n';
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "mirvalo-render: " << e.what() << '\n';
    return 1;
  }
}
