#include "startup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "dial.h"
#include "fake_saver_host.h"

namespace mirvalo {
namespace {

using testing::FakeEnvironment;
using testing::FakeWindowHost;

// Records the platform calls in order and keeps each window where start-up
// puts it; the message loop plays the display changes a test lines up.
class FakePlatform : public SaverPlatform {
 public:
  struct Window {
    FakeWindowHost host;
    std::unique_ptr<Tscrnsave> saver;
    int left = 0, top = 0;
    MonitorRect maximisedOn;
    int resizes = 0;
  };

  std::vector<DisplayMonitor> Monitors() override { return monitors; }
  void SetApplicationTitle(std::string_view t) override { log.push_back("title " + std::string(t)); }
  Tscrnsave& CreateSaverWindow(SaverShared& shared) override {
    auto& w = windows.emplace_back(std::make_unique<Window>());
    w->saver = std::make_unique<Tscrnsave>(w->host, env, shared);
    log.push_back("create");
    return *w->saver;
  }
  void ShowSaverWindow(Tscrnsave& s) override {
    log.push_back("show");
    Resize(s);
    s.FormShow();
  }
  void MoveSaverWindow(Tscrnsave& s, int left, int top) override {
    Window& w = Of(s);
    w.left = left;
    w.top = top;
    log.push_back("move " + std::to_string(left) + " " + std::to_string(top));
  }
  void MaximizeSaverWindow(Tscrnsave& s) override {
    // Onto the monitor that holds the window's top-left corner.
    Window& w = Of(s);
    for (const DisplayMonitor& d : monitors) {
      const MonitorRect& m = d.rect;
      if (w.left >= m.left && w.left < m.left + m.width && w.top >= m.top &&
          w.top < m.top + m.height) {
        w.maximisedOn = m;
        w.host.client = {m.width, m.height};
      }
    }
    Resize(s);
    log.push_back("maximise");
  }
  void PlaceSaverWindow(Tscrnsave& s, const MonitorRect& rect) override {
    Window& w = Of(s);
    const Size before = w.host.client;
    w.maximisedOn = rect;
    w.left = rect.left;
    w.top = rect.top;
    w.host.client = {rect.width, rect.height};
    if (!(w.host.client == before)) Resize(s);
    log.push_back("place");
  }
  void DestroySaverWindow(Tscrnsave& s) override {
    std::erase_if(windows, [&](const auto& w) { return w->saver.get() == &s; });
    log.push_back("destroy");
  }
  void RunMessageLoop(DisplayEvents& events) override {
    log.push_back("loop");
    for (const auto& list : displayChanges) {
      monitors = list;
      events.MonitorsChanged();
    }
  }

  void Resize(Tscrnsave& s) {
    ++Of(s).resizes;
    s.FormResize();
  }
  Window& Of(Tscrnsave& s) {
    for (auto& w : windows)
      if (w->saver.get() == &s) return *w;
    throw std::logic_error("unknown window");
  }

