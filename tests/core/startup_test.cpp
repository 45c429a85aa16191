#include "core/window/startup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/clock/dial.h"
#include "core/window/environment_shell.h"
#include "fake_saver_host.h"

namespace mirvalo {
namespace {

using testing::FakeEnvironment;
using testing::FakeShell;

// Records the shell calls in order and keeps each window where start-up
// puts it; the message loop plays the display changes a test lines up and
// notes how the windows stand at its end (they are dropped after it).
class FakePlatform : public EnvironmentShell {
 public:
  struct Window : FakeShell {
    FakePlatform* platform = nullptr;
    WindowModel* model = nullptr;
    int left = 0, top = 0;
    MonitorRect maximisedOn;
    std::string monitor;  // the one it was told it is for
    int resizes = 0;

    void Show() override { platform->log.push_back("show"); }
    void MoveTo(int l, int t) override {
      left = l;
      top = t;
      platform->log.push_back("move " + std::to_string(l) + " " + std::to_string(t));
    }
    void Maximize() override {
      // Onto the monitor that holds the window's top-left corner.
      for (const DisplayMonitor& d : platform->monitors) {
        const MonitorRect& m = d.rect;
        if (left >= m.left && left < m.left + m.width && top >= m.top && top < m.top + m.height) {
          maximisedOn = m;
          client = {m.width, m.height};
        }
      }
      platform->log.push_back("maximise");
    }
    void Place(const MonitorRect& rect) override {
      maximisedOn = rect;
      left = rect.left;
      top = rect.top;
      client = {rect.width, rect.height};
      platform->log.push_back("place");
    }
    void ForMonitor(const DisplayMonitor& m) override { monitor = m.id; }
    void SetPictureSize(Size s) override {
      ++resizes;
      FakeShell::SetPictureSize(s);
    }
  };
  // A window as it stood at the end of the loop.
  struct Seen {
    MonitorRect maximisedOn;
    std::string monitor;
    Size imageSize;
    int radius;  // of the clock drawn at a tick then, -1 for none
    PointerShape pointer;
    int resizes;
  };

  FakePlatform() : EnvironmentShell(env) {}

  std::vector<DisplayMonitor> Monitors() override { return monitors; }
  void SetApplicationTitle(std::string_view t) override { log.push_back("title " + std::string(t)); }
  ShellWindow& NewWindow(WindowModel& model) override {
    auto& w = windows.emplace_back(std::make_unique<Window>());
    w->platform = this;
    w->model = &model;
    log.push_back("create");
    return *w;
  }
  void DropWindow(ShellWindow& window) override {
    std::erase_if(windows, [&](const auto& w) { return w.get() == &window; });
    if (!ended) log.push_back("destroy");
  }
  void RunMessageLoop(MonitorWindows& events) override {
    log.push_back("loop");
    for (const auto& list : displayChanges) {
      monitors = list;
      events.MonitorsChanged();
    }
    for (const auto& w : windows) {
      // A tick draws the clock: at 12:00:00 its minute hand points
      // straight up, as long as the dial's radius.
      w->model->RunDue(w->model->NextTick());
      const testing::DrawnLine* minuteHand = w->canvas.faces.empty() ? nullptr : &w->canvas.faces.back().minute;
      seen.push_back({w->maximisedOn, w->monitor, w->imageSize,
                      minuteHand ? static_cast<int>(minuteHand->y0 - minuteHand->y1) : -1, w->Pointer(),
                      w->resizes});
    }
    if (const WindowModel* keys = events.KeyWindow())
      for (const auto& w : windows)
        if (w->model == keys) keyWindowOn = w->maximisedOn;
    ended = true;
  }
  void ReportError(std::string_view message) noexcept override { errors.emplace_back(message); }

