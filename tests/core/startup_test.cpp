#include "startup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fake_saver_host.h"

namespace mirvalo {
namespace {

using testing::FakeEnvironment;
using testing::FakeWindowHost;

// Records the platform calls in order and keeps each window where start-up puts it.
class FakePlatform : public SaverPlatform {
 public:
  struct Window {
    FakeWindowHost host;
    std::unique_ptr<Tscrnsave> saver;
    int left = 0, top = 0;
    MonitorRect maximisedOn;
  };

  std::vector<MonitorRect> Monitors() override { return monitors; }
  void SetApplicationTitle(std::string_view t) override { log.push_back("title " + std::string(t)); }
  Tscrnsave& CreateSaverWindow(SaverShared& shared) override {
    auto& w = windows.emplace_back(std::make_unique<Window>());
    w->saver = std::make_unique<Tscrnsave>(w->host, env, shared);
    log.push_back("create");
    return *w->saver;
  }
  void ShowSaverWindow(Tscrnsave& s) override {
    log.push_back("show");
    s.FormResize();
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
    for (const MonitorRect& m : monitors) {
      if (w.left >= m.left && w.left < m.left + m.width && w.top >= m.top &&
          w.top < m.top + m.height) {
        w.maximisedOn = m;
        w.host.client = {m.width, m.height};
      }
    }
    s.FormResize();
    log.push_back("maximise");
  }
  void RunMessageLoop() override { log.push_back("loop"); }

  Window& Of(Tscrnsave& s) {
    for (auto& w : windows)
      if (w->saver.get() == &s) return *w;
    throw std::logic_error("unknown window");
  }

  std::vector<MonitorRect> monitors{{0, 0, 1920, 1080}};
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

using Layout = std::vector<MonitorRect>;

class MonitorLayoutTest : public ::testing::TestWithParam<Layout> {};

TEST_P(MonitorLayoutTest, EveryMonitorGetsItsOwnWindow) {
  FakePlatform platform;
  platform.monitors = GetParam();
  SaverShared shared;
  RunMirvalo(platform, shared, "x /S");
  ASSERT_EQ(platform.windows.size(), GetParam().size());
  for (std::size_t i = 0; i < GetParam().size(); ++i) {
    EXPECT_EQ(platform.windows[i]->maximisedOn, GetParam()[i]) << "monitor " << i;
  }
  EXPECT_EQ(shared.scrnsave, platform.windows.back()->saver.get());
}

INSTANTIATE_TEST_SUITE_P(Layouts, MonitorLayoutTest,
                         ::testing::Values(Layout{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}},
                                           Layout{{0, 0, 1920, 1080}, {-1280, 0, 1280, 1024}},
                                           // Stacked: the lower one must not be left uncovered.
                                           Layout{{0, 0, 1920, 1080}, {0, 1080, 1920, 1080}},
                                           Layout{{0, 0, 1920, 1080}, {0, -768, 1024, 768}}));

TEST(StartupTest, NoMonitorsMeansNoWindowAndNoLoop) {
  FakePlatform platform;
  platform.monitors.clear();
  SaverShared shared;
  EXPECT_EQ(RunMirvalo(platform, shared, "x /S"), 0);
  EXPECT_EQ(platform.log, (std::vector<std::string>{"title Mirvalo Analogue"}));
}

}  // namespace
}  // namespace mirvalo