  std::vector<DisplayMonitor> monitors{{"A", {0, 0, 1920, 1080}}};
  std::vector<std::vector<DisplayMonitor>> displayChanges;
  std::vector<std::unique_ptr<Window>> windows;
  std::vector<std::string> log;
  FakeEnvironment env;
};

TEST(StartupTest, OtherArgumentsEndAtOnceWithoutWindows) {
  for (const char* line : {"mirvalo.scr", "mirvalo.scr /c", "mirvalo.scr /p 1234", "m -s"}) {
    FakePlatform platform;
    SaverShared shared;
    EXPECT_EQ(RunMirvalo(platform, shared, line), 0);
    EXPECT_TRUE(platform.log.empty()) << line;
  }
}

TEST(StartupTest, OneWindowIsCreatedShownPlacedAndMaximisedBeforeTheLoop) {
  FakePlatform platform;
  SaverShared shared;
  EXPECT_EQ(RunMirvalo(platform, shared, "mirvalo.scr /s 1234"), 0);
  EXPECT_EQ(platform.log, (std::vector<std::string>{"title Mirvalo Analogue", "create", "show",
                                                    "move 0 0", "maximise", "loop"}));
  const auto& w = *platform.windows[0];
  EXPECT_EQ(w.saver->radius(), 351);
  EXPECT_EQ(w.host.windowPointer, PointerShape::None);
  EXPECT_EQ(shared.scrnsave, w.saver.get());
}

using Layout = std::vector<DisplayMonitor>;

class MonitorLayoutTest : public ::testing::TestWithParam<Layout> {};

TEST_P(MonitorLayoutTest, EveryMonitorGetsItsOwnWindow) {
  FakePlatform platform;
  platform.monitors = GetParam();
  SaverShared shared;
  RunMirvalo(platform, shared, "x /S");
  ASSERT_EQ(platform.windows.size(), GetParam().size());
  for (std::size_t i = 0; i < GetParam().size(); ++i) {
    EXPECT_EQ(platform.windows[i]->maximisedOn, GetParam()[i].rect) << "monitor " << i;
  }
  EXPECT_EQ(shared.scrnsave, platform.windows.back()->saver.get());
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
  SaverShared shared;
  EXPECT_EQ(RunMirvalo(platform, shared, "x /S"), 0);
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

const DisplayMonitor kA{"A", {0, 0, 1024, 768}};
const DisplayMonitor kB{"B", {1024, 0, 800, 600}};

std::vector<std::vector<DisplayMonitor>> ModeFlips(int count) {
  std::vector<std::vector<DisplayMonitor>> flips;
  for (int i = 0; i < count; ++i)
    flips.push_back({kA, {"B", {1024, 0, i % 2 ? 800 : 640, i % 2 ? 600 : 480}}});
  return flips;
}

TEST_P(MonitorChangeTest, EveryMonitorKeepsExactlyOneWindow) {
  const ChangeCase& c = GetParam();
  FakePlatform platform;
  platform.monitors = c.atStart;
  platform.displayChanges = c.changes;
  SaverShared shared;
  RunMirvalo(platform, shared, "x /S");

  const std::vector<DisplayMonitor>& last = c.changes.back();
  ASSERT_EQ(platform.windows.size(), last.size());
  for (const DisplayMonitor& m : last) {
    int covering = 0;
    for (const auto& w : platform.windows) {
      if (!(w->maximisedOn == m.rect)) continue;
      ++covering;
      EXPECT_EQ(w->host.imageSize, (Size{m.rect.width, m.rect.height})) << m.id;
      EXPECT_EQ(w->saver->radius(), RadiusForHeight(m.rect.height)) << m.id;
      EXPECT_EQ(w->host.windowPointer, PointerShape::None) << m.id << ": not shown";
    }
    EXPECT_EQ(covering, 1) << m.id;
  }
  EXPECT_EQ(std::count(platform.log.begin(), platform.log.end(), "create"),
            static_cast<long>(c.atStart.size()) + c.created);
  EXPECT_EQ(std::count(platform.log.begin(), platform.log.end(), "destroy"), c.destroyed);
  EXPECT_EQ(platform.env.terminations, 0) << "only the user ends the saver";
  if (platform.windows.empty()) {
    EXPECT_EQ(shared.scrnsave, nullptr);
  } else {
    EXPECT_EQ(shared.scrnsave, platform.windows.back()->saver.get()) << "never a destroyed window";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, MonitorChangeTest,
    ::testing::Values(
        ChangeCase{"a monitor switched on", {kA}, {{kA, kB}}, 1, 0},
        ChangeCase{"a monitor switched off", {kA, kB}, {{kA}}, 0, 1},
        ChangeCase{"the first monitor switched off", {kA, kB}, {{kB}}, 0, 1},
        ChangeCase{"off and straight back on", {kA, kB}, {{kA}, {kA, kB}}, 1, 1},
        ChangeCase{"a new mode", {kA, kB}, {{kA, {"B", {1024, 0, 640, 480}}}}, 0, 0},
        ChangeCase{"the first grows, the second moves",
                   {kA, kB},
                   {{{"A", {0, 0, 1280, 1024}}, {"B", {1280, 0, 800, 600}}}},
                   0,
                   0},
        ChangeCase{"moved left of the primary", {kA, kB}, {{kA, {"B", {-800, 0, 800, 600}}}}, 0, 0},
        ChangeCase{"the same monitors listed in another order", {kA, kB}, {{kB, kA}}, 0, 0},
        ChangeCase{"one replaced by another at the same place",
                   {kA, kB},
                   {{kA, {"C", kB.rect}}},
                   1,
                   1},
        ChangeCase{"every monitor gone, then one back", {kA, kB}, {{}, {kB}}, 1, 2},
        ChangeCase{"forty rapid mode flips", {kA, kB}, ModeFlips(40), 0, 0}));

TEST(MonitorChangeTest, AWindowForANewMonitorIsMadeAsAtStartUp) {
  FakePlatform platform;
  platform.displayChanges = {{platform.monitors[0], {"B", {1920, 0, 1280, 1024}}}};
  SaverShared shared;
  RunMirvalo(platform, shared, "x /S");
  const std::vector<std::string> afterLoop(
      std::find(platform.log.begin(), platform.log.end(), "loop") + 1, platform.log.end());
  EXPECT_EQ(afterLoop, (std::vector<std::string>{"place", "create", "show", "move 1920 0",
                                                 "maximise"}));
}

TEST(MonitorChangeTest, AnUnchangedListTouchesNoWindow) {
  FakePlatform platform;
  platform.displayChanges = {platform.monitors, platform.monitors};
  SaverShared shared;
  RunMirvalo(platform, shared, "x /S");
  EXPECT_EQ(platform.log.back(), "loop");
}

TEST(MonitorChangeTest, AnUnchangedWindowIsNotResized) {
  FakePlatform platform;
  platform.monitors = {kA, kB};
  platform.displayChanges = {{kA, {"B", {1024, 0, 640, 480}}}};
  SaverShared shared;
  RunMirvalo(platform, shared, "x /S");
  // Shown, maximised; then only the window whose monitor changed.
  EXPECT_EQ(platform.windows[0]->resizes, 2);
  EXPECT_EQ(platform.windows[1]->resizes, 3);
}

}  // namespace
}  // namespace mirvalo