  std::vector<DisplayMonitor> monitors{{"A", {0, 0, 1920, 1080}}};
  std::vector<std::vector<DisplayMonitor>> displayChanges;
  std::vector<std::unique_ptr<Window>> windows;
  std::vector<Seen> seen;
  std::optional<MonitorRect> keyWindowOn;  // where the window that takes stray keys stood
  bool ended = false;
  std::vector<std::string> log;
  std::vector<std::string> errors;
  FakeEnvironment env;
  SaverShared shared;
};

TEST(StartupTest, OtherArgumentsEndAtOnceWithoutWindows) {
  for (const char* line : {"mirvalo.scr", "mirvalo.scr /c", "mirvalo.scr /p 1234", "m -s"}) {
    FakePlatform platform;
    EXPECT_EQ(RunMirvalo(platform, platform.shared, line), 0);
    EXPECT_TRUE(platform.log.empty()) << line;
  }
}

TEST(StartupTest, OneWindowIsCreatedShownPlacedAndMaximisedBeforeTheLoop) {
  FakePlatform platform;
  EXPECT_EQ(RunMirvalo(platform, platform.shared, "mirvalo.scr /s 1234"), 0);
  EXPECT_EQ(platform.log, (std::vector<std::string>{"title Mirvalo Analogue", "create", "show",
                                                    "move 0 0", "maximise", "loop"}));
  const auto& w = platform.seen.at(0);
  EXPECT_EQ(w.radius, 351);
  EXPECT_EQ(w.pointer, PointerShape::None);
}

using Layout = std::vector<DisplayMonitor>;

class MonitorLayoutTest : public ::testing::TestWithParam<Layout> {};

TEST_P(MonitorLayoutTest, EveryMonitorGetsItsOwnWindow) {
  FakePlatform platform;
  platform.monitors = GetParam();
  RunMirvalo(platform, platform.shared, "x /S");
  ASSERT_EQ(platform.seen.size(), GetParam().size());
  for (std::size_t i = 0; i < GetParam().size(); ++i) {
    EXPECT_EQ(platform.seen[i].maximisedOn, GetParam()[i].rect) << "monitor " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, MonitorLayoutTest,
                         ::testing::Values(
                             Layout{{"A", {0, 0, 1920, 1080}}, {"B", {1920, 0, 1280, 1024}}},
                             Layout{{"A", {0, 0, 1920, 1080}}, {"B", {-1280, 0, 1280, 1024}}},
                             // Stacked: the lower one must not be left uncovered.
                             Layout{{"A", {0, 0, 1920, 1080}}, {"B", {0, 1080, 1920, 1080}}},
                             Layout{{"A", {0, 0, 1920, 1080}}, {"B", {0, -768, 1024, 768}}}));

TEST(StartupTest, NoMonitorsMeansNoWindowAndNoLoop) {
  FakePlatform platform;
  platform.monitors.clear();
  EXPECT_EQ(RunMirvalo(platform, platform.shared, "x /S"), 0);
  EXPECT_EQ(platform.log, (std::vector<std::string>{"title Mirvalo Analogue"}));
}


// Display changes while the saver runs: after each one, every monitor has
// exactly one window on its whole rectangle, with the clock laid out for
// its size; windows whose monitor stays are kept, not made anew.
struct ChangeCase {
  const char* what;
  std::vector<DisplayMonitor> atStart;
  std::vector<std::vector<DisplayMonitor>> changes;
  int created;    // windows made after start-up
  int destroyed;
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.what; }

class MonitorChangeTest : public ::testing::TestWithParam<ChangeCase> {};

const DisplayMonitor kMonitorA{"A", {0, 0, 1024, 768}};
const DisplayMonitor kMonitorB{"B", {1024, 0, 800, 600}};

std::vector<std::vector<DisplayMonitor>> ModeFlips(int count) {
  std::vector<std::vector<DisplayMonitor>> flips;
  for (int i = 0; i < count; ++i)
    flips.push_back({kMonitorA, {"B", {1024, 0, i % 2 ? 800 : 640, i % 2 ? 600 : 480}}});
  return flips;
}

TEST_P(MonitorChangeTest, EveryMonitorKeepsExactlyOneWindow) {
  const ChangeCase& c = GetParam();
  FakePlatform platform;
  platform.monitors = c.atStart;
  platform.displayChanges = c.changes;
  RunMirvalo(platform, platform.shared, "x /S");

  const std::vector<DisplayMonitor>& last = c.changes.back();
  ASSERT_EQ(platform.seen.size(), last.size());
  for (const DisplayMonitor& m : last) {
    int covering = 0;
    for (const auto& w : platform.seen) {
      if (!(w.maximisedOn == m.rect)) continue;
      ++covering;
      EXPECT_EQ(w.imageSize, (Size{m.rect.width, m.rect.height})) << m.id;
      EXPECT_EQ(w.radius, RadiusForHeight(m.rect.height)) << m.id;
      EXPECT_EQ(w.pointer, PointerShape::None) << m.id << ": not shown";
    }
    EXPECT_EQ(covering, 1) << m.id;
  }
  EXPECT_EQ(std::count(platform.log.begin(), platform.log.end(), "create"),
            static_cast<long>(c.atStart.size()) + c.created);
  EXPECT_EQ(std::count(platform.log.begin(), platform.log.end(), "destroy"), c.destroyed);
  EXPECT_EQ(platform.env.terminations, 0) << "only the user ends the saver";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, MonitorChangeTest,
    ::testing::Values(
        ChangeCase{"a monitor switched on", {kMonitorA}, {{kMonitorA, kMonitorB}}, 1, 0},
        ChangeCase{"a monitor switched off", {kMonitorA, kMonitorB}, {{kMonitorA}}, 0, 1},
        ChangeCase{"the first monitor switched off", {kMonitorA, kMonitorB}, {{kMonitorB}}, 0, 1},
        ChangeCase{"off and straight back on", {kMonitorA, kMonitorB}, {{kMonitorA}, {kMonitorA, kMonitorB}}, 1, 1},
        ChangeCase{"a new mode", {kMonitorA, kMonitorB}, {{kMonitorA, {"B", {1024, 0, 640, 480}}}}, 0, 0},
        ChangeCase{"the first grows, the second moves",
                   {kMonitorA, kMonitorB},
                   {{{"A", {0, 0, 1280, 1024}}, {"B", {1280, 0, 800, 600}}}},
                   0,
                   0},
        ChangeCase{"moved left of the primary", {kMonitorA, kMonitorB}, {{kMonitorA, {"B", {-800, 0, 800, 600}}}}, 0, 0},
        ChangeCase{"the same monitors listed in another order", {kMonitorA, kMonitorB}, {{kMonitorB, kMonitorA}}, 0, 0},
        ChangeCase{"one replaced by another at the same place",
                   {kMonitorA, kMonitorB},
                   {{kMonitorA, {"C", kMonitorB.rect}}},
                   1,
                   1},
        ChangeCase{"every monitor gone, then one back", {kMonitorA, kMonitorB}, {{}, {kMonitorB}}, 1, 2},
        ChangeCase{"forty rapid mode flips", {kMonitorA, kMonitorB}, ModeFlips(40), 0, 0}));

// Monitors that share pixels (a mirror, an output inside another) are
// told apart by name only: each window learns which one it is for, at
// start-up and after every change, so a shell can put it there.
TEST(MonitorChangeTest, EachWindowIsToldItsOwnMonitorWhereRectanglesMeet) {
  const DisplayMonitor mirror{"M", kMonitorA.rect};
  const DisplayMonitor inside{"I", {100, 100, 640, 480}};
  FakePlatform platform;
  platform.monitors = {kMonitorA, mirror};
  platform.displayChanges = {{kMonitorA, mirror, inside}, {mirror, inside}};
  RunMirvalo(platform, platform.shared, "x /S");
  std::vector<std::string> told;
  for (const auto& w : platform.seen) told.push_back(w.monitor);
  std::sort(told.begin(), told.end());
  EXPECT_EQ(told, (std::vector<std::string>{"I", "M"}));
}

TEST(MonitorChangeTest, AWindowForANewMonitorIsMadeAsAtStartUp) {
  FakePlatform platform;
  platform.displayChanges = {{platform.monitors[0], {"B", {1920, 0, 1280, 1024}}}};
  RunMirvalo(platform, platform.shared, "x /S");
  const std::vector<std::string> afterLoop(
      std::find(platform.log.begin(), platform.log.end(), "loop") + 1, platform.log.end());
  EXPECT_EQ(afterLoop, (std::vector<std::string>{"place", "create", "show", "move 1920 0",
                                                 "maximise"}));
}

TEST(MonitorChangeTest, AnUnchangedListTouchesNoWindow) {
  FakePlatform platform;
  platform.displayChanges = {platform.monitors, platform.monitors};
  RunMirvalo(platform, platform.shared, "x /S");
  EXPECT_EQ(platform.log.back(), "loop");
}

TEST(MonitorChangeTest, AnUnchangedWindowIsNotResized) {
  FakePlatform platform;
  platform.monitors = {kMonitorA, kMonitorB};
  platform.displayChanges = {{kMonitorA, {"B", {1024, 0, 640, 480}}}};
  RunMirvalo(platform, platform.shared, "x /S");
  // Shown, maximised; then only the window whose monitor changed.
  EXPECT_EQ(platform.seen.at(0).resizes, 2);
  EXPECT_EQ(platform.seen.at(1).resizes, 3);
}

// Keys typed with no window focused go to the main window, the first made
// of those still open, wherever the monitor list now puts it.
TEST(MonitorChangeTest, StrayKeysGoToTheFirstWindowMadeThatStillStands) {
  const DisplayMonitor a{"A", {0, 0, 1024, 768}}, b{"B", {1024, 0, 800, 600}},
      c{"C", {1824, 0, 640, 480}};
  struct Case {
    const char* what;
    std::vector<std::vector<DisplayMonitor>> changes;
    MonitorRect expected;
  };
  for (const Case& k : {Case{"as made", {}, a.rect}, Case{"listed in another order", {{b, a}}, a.rect},
                        Case{"the first one's monitor gone", {{b}}, b.rect},
                        Case{"a monitor back after it went", {{b}, {a, b}}, b.rect},
                        Case{"a monitor added in front", {{c, a, b}}, a.rect}}) {
    FakePlatform platform;
    platform.monitors = {a, b};
    platform.displayChanges = k.changes;
    RunMirvalo(platform, platform.shared, "x /S");
    EXPECT_EQ(platform.keyWindowOn, k.expected) << k.what;
  }
}

}  // namespace
}  // namespace mirvalo
