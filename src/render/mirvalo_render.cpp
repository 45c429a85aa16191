// mirvalo-render: draws what a fresh saver window shows after its first
// tick, without any window system, and saves the clock image as a PNG.
#include <cairo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cairo_canvas.h"
#include "date_time.h"
#include "headless_host.h"
#include "saver_window.h"

namespace mirvalo {
namespace {

constexpr int kMaxSide = 16384;
// Far beyond any screen; it keeps every dial coordinate well inside int
// and inside Cairo's fixed-point range.
constexpr int kMaxRadius = 1'000'000;
// Any counter will do; a fixed one keeps the output reproducible.
constexpr Tick kCounter = 10'000'000;
constexpr char kDefaultOut[] = "clock.png";
// Well past any monitor; the layout stops growing with the client's size
// long before this.
constexpr int kMaxDpi = 9600;

constexpr char kUsage[] =
    "usage: mirvalo-render [--size WxH] [--radius R] [--dpi N] [--time HH:MM:SS[.mmm]]\n"
    "                      [--hold] [--out FILE.png] [--ops]\n"
    "Draws the clock a fresh saver window of that client size shows after its first\n"
    "tick at that time (default 800x600, the current local time) and saves the clock\n"
    "image as a PNG (default clock.png). --radius replaces the radius the size gives,\n"
    "--dpi gives the monitor's dots per inch (default 96), which sizes the texts,\n"
    "--hold puts a hold in force (green hub), --ops prints every canvas operation of\n"
    "the resize and the tick; with --ops a PNG is written only when --out is given.\n";

// Bad input: reported on one line, exit code 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Options {
  Size size{800, 600};
  std::optional<int> radius;
  int dpi = 96;
  std::optional<std::chrono::milliseconds> time;  // since midnight
  bool hold = false;
  std::optional<std::string> out;
  bool ops = false;
  bool help = false;
};

std::optional<long long> Number(std::string_view text) {
  long long value = 0;
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

Size ParseSize(std::string_view text) {
  const std::string quoted = "'" + std::string(text) + "'";
  const auto x = text.find('x');
  const auto w = x == text.npos ? std::nullopt : Number(text.substr(0, x));
  const auto h = x == text.npos ? std::nullopt : Number(text.substr(x + 1));
  if (!w || !h) throw UsageError("malformed size " + quoted + ": expected WxH, e.g. 800x600");
  if (*w == 0 || *h == 0) throw UsageError("zero size " + quoted + ": both sides must be at least 1");
  if (*w > kMaxSide || *h > kMaxSide)
    throw UsageError("size " + quoted + " has a side over " + std::to_string(kMaxSide));
  return {static_cast<int>(*w), static_cast<int>(*h)};
}

int ParseRadius(std::string_view text) {
  const std::string quoted = "'" + std::string(text) + "'";
  if (!text.empty() && text.front() == '-' && Number(text.substr(1)))
    throw UsageError("negative radius " + quoted);
  const auto r = Number(text);
  if (!r) throw UsageError("malformed radius " + quoted + ": expected a whole number of pixels");
  if (*r > kMaxRadius) throw UsageError("radius " + quoted + " is over " + std::to_string(kMaxRadius));
  return static_cast<int>(*r);
}

int ParseDpi(std::string_view text) {
  const std::string quoted = "'" + std::string(text) + "'";
  const auto dpi = Number(text);
  if (!dpi) throw UsageError("malformed dpi " + quoted + ": expected a whole number, e.g. 144");
  if (*dpi < 1 || *dpi > kMaxDpi)
    throw UsageError("dpi " + quoted + " is outside 1 to " + std::to_string(kMaxDpi));
  return static_cast<int>(*dpi);
}

std::chrono::milliseconds ParseTime(std::string_view text) {
  const auto bad = [&] {
    return UsageError("malformed time '" + std::string(text) +
                      "': expected HH:MM:SS or HH:MM:SS.mmm, e.g. 10:08:30");
  };
  const bool withMs = text.size() == 12;
  if ((text.size() != 8 && !withMs) || text[2] != ':' || text[5] != ':' || (withMs && text[8] != '.'))
    throw bad();
  const auto field = [&](std::size_t at, std::size_t length, long long max) {
    const auto v = Number(text.substr(at, length));
    if (!v || *v > max) throw bad();
    return *v;
  };
  using namespace std::chrono;
  return hours(field(0, 2, 23)) + minutes(field(3, 2, 59)) + seconds(field(6, 2, 59)) +
         milliseconds(withMs ? field(9, 3, 999) : 0);
}

Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    std::optional<std::string_view> attached;
    if (const auto eq = arg.find('='); arg.starts_with("--") && eq != arg.npos) {
      attached = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
    }
    const auto value = [&]() -> std::string_view {
      if (attached) return *attached;
      if (i + 1 >= argc) throw UsageError("option " + std::string(arg) + " needs a value");
      return argv[++i];
    };
    const auto flag = [&] {
      if (attached) throw UsageError("option " + std::string(arg) + " takes no value");
    };
    if (arg == "--size") {
      o.size = ParseSize(value());
    } else if (arg == "--radius") {
      o.radius = ParseRadius(value());
    } else if (arg == "--dpi") {
      o.dpi = ParseDpi(value());
    } else if (arg == "--time") {
      o.time = ParseTime(value());
    } else if (arg == "--out") {
      o.out = std::string(value());
      if (o.out->empty()) throw UsageError("empty output path");
    } else if (arg == "--hold") {
      flag();
      o.hold = true;
    } else if (arg == "--ops") {
      flag();
      o.ops = true;
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else {
      throw UsageError("unknown option '" + std::string(arg) + "' (try --help)");
    }
  }
  return o;
}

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
  const Options options = ParseOptions(argc, argv);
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
