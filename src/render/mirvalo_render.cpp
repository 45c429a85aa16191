// mirvalo-render: draws what a fresh saver window shows after its first
// tick, without any window system, and saves the clock image as a PNG.
#include <cairo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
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
    "image as a PNG (default clock.png). The PNG goes to a new file, replaces a\n"
    "regular file, or replaces the regular file a symbolic link leads to; anything\n"
    "else is refused. --radius replaces the radius the size gives, --dpi gives the\n"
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
  return "not a regular file";
}

// Where a picture asked for at `path` goes: the path itself when it names
// a regular file or nothing yet, the file a symbolic link leads to when
// that is a regular file. Anything else is refused: the picture replaces
// what it goes to, and a device, a FIFO or a directory must stay what it is.
struct Target {
  std::string path;
  std::optional<mode_t> existingMode;  // the permissions of a file replaced
};

Target TargetFor(const std::string& path) {
  struct stat found;
  if (lstat(path.c_str(), &found) != 0) {
    // A missing directory on the way fails where the file is made.
    if (errno == ENOENT) return {path, std::nullopt};
    CannotWrite(path, std::strerror(errno));
  }
  if (S_ISREG(found.st_mode)) return {path, found.st_mode & 07777};
  if (!S_ISLNK(found.st_mode)) CannotWrite(path, "it is " + KindOf(found.st_mode));

  char* resolved = realpath(path.c_str(), nullptr);
  if (!resolved) {
    if (errno == ENOENT) CannotWrite(path, "it is a symbolic link to nothing");
    CannotWrite(path, std::strerror(errno));
  }
  const std::string target(resolved);
  std::free(resolved);
  if (stat(target.c_str(), &found) != 0) CannotWrite(path, std::strerror(errno));
  if (!S_ISREG(found.st_mode))
    CannotWrite(path, "it is a symbolic link to " + KindOf(found.st_mode));
  return {target, found.st_mode & 07777};
}

// A file beside the target that becomes the target only once it is
// complete, so that a failure leaves nothing half-written behind.
class PendingFile {
 public:
  explicit PendingFile(const std::string& asked)
      : asked_(asked), target_(TargetFor(asked)), temp_(target_.path + ".XXXXXX") {
    const int fd = mkstemp(temp_.data());
    if (fd < 0) CannotWrite(asked_, std::strerror(errno));
    file_ = fdopen(fd, "wb");
    if (!file_) {
      close(fd);
      std::remove(temp_.c_str());
      CannotWrite(asked_, std::strerror(errno));
    }
  }
  ~PendingFile() {
    if (file_) std::fclose(file_);
    if (!committed_) std::remove(temp_.c_str());
  }
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  void WritePng(cairo_surface_t* image) {
    const auto write = [](void* closure, const unsigned char* data, unsigned int length) {
      return std::fwrite(data, 1, length, static_cast<std::FILE*>(closure)) == length
                 ? CAIRO_STATUS_SUCCESS
                 : CAIRO_STATUS_WRITE_ERROR;
    };
    const cairo_status_t status = cairo_surface_write_to_png_stream(image, write, file_);
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (status != CAIRO_STATUS_SUCCESS) CannotWrite(asked_, cairo_status_to_string(status));
    if (closed != 0) CannotWrite(asked_, std::strerror(errno));
    // A file replaced keeps its permissions; a new one gets those of any
    // new file, not mkstemp's private ones.
    mode_t mode = 0;
    if (target_.existingMode) {
      mode = *target_.existingMode;
    } else {
      const mode_t mask = umask(0);
      umask(mask);
      mode = 0666 & ~mask;
    }
    chmod(temp_.c_str(), mode);
    // Looked at again: what the path names may have changed while drawing.
    if (TargetFor(asked_).path != target_.path) CannotWrite(asked_, "it changed while drawing");
    if (std::rename(temp_.c_str(), target_.path.c_str()) != 0)
      CannotWrite(asked_, std::strerror(errno));
    committed_ = true;
  }

 private:
  std::string asked_;
  Target target_;
  std::string temp_;
  std::FILE* file_ = nullptr;
  bool committed_ = false;
};

// Standard output is buffered: a write that failed (a full disk, say)
// shows only once it is flushed, and then it is an error like any other.
void FlushStandardOutput() {
  // std::cout writes through stdout's own buffer: flushed first, it keeps
  // the reason of a failure.
  if (std::fflush(stdout) != 0)
    throw std::runtime_error(std::string("cannot write to standard output: ") +
                             std::strerror(errno));
  if (!std::cout.flush() || std::ferror(stdout))
    throw std::runtime_error("cannot write to standard output");
}

int Run(int argc, char** argv) {
  const Options options = ParseOptions(std::vector<std::string_view>(argv + 1, argv + argc));
  if (options.help) {
    std::cout << kUsage;
    FlushStandardOutput();
    return 0;
  }
  // Made first, so that an unwritable path is reported before anything
  // is printed.
  const bool writePng = options.out || !options.ops;
  const std::string out = options.out.value_or(kDefaultOut);
  std::optional<PendingFile> pending;
  if (writePng) pending.emplace(out);

  const TDateTime at = LocalDateTime(options.time);
  HeadlessHost host(options.size, options.dpi, options.ops ? &std::cout : nullptr);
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
  FlushStandardOutput();

  if (pending) {
    pending->WritePng(host.Image().CairoSurface());
    if (options.ops)
      std::cerr << "wrote " << out << '\n';
    else
      std::cout << "wrote " << out << '\n';
  }
  FlushStandardOutput();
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
