// mirvalo-render: draws what a fresh saver window shows after its first
// tick, without any window system, and saves the clock image as a PNG.
#include <cairo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cairo_canvas.h"
#include "date_time.h"
#include "headless_host.h"
#include "render_options.h"
#include "saver_window.h"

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
    "image as a PNG (default clock.png). --radius replaces the radius the size gives,\n"
    "--dpi gives the monitor's dots per inch (default 96), which sizes the texts,\n"
    "--hold puts a hold in force (green hub), --ops prints every canvas operation of\n"
    "the resize and the tick; with --ops a PNG is written only when --out is given.\n";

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

// A file beside the target that becomes the target only once it is
// complete, so that a failure leaves nothing half-written behind.
class PendingFile {
 public:
  explicit PendingFile(const std::string& target) : target_(target), temp_(target + ".XXXXXX") {
    struct stat existing;
    if (stat(target_.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode))
      Fail("cannot write " + target_ + ": it is a directory");
    const int fd = mkstemp(temp_.data());
    if (fd < 0) Fail("cannot write " + target_ + ": " + std::strerror(errno));
    file_ = fdopen(fd, "wb");
    if (!file_) {
      close(fd);
      std::remove(temp_.c_str());
      Fail("cannot write " + target_ + ": " + std::strerror(errno));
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
    if (status != CAIRO_STATUS_SUCCESS)
      Fail("cannot write " + target_ + ": " + cairo_status_to_string(status));
    if (closed != 0) Fail("cannot write " + target_ + ": " + std::strerror(errno));
    // Permissions as for any new file, not mkstemp's private ones.
    const mode_t mask = umask(0);
    umask(mask);
    chmod(temp_.c_str(), 0666 & ~mask);
    if (std::rename(temp_.c_str(), target_.c_str()) != 0)
      Fail("cannot write " + target_ + ": " + std::strerror(errno));
    committed_ = true;
  }

 private:
  [[noreturn]] static void Fail(const std::string& why) { throw UsageError(why); }

  std::string target_;
  std::string temp_;
  std::FILE* file_ = nullptr;
  bool committed_ = false;
};

int Run(int argc, char** argv) {
  const Options options = ParseOptions(std::vector<std::string_view>(argv + 1, argv + argc));
  if (options.help) {
    std::cout << kUsage;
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
  std::cout.flush();

  if (pending) {
    pending->WritePng(host.Image().CairoSurface());
    if (options.ops)
      std::cerr << "wrote " << out << '\n';
    else
      std::cout << "wrote " << out << '\n';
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
