// mirvalo-render run as a program: its operation list, its PNG and its
// answers to bad input.
#include <cairo.h>
#include <fcntl.h>
#include <signal.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/draw/color.h"
#include "core/clock/dial.h"
#include "dial_point.h"
#include "core/window/window_layout.h"

namespace mirvalo {
namespace {

using testing::DialPoint;

namespace fs = std::filesystem;

struct Outcome {
  int exitCode = -1;
  std::string out;
  std::string err;
};

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class MirvaloRenderTest : public ::testing::Test {
 protected:
  MirvaloRenderTest() {
    std::string pattern = (fs::temp_directory_path() / "mirvalo-render-test-XXXXXX").string();
    dir = mkdtemp(pattern.data());
  }
  ~MirvaloRenderTest() override { fs::remove_all(dir); }

  // Runs the program in `dir`, its output caught in files beside it.
  // `stdoutPath` replaces the file that catches standard output.
  Outcome Run(const std::vector<std::string>& args, const char* stdoutPath = nullptr) {
    const fs::path outFile = stdoutPath ? fs::path(stdoutPath) : fs::path(dir.string() + ".out"),
                   errFile = dir.string() + ".err";
    const pid_t pid = fork();
    if (pid == 0) {
      if (chdir(dir.c_str()) != 0) _exit(126);
      const int out = stdoutPath ? open(outFile.c_str(), O_WRONLY)
                                 : open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(out, 1);
      dup2(err, 2);
      std::vector<char*> argv{const_cast<char*>(MIRVALO_RENDER_EXE)};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(MIRVALO_RENDER_EXE, argv.data());
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    Outcome o{WIFEXITED(status) ? WEXITSTATUS(status) : -1,
              stdoutPath ? std::string() : ReadAll(outFile), ReadAll(errFile)};
    if (!stdoutPath) fs::remove(outFile);
    fs::remove(errFile);
    return o;
  }

  std::vector<std::string> DirectoryListing() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
    return names;
  }

  fs::path dir;
};

// The whole face at radius 150 on 800 x 600, reviewed by hand against the
// worked positions: the resize's fill, the erase pass at 00:00:00, the
// draw pass at 10:08:30.
TEST_F(MirvaloRenderTest, OperationsMatchTheGoldenList) {
  const Outcome o =
      Run({"--size", "800x600", "--radius", "150", "--time", "10:08:30", "--ops"});
  ASSERT_EQ(o.exitCode, 0) << o.err;
  EXPECT_EQ(o.out, ReadAll(fs::path(MIRVALO_GOLDEN_DIR) / "ops_800x600_r150_100830.txt"));
  EXPECT_TRUE(DirectoryListing().empty()) << "--ops alone writes no picture";
}

struct BadInput {
  const char* name;
  std::vector<std::string> args;
  const char* problem;  // must appear in the message
  int exitCode = 2;      // 1: the command line is right, the picture cannot be written
};

class MirvaloRenderBadInput : public MirvaloRenderTest,
                              public ::testing::WithParamInterface<BadInput> {};

TEST_P(MirvaloRenderBadInput, SaysWhatIsWrongOnOneLineAndWritesNothing) {
  std::vector<std::string> args = GetParam().args;
  for (std::string& a : args)
    if (a.starts_with("@")) a = (dir / a.substr(1)).string();
  if (std::find(args.begin(), args.end(), "--out") == args.end()) {
    args.push_back("--out");
    args.push_back((dir / "clock.png").string());
  }
  fs::create_directory(dir / "sub");
  const Outcome o = Run(args);
  EXPECT_EQ(o.exitCode, GetParam().exitCode);
  EXPECT_EQ(o.out, "");
  ASSERT_FALSE(o.err.empty());
  EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
  EXPECT_NE(o.err.find(GetParam().problem), std::string::npos) << o.err;
  EXPECT_EQ(DirectoryListing(), std::vector<std::string>{"sub"});
  EXPECT_TRUE(fs::is_empty(dir / "sub"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MirvaloRenderBadInput,
    ::testing::Values(
        BadInput{"SizeWithoutHeight", {"--size", "800"}, "malformed size '800'"},
        BadInput{"SizeWithSign", {"--size", "800x-600"}, "malformed size"},
        BadInput{"SizeWithSpace", {"--size", " 800x600"}, "malformed size"},
        BadInput{"ZeroWidth", {"--size", "0x600"}, "zero size"},
        BadInput{"ZeroHeight", {"--size", "800x0"}, "zero size"},
        BadInput{"SideOverLimit", {"--size", "16385x600"}, "over 16384"},
        BadInput{"SizeWithoutValue", {"--out", "@clock.png", "--size"}, "--size needs a value"},
        BadInput{"HourOutOfRange", {"--time", "24:00:00"}, "malformed time '24:00:00'"},
        BadInput{"SecondOutOfRange", {"--time", "10:08:60"}, "malformed time"},
        BadInput{"OneDigitMinute", {"--time", "10:8:30"}, "malformed time"},
        BadInput{"ShortMilliseconds", {"--time", "10:08:30.5"}, "malformed time"},
        BadInput{"TimeWithoutSeconds", {"--time", "10:08"}, "malformed time"},
        BadInput{"UnknownOption", {"--colour", "red"}, "unknown option '--colour'"},
        BadInput{"StrayArgument", {"800x600"}, "unknown option '800x600'"},
        BadInput{"NegativeRadius", {"--radius", "-5"}, "negative radius '-5'"},
        BadInput{"MalformedRadius", {"--radius", "12px"}, "malformed radius '12px'"},
        BadInput{"ZeroDpi", {"--dpi", "0"}, "dpi '0' is outside 1 to 9600"},
        BadInput{"MalformedDpi", {"--dpi", "96dpi"}, "malformed dpi '96dpi'"},
        BadInput{"FlagWithValue", {"--hold=yes"}, "--hold takes no value"},
        BadInput{"OutInMissingDirectory", {"--out", "@missing/clock.png"}, "cannot write", 1},
        BadInput{"OutIsADirectory", {"--out", "@sub"}, "cannot write", 1},
        BadInput{"EmptyOut", {"--out", ""}, "empty output path"}),
    [](const auto& info) { return std::string(info.param.name); });

// What --out names decides what happens to it: a new path or a regular
// file of the user's gets the picture; anything whose replacing would
// change more than its content (a link, another user's file, a file with
// other hard links, a device) is refused and left as it was.
enum class Kind { Nothing, Regular, SetUserId, HardLinked, OtherOwner, Fifo, Directory, Device,
                  LinkToRegular, LinkToFifo, LinkToDevice, LinkToNothing };

struct OutCase {
  const char* name;
  Kind kind;
  bool written;  // else refused with this problem
  const char* problem;
  unsigned mode = 0640;  // of a file replaced
};

class MirvaloRenderOut : public MirvaloRenderTest,
                         public ::testing::WithParamInterface<OutCase> {
 protected:
  // Makes `name` in `dir` of a kind; false where this user cannot.
  bool Make(const fs::path& at, Kind kind) {
    const fs::path other = dir / "other";
    switch (kind) {
      case Kind::Nothing:
        return true;
      case Kind::Regular:
        std::ofstream(at) << "old";
        fs::permissions(at, fs::perms(0640));
        return true;
      case Kind::SetUserId:
        std::ofstream(at) << "old";
        fs::permissions(at, fs::perms(04750));
        return true;
      case Kind::HardLinked:
        Make(other, Kind::Regular);
        fs::create_hard_link(other, at);
        return true;
      case Kind::OtherOwner:
        // Only the superuser can give a file away.
        Make(at, Kind::Regular);
        return chown(at.c_str(), 65534, 65534) == 0;
      case Kind::Fifo:
        return mkfifo(at.c_str(), 0600) == 0;
      case Kind::Directory:
        return fs::create_directory(at);
      case Kind::Device:
        // A second /dev/null: only the superuser may make one.
        return mknod(at.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
      case Kind::LinkToRegular:
        fs::create_symlink("other", at);
        return Make(other, Kind::Regular);
      case Kind::LinkToFifo:
        fs::create_symlink("other", at);
        return Make(other, Kind::Fifo);
      case Kind::LinkToDevice:
        fs::create_symlink("/dev/null", at);
        return true;
      case Kind::LinkToNothing:
        fs::create_symlink("other", at);
        return true;
    }
    return false;
  }
};

bool IsPng(const fs::path& path) { return ReadAll(path).starts_with("\x89PNG"); }

TEST_P(MirvaloRenderOut, WritesARegularFileAndRefusesAnythingElse) {
  const OutCase& c = GetParam();
  const fs::path target = dir / "target";
  if (!Make(target, c.kind)) GTEST_SKIP() << "cannot make one here";
  const std::vector<std::string> before = [&] {
    auto names = DirectoryListing();
    std::sort(names.begin(), names.end());
    return names;
  }();
  const fs::file_type typeBefore = fs::symlink_status(target).type();

  const Outcome o = Run({"--size", "80x60", "--out", target.string()});
  auto after = DirectoryListing();
  std::sort(after.begin(), after.end());
  if (c.kind == Kind::Nothing) {
    EXPECT_EQ(after, std::vector<std::string>{"target"}) << "no temporary file is left";
  } else {
    EXPECT_EQ(after, before) << "no temporary file is left";
  }
  EXPECT_EQ(fs::symlink_status(target).type(),
            c.kind == Kind::Nothing ? fs::file_type::regular : typeBefore)
      << "what the path names stays what it was";

  if (c.written) {
    EXPECT_EQ(o.exitCode, 0) << o.err;
    EXPECT_TRUE(IsPng(target));
    if (c.kind != Kind::Nothing) {
      EXPECT_EQ(fs::status(target).permissions(), fs::perms(c.mode))
          << "a file keeps its permissions, never a set-id bit";
    }
  } else {
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_NE(o.err.find(c.problem), std::string::npos) << o.err;
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
    if (c.kind == Kind::LinkToFifo) {
      EXPECT_TRUE(fs::is_fifo(dir / "other"));
    }
    if (c.kind == Kind::LinkToRegular || c.kind == Kind::HardLinked) {
      EXPECT_EQ(ReadAll(dir / "other"), "old");
    }
    if (c.kind == Kind::OtherOwner) {
      struct stat after;
      ASSERT_EQ(stat(target.c_str(), &after), 0);
      EXPECT_EQ(after.st_uid, 65534u);
      EXPECT_EQ(ReadAll(target), "old");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MirvaloRenderOut,
    ::testing::Values(OutCase{"NewPath", Kind::Nothing, true, ""},
                      OutCase{"RegularFile", Kind::Regular, true, ""},
                      OutCase{"SetUserIdFile", Kind::SetUserId, true, "", 0750},
                      OutCase{"HardLinkedFile", Kind::HardLinked, false, "other hard links"},
                      OutCase{"OtherUsersFile", Kind::OtherOwner, false, "belongs to another user"},
                      OutCase{"LinkToRegularFile", Kind::LinkToRegular, false, "it is a symbolic link"},
                      OutCase{"Fifo", Kind::Fifo, false, "it is a FIFO"},
                      OutCase{"Directory", Kind::Directory, false, "it is a directory"},
                      OutCase{"Device", Kind::Device, false, "it is a device"},
                      OutCase{"LinkToFifo", Kind::LinkToFifo, false, "it is a symbolic link"},
                      OutCase{"LinkToDevice", Kind::LinkToDevice, false, "it is a symbolic link"},
                      OutCase{"LinkToNothing", Kind::LinkToNothing, false, "it is a symbolic link"}),
    [](const auto& info) { return std::string(info.param.name); });

// Standard output that cannot be written makes the run fail, whatever was
// printed there, and a picture that goes with such a run is not put in place.
TEST_F(MirvaloRenderTest, AFailedWriteToStandardOutputIsAnError) {
  struct Case {
    std::vector<std::string> args;
    const char* unwritten;  // the picture that must not appear, if any
  };
  for (const Case& c : {Case{{"--help"}, nullptr}, Case{{"--ops", "--size", "80x60"}, nullptr},
                        Case{{"--ops", "--size", "80x60", "--out", "ops.png"}, "ops.png"},
                        Case{{"--size", "80x60"}, nullptr}}) {
    std::vector<std::string> args = c.args;
    const Outcome o = Run(args, "/dev/full");
    EXPECT_EQ(o.exitCode, 1) << args[0];
    EXPECT_NE(o.err.find(std::string("cannot write to standard output: ") + std::strerror(ENOSPC)),
              std::string::npos)
        << o.err;
    if (c.unwritten) {
      EXPECT_FALSE(fs::exists(dir / c.unwritten)) << args[0];
    }
  }
}

// Stopped at any moment, while drawing a large picture or while writing it,
// the program leaves no file behind.
TEST_F(MirvaloRenderTest, AStoppedRunLeavesNoFile) {
  for (const int afterMs : {50, 300, 800, 1500}) {
    for (const int signal : {SIGINT, SIGTERM}) {
      const pid_t pid = fork();
      if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(126);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execl(MIRVALO_RENDER_EXE, MIRVALO_RENDER_EXE, "--size", "6000x5000", "--out", "big.png",
              static_cast<char*>(nullptr));
        _exit(127);
      }
      usleep(afterMs * 1000);
      kill(pid, signal);
      int status = 0;
      waitpid(pid, &status, 0);
      const std::vector<std::string> left = DirectoryListing();
      if (WIFSIGNALED(status)) {
        EXPECT_EQ(WTERMSIG(status), signal);
        // A signal that comes after the picture was put in place (a slow
        // exit, under a sanitizer say) finds the whole picture there; never
        // a part of it, nor a temporary file.
        const auto wholePicture = [&] {
          cairo_surface_t* png = cairo_image_surface_create_from_png((dir / "big.png").c_str());
          const bool whole = cairo_surface_status(png) == CAIRO_STATUS_SUCCESS &&
                             cairo_image_surface_get_width(png) == 6000 && cairo_image_surface_get_height(png) == 5000;
          cairo_surface_destroy(png);
          return whole;
        };
        const bool whole = left == std::vector<std::string>{"big.png"} && wholePicture();
        EXPECT_TRUE(left.empty() || whole) << "stopped after " << afterMs << " ms: " << left[0];
      } else {
        // Done before the signal came: the picture alone.
        EXPECT_EQ(left, std::vector<std::string>{"big.png"});
      }
      fs::remove(dir / "big.png");
    }
  }
}

TColor PixelAt(cairo_surface_t* png, int x, int y) {
  const unsigned char* row =
      cairo_image_surface_get_data(png) + y * cairo_image_surface_get_stride(png);
  std::uint32_t p;
  std::memcpy(&p, row + 4 * x, sizeof p);
  return MakeColor((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

int CountIn(cairo_surface_t* png, TColor color, int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x) n += PixelAt(png, x, y) == color;
  return n;
}

// The picture holds the clock image alone: black ground, silver hands,
// green numerals, grey minute numbers; the hub green only under a hold.
TEST_F(MirvaloRenderTest, PngShowsTheClockImage) {
  struct Case {
    std::vector<std::string> extra;
    TColor hub;
  };
  for (const Case& c : {Case{{}, clSilver}, Case{{"--hold"}, clGreen}}) {
    std::vector<std::string> args{"--radius", "150", "--time", "10:08:30.250"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const Outcome o = Run(args);
    ASSERT_EQ(o.exitCode, 0) << o.err;
    EXPECT_EQ(o.out, "wrote clock.png\n");
    cairo_surface_t* png = cairo_image_surface_create_from_png((dir / "clock.png").c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png), 800);
    EXPECT_EQ(cairo_image_surface_get_height(png), 600);

    // No label, no date panel: the corners stay black.
    EXPECT_EQ(CountIn(png, clBlack, 0, 0, 150, 60), 150 * 60);
    EXPECT_EQ(CountIn(png, clBlack, 520, 560, 800, 600), 280 * 40);
    // The second hand runs straight down the middle column, fully covered.
    for (const int y : {330, 400, 430})
      EXPECT_EQ(PixelAt(png, 400, y), clSilver) << "second hand at y " << y;
    EXPECT_EQ(PixelAt(png, 401, 400), clBlack);
    // The hour hand towards 10, the minute hand towards 2.
    EXPECT_EQ(PixelAt(png, 350, 266), clSilver);
    EXPECT_EQ(PixelAt(png, 458, 253), clSilver);
    EXPECT_EQ(PixelAt(png, 410, 300), c.hub);
    // Numeral 3 in solid green, minute number 15 in grey.
    EXPECT_GT(CountIn(png, clGreen, 577, 282, 610, 320), 40);
    EXPECT_GT(CountIn(png, clGray, 542, 294, 562, 310), 5);
    cairo_surface_destroy(png);
  }
}

// Where a numeral's ink sits against its dial point: the centre of the
// green pixels in a box around the point, as (x, y) in pixels.
struct Offset {
  double x, y;
};

Offset NumeralInkOffset(cairo_surface_t* png, Point dialPoint, int reach) {
  const int w = cairo_image_surface_get_width(png), h = cairo_image_surface_get_height(png);
  int left = w, top = h, right = -1, bottom = -1;
  for (int y = std::max(0, dialPoint.y - reach); y < std::min(h, dialPoint.y + reach); ++y)
    for (int x = std::max(0, dialPoint.x - reach); x < std::min(w, dialPoint.x + reach); ++x) {
      const TColor c = PixelAt(png, x, y);
      if (GreenOf(c) > RedOf(c) + 48 && GreenOf(c) > BlueOf(c) + 48) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
  if (right < 0) return {1e9, 1e9};
  return {(left + right) / 2.0 - dialPoint.x, (top + bottom) / 2.0 - dialPoint.y};
}

// At any resolution the numerals keep their place on the dial: each sits
// where it sits at 96 DPI, scaled, and on average near its dial point. The
// window grows with the resolution, so that only the resolution differs.
TEST_F(MirvaloRenderTest, NumeralsStayOnTheirDialPointsAtAnyResolution) {
  std::vector<Offset> designOffsets;
  for (const int dpi : {96, 144, 192}) {
    const Size size{800 * dpi / 96, 600 * dpi / 96};
    const Outcome o = Run({"--size", std::to_string(size.width) + "x" + std::to_string(size.height),
                           "--dpi", std::to_string(dpi), "--time", "10:08:30"});
    ASSERT_EQ(o.exitCode, 0) << o.err;
    cairo_surface_t* png = cairo_image_surface_create_from_png((dir / "clock.png").c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);

    const double scale = dpi / 96.0;
    const int fontHeight = LayoutFor(size, dpi).windowFont.heightPx;
    const Point centre{size.width / 2, size.height / 2};
    const int radius = RadiusForHeight(size.height);
    double sumX = 0, sumY = 0;
    for (int i = 1; i <= 12; ++i) {
      const Point at = DialPoint(centre, radius, 30 * i, 1.3L);
      const Offset off = NumeralInkOffset(png, at, fontHeight * 6 / 5);
      sumX += off.x, sumY += off.y;
      if (dpi == 96) {
        designOffsets.push_back(off);
        continue;
      }
      const Offset design = designOffsets[static_cast<std::size_t>(i - 1)];
      EXPECT_NEAR(off.x / scale, design.x, 2.0) << "numeral " << i << " at " << dpi << " dpi";
      EXPECT_NEAR(off.y / scale, design.y, 2.0) << "numeral " << i << " at " << dpi << " dpi";
    }
    EXPECT_LT(std::abs(sumX / 12), fontHeight / 4.0) << dpi << " dpi";
    EXPECT_LT(std::abs(sumY / 12), fontHeight / 4.0) << dpi << " dpi";
    cairo_surface_destroy(png);
  }
}

}  // namespace
}  // namespace mirvalo
