#include <gtest/gtest.h>

#include "fake_saver_host.h"
#include "core/clock/form.h"

namespace mirvalo {
namespace {

// While the display sleeps a tick draws nothing and changes nothing; the
// first tick after it wakes paints over the face still on the surface and
// shows the time of that moment.
TEST(DisplaySleepTest, TicksDrawNothingWhileAsleepAndTheRightTimeOnWaking) {
  testing::FakeWindowHost host;
  testing::FakeEnvironment env;
  SaverShared shared;
  Tscrnsave window(host, env, shared);
  window.FormCreate();
  window.FormResize();
  window.casovacTimer();
  const TDateTime drawn = env.now;
  ASSERT_EQ(host.canvas.faces.back(), testing::HandsAt(drawn, host.imageSize));
  const std::string panel = host.panelText;

  env.asleep = true;
  const int lines = host.canvas.lines, aa = host.canvas.aaLines, texts = host.canvas.texts;
  const std::size_t faces = host.canvas.faces.size();
  for (int i = 0; i < 10; ++i) {
    env.Advance(400);
    window.casovacTimer();
  }
  EXPECT_EQ(host.canvas.lines, lines);
  EXPECT_EQ(host.canvas.aaLines, aa);
  EXPECT_EQ(host.canvas.texts, texts);
  EXPECT_EQ(host.canvas.faces.size(), faces);
  EXPECT_EQ(host.panelText, panel);

  env.asleep = false;
  env.now = 45274.75;  // 18:00: the display slept for hours
  window.casovacTimer();
  EXPECT_GT(host.canvas.aaLines, aa);
  // Two faces: the hands drawn before the sleep erased, then those of 18:00.
  ASSERT_EQ(host.canvas.faces.size(), faces + 2);
  EXPECT_EQ(host.canvas.faces[faces], testing::HandsAt(drawn, host.imageSize, true));
  EXPECT_EQ(host.canvas.faces[faces + 1], testing::HandsAt(45274.75, host.imageSize));
  EXPECT_EQ(shared.shownTime, 45274.75);
}

}  // namespace
}  // namespace mirvalo
