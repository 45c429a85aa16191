/*
 * Drives Tscrnsave through its event handlers against a fake host and environment and checks what
 * it draws, which pointer it shows and when it ends the program. A tick redraws the clock;
 * env.counter gives the milliseconds that deadlines are measured in and env.now the wall clock,
 * and the tests move the two independently. SaverShared carries the shown time, the hold deadline
 * and the last pointer position between windows built on the same instance, while the panel's
 * digital mode stays with its own window.
 */
#include "core/clock/form.h"

#include <gtest/gtest.h>

#include "fake_saver_host.h"
#include "core/clock/layout.h"
#include "core/clock/time_format.h"

namespace mirvalo {
namespace {

using testing::FakeCanvas;
using testing::FakeEnvironment;
using testing::FakeWindowHost;

// TDateTime counts days, and a day has 1440 minutes.
constexpr TDateTime kMinute = 1.0 / 1440.0;

// One window of a saver, created, shown and sized as start-up leaves it.
class SaverWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.FormCreate();
    window.FormResize();
    window.FormShow();
  }

  // Moves the counter alone; a test that wants the wall clock to go on changes env.now itself.
  void TickAt(Tick counter) {
    env.counter = counter;
    window.casovacTimer();
  }

  // The hub is the last thing drawn: its pen colour tells whether it was highlighted.
  TColor LastHubColor() const { return host.canvas.ellipsePenColors.back(); }
  // The hands drawn last, and those a face for `time` has.
  const testing::Hands& ShownHands() const { return host.canvas.faces.back(); }
  testing::Hands HandsAt(TDateTime time) const { return testing::HandsAt(time, host.imageSize); }

  // These three come before window because members are constructed in declaration order and
  // destroyed in reverse: window is built on them and keeps using them.
  FakeWindowHost host;
  FakeEnvironment env;
  SaverShared shared;
  Tscrnsave window{host, env, shared};
};

TEST_F(SaverWindowTest, CreationSizesTheSurfaceClearsItAndHidesThePointer) {
  EXPECT_EQ(host.imageSize, (Size{744, 560}));
  EXPECT_EQ(host.canvas.ReadPixel(0, 0), clBlack);
  EXPECT_EQ(host.canvas.ReadPixel(743, 559), clBlack);
  EXPECT_EQ(host.canvas.brushColor, clBlack);
  EXPECT_EQ(window.radius(), 182);
  EXPECT_EQ(host.broughtToFront, 1);
  EXPECT_EQ(host.windowPointer, PointerShape::None);
  EXPECT_EQ(host.panelText, "datepan");
}

TEST_F(SaverWindowTest, ResizeFollowsTheClientAreaAndClearsTheClock) {
  // Draws a clock first, so that the resize has something to clear.
  TickAt(2'000'000);
  host.client = {1920, 1080};
  window.FormResize();
  EXPECT_EQ(host.imageSize, (Size{1920, 1080}));
  EXPECT_EQ(window.radius(), 351);
  // This corner lies outside the former 744 by 560 surface, so it shows that the added area is
  // black too.
  EXPECT_EQ(host.canvas.ReadPixel(1919, 1079), clBlack);
}

TEST_F(SaverWindowTest, FirstTickShowsWallClockTimeAndDate) {
  TickAt(5'000);
  EXPECT_EQ(shared.shownTime, env.now);
  EXPECT_EQ(ShownHands(), HandsAt(env.now));
  EXPECT_EQ(host.panelText, "Thursday  14. December 2023  [50]");
  EXPECT_EQ(LastHubColor(), clSilver);
  // Erase pass then draw pass: two hubs, the erase one in black.
  ASSERT_EQ(host.canvas.ellipsePenColors.size(), 2u);
  EXPECT_EQ(host.canvas.ellipsePenColors[0], clBlack);
}

struct EndingCase {
  const char* name;
  // A plain function pointer: the lambdas below can capture nothing and get the window as their
  // argument.
  void (*act)(Tscrnsave&);
  bool ends;
};

// TestWithParam would bring in a second ::testing::Test base, so the parameter is added to the
// existing fixture through WithParamInterface.
class SaverEndingTest : public SaverWindowTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(SaverEndingTest, EndsOnlyOnLeftClickOrEsc) {
  GetParam().act(window);
  EXPECT_EQ(env.terminations, GetParam().ends ? 1 : 0);
  EXPECT_TRUE(host.opened.empty());
}

// The last argument turns each case's name into the test's name, where GoogleTest accepts only
// letters, digits and underscores; hence names without spaces.
INSTANTIATE_TEST_SUITE_P(
    Inputs, SaverEndingTest,
    ::testing::Values(
        EndingCase{"ClickOnWindow", [](Tscrnsave& w) { w.FormClick(); }, true},
        EndingCase{"ClickOnClock", [](Tscrnsave& w) { w.imaHodinyClick(); }, true},
        EndingCase{"Esc", [](Tscrnsave& w) { w.FormKeyPress(27); }, true},
        EndingCase{"OtherKey", [](Tscrnsave& w) { w.FormKeyPress('q'); }, false},
        EndingCase{"Enter", [](Tscrnsave& w) { w.FormKeyPress(13); }, false},
        EndingCase{"PressOnClock", [](Tscrnsave& w) { w.imaHodinyMouseDown(); }, false},
        EndingCase{"Wheel", [](Tscrnsave& w) { w.FormMouseWheelDown(); }, false},
        EndingCase{"MouseMove", [](Tscrnsave& w) { w.imaHodinyMouseMove(5, 5); }, false},
        EndingCase{"ClickOnPanel", [](Tscrnsave& w) { w.datepanClick(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaverWindowTest, LinkOpensTheSponsorAndEnds) {
  window.tirvolabClick();
  ASSERT_EQ(host.opened.size(), 1u);
  EXPECT_EQ(host.opened[0], layout::kSponsorAddress);
  EXPECT_EQ(env.terminations, 1);
}

TEST_F(SaverWindowTest, WheelShiftsAndHoldsTheTimeInEveryWindow) {
  TickAt(1'000'000);
  const TDateTime wall = shared.shownTime;

  env.counter = 1'000'100;
  window.FormMouseWheelDown();
  // A notch sets the deadline 120'000 ms ahead: 1'000'100 + 120'000 = 1'120'100.
  EXPECT_EQ(shared.holdUntil, 1'120'100);
  EXPECT_EQ(ShownHands(), HandsAt(wall + 5 * kMinute));
  EXPECT_EQ(LastHubColor(), clGreen);

  window.FormMouseWheelUp();
  // Down added five minutes and up takes one off, leaving four. Sums of day fractions can differ
  // in the last bits, so the comparison allows a tolerance.
  EXPECT_NEAR(shared.shownTime, wall + 4 * kMinute, 1e-9);

  // The wall clock goes on, the shown time does not, up to and at the deadline.
  env.now += 10 * kMinute;
  // The two limits differ by one millisecond: the time is held while the counter is at or below
  // holdUntil, the hub is green only while it is below.
  TickAt(1'120'100);
  EXPECT_NEAR(shared.shownTime, wall + 4 * kMinute, 1e-9);
  EXPECT_EQ(LastHubColor(), clSilver) << "the hub is highlighted only below the deadline";
  TickAt(1'120'101);
  EXPECT_EQ(shared.shownTime, env.now);
}

TEST_F(SaverWindowTest, ThreeNotchesRedrawEachTime) {
  TickAt(1'000'000);
  const TDateTime wall = shared.shownTime;
  const auto hubsBefore = host.canvas.ellipsePenColors.size();
  for (int i = 0; i < 3; ++i) window.FormMouseWheelDown();
  // A notch redraws with an erase pass and a draw pass, each ending in a hub: 3 * 2 = 6.
  EXPECT_EQ(host.canvas.ellipsePenColors.size(), hubsBefore + 6);
  EXPECT_EQ(ShownHands(), HandsAt(wall + 15 * kMinute));
}

TEST_F(SaverWindowTest, PressOnClockReturnsToTheWallClockAtOnce) {
  TickAt(1'000'000);
  window.FormMouseWheelDown();
  env.now += kMinute;
  window.imaHodinyMouseDown();
  // The deadline goes 100 ms into the past because one equal to the counter would still hold the
  // time.
  EXPECT_EQ(shared.holdUntil, 1'000'000 - 100);
  EXPECT_EQ(ShownHands(), HandsAt(env.now));
  EXPECT_EQ(LastHubColor(), clSilver);
}

TEST_F(SaverWindowTest, PanelClickShowsDigitalTimeAndHoldsForTenSeconds) {
  TickAt(1'000'000);
  window.FormMouseWheelDown();  // a two-minute hold, shortened by the click
  const TDateTime held = shared.shownTime;
  env.counter = 1'000'500;
  window.datepanClick();
  // The click replaces the deadline instead of extending it: 1'000'500 + 10'000 = 1'010'500, well
  // before the wheel's 1'120'000.
  EXPECT_EQ(shared.holdUntil, 1'010'500);

  // The panel shows the held time in digits up to the deadline.
  env.now += kMinute;
  TickAt(1'010'499);
  EXPECT_EQ(host.panelText, FormatDigitalTime(held, env.names));
  TickAt(1'010'500);  // at the deadline: still held, but the date is back
  EXPECT_EQ(shared.shownTime, held);
  EXPECT_EQ(host.panelText, FormatDateWithWeek(env.now, env.names));
  TickAt(1'010'501);
  EXPECT_EQ(shared.shownTime, env.now);
}

TEST_F(SaverWindowTest, DateStaysOnTheWallClockWhenTheShownTimeCrossesMidnight) {
  env.now = 45274.0 + 1435 * kMinute;  // 23:55
  TickAt(1'000'000);
  // Two notches add ten minutes, so 23:55 becomes 00:05 of the next day, while the panel keeps the
  // date of env.now.
  window.FormMouseWheelDown();
  window.FormMouseWheelDown();
  EXPECT_EQ(DecodeTime(shared.shownTime), (TimeOfDay{0, 5, 0, 0}));
  EXPECT_EQ(host.panelText, "Thursday  14. December 2023  [50]");
}

TEST_F(SaverWindowTest, PointerShowsWhileMovingAndHidesAfterItStops) {
  window.imaHodinyMouseMove(0, 0);  // the last position starts at (0, 0)
  EXPECT_NE(host.imagePointer, PointerShape::Cross);

  env.counter = 1'000'000;
  window.imaHodinyMouseMove(10, 20);
  EXPECT_EQ(host.imagePointer, PointerShape::Cross);
  // Exactly 100 ms after the move the pointer still shows; it goes at 101.
  TickAt(1'000'100);
  EXPECT_EQ(host.imagePointer, PointerShape::Cross);

  // If the repeat counted as a move, the pointer would stay until 1'000'190 and the tick at
  // 1'000'101 would still find the cross.
  env.counter = 1'000'090;
  window.imaHodinyMouseMove(10, 20);  // a repeat of the last position puts nothing off
  TickAt(1'000'101);
  EXPECT_EQ(host.imagePointer, PointerShape::None);
}

TEST_F(SaverWindowTest, LastPointerPositionIsSharedByAllWindows) {
  FakeWindowHost otherHost;
  Tscrnsave other{otherHost, env, shared};
  window.imaHodinyMouseMove(300, 200);
  // The first window has already stored (300, 200) in shared, so for this one the pointer has not
  // moved.
  other.imaHodinyMouseMove(300, 200);
  EXPECT_NE(otherHost.imagePointer, PointerShape::Cross);
}

// Counter values where a 32-bit counter wraps or turns negative as a signed
// number: the deadlines must behave there as anywhere else.
TEST_F(SaverWindowTest, DeadlinesHoldAcrossThe32BitBoundaries) {
  // The cast comes before the shift so that the value is formed in Tick; shifting a 32-bit int by
  // 32 is undefined.
  constexpr Tick k2to32 = Tick{1} << 32;
  constexpr Tick k2to31 = Tick{1} << 31;

  // A notch just before 2^32 still holds the clock after it.
  TickAt(k2to32 - 1000);
  // The deadline becomes 2^32 - 1000 + 120'000 = 2^32 + 119'000, across the boundary from the
  // counter.
  window.FormMouseWheelDown();
  const TDateTime held = shared.shownTime;
  env.now += kMinute;
  TickAt(k2to32 + 1000);
  EXPECT_EQ(shared.shownTime, held);
  EXPECT_EQ(LastHubColor(), clGreen);

  // A press just after 2^32 ends the hold instead of making one for 49 days.
  env.counter = k2to32 + 50;
  // The deadline becomes 2^32 + 50 - 100 = 2^32 - 50. In unsigned 32 bits, 50 - 100 would wrap to
  // 4'294'967'246, far ahead of the counter.
  window.imaHodinyMouseDown();
  EXPECT_EQ(shared.shownTime, env.now);
  env.now += kMinute;
  TickAt(k2to32 + 450);
  EXPECT_EQ(shared.shownTime, env.now);

  // Past 2^31 the pointer still stays for 100 ms after a move.
  env.counter = k2to31 - 10;
  // The pointer's limit is 2^31 - 10 + 100 = 2^31 + 90, so +40 lies within it and +91 just past
  // it. The counter has stepped back below the hold deadline, so from here on only the pointer is
  // checked.
  window.imaHodinyMouseMove(1, 1);
  TickAt(k2to31 + 40);
  EXPECT_EQ(host.imagePointer, PointerShape::Cross);
  TickAt(k2to31 + 91);
  EXPECT_EQ(host.imagePointer, PointerShape::None);
}

TEST_F(SaverWindowTest, EachNotchSetsTheHoldDeadlineAnew) {
  TickAt(1'000'000);
  window.FormMouseWheelDown();
  env.counter = 1'050'000;
  window.FormMouseWheelUp();
  // Counted from the second notch: 1'050'000 + 120'000. The first one's deadline was 1'120'000.
  EXPECT_EQ(shared.holdUntil, 1'170'000);
  const TDateTime held = shared.shownTime;
  env.now += 10 * kMinute;
  TickAt(1'150'000);  // past the first notch's deadline, within the second's
  EXPECT_EQ(shared.shownTime, held);
  EXPECT_EQ(LastHubColor(), clGreen);
}

TEST_F(SaverWindowTest, APanelClickRedrawsNothingUntilTheNextTick) {
  TickAt(1'000'000);
  // Must be a copy: a reference would follow the live canvas and the comparisons below would
  // always pass.
  const FakeCanvas before = host.canvas;
  const std::string text = host.panelText;
  env.counter = 1'000'100;
  window.datepanClick();
  EXPECT_EQ(host.canvas.lines, before.lines);
  EXPECT_EQ(host.canvas.aaLines, before.aaLines);
  EXPECT_EQ(host.canvas.ellipsePenColors, before.ellipsePenColors);
  EXPECT_EQ(host.panelText, text);
  TickAt(1'000'400);
  EXPECT_EQ(host.panelText, FormatDigitalTime(shared.shownTime, env.names));
}

TEST_F(SaverWindowTest, ThePanelClickedSwitchesOnlyItsOwnWindow) {
  FakeWindowHost otherHost;
  Tscrnsave other{otherHost, env, shared};
  other.FormCreate();
  other.FormResize();
  TickAt(1'000'000);
  other.casovacTimer();
  const TDateTime held = shared.shownTime;

  window.datepanClick();
  env.now += kMinute;
  TickAt(1'000'400);
  other.casovacTimer();
  EXPECT_EQ(host.panelText, FormatDigitalTime(shared.shownTime, env.names));
  EXPECT_EQ(otherHost.panelText, FormatDateWithWeek(env.now, env.names));
  // The hold is shared all the same: the other window's hands stand still too.
  EXPECT_EQ(otherHost.canvas.faces.back(), testing::HandsAt(held, otherHost.imageSize));
  // Makes sure that a minute is visible in the hands; otherwise the check above could pass with
  // the clock running.
  EXPECT_NE(otherHost.canvas.faces.back(), testing::HandsAt(env.now, otherHost.imageSize));
}

TEST(SaverWindowStartTest, AFreshWindowsFirstTickHidesThePointer) {
  FakeWindowHost host;
  FakeEnvironment env;
  SaverShared shared;
  Tscrnsave fresh{host, env, shared};
  fresh.FormCreate();
  fresh.FormResize();
  // Shows that it is the tick that hides the pointer, not creation. With no move made, counter 1
  // is already past the pointer's limit.
  ASSERT_NE(host.imagePointer, PointerShape::None);
  env.counter = 1;
  fresh.casovacTimer();
  EXPECT_EQ(host.imagePointer, PointerShape::None);
}

TEST_F(SaverWindowTest, ThePointerShowsWhenEitherCoordinateChanges) {
  struct Case {
    int x, y;
    bool shows;
  };
  for (const Case c : {Case{50, 60, false}, Case{51, 60, true}, Case{50, 61, true},
                       Case{51, 61, true}, Case{-50, 60, true}}) {
    // Every case starts again from (50, 60) with the pointer hidden, because the move before it
    // changed both.
    shared.lastMouseX = 50;
    shared.lastMouseY = 60;
    host.imagePointer = PointerShape::None;
    window.imaHodinyMouseMove(c.x, c.y);
    EXPECT_EQ(host.imagePointer == PointerShape::Cross, c.shows) << c.x << "," << c.y;
    EXPECT_EQ(shared.lastMouseX, c.x);
    EXPECT_EQ(shared.lastMouseY, c.y);
  }
}

TEST(SaverSharedTest, TwoSaversSideBySideDoNotMeet) {
  FakeEnvironment env;
  FakeWindowHost hostA, hostB;
  SaverShared sharedA, sharedB;
  Tscrnsave a{hostA, env, sharedA}, b{hostB, env, sharedB};
  for (Tscrnsave* w : {&a, &b}) {
    w->FormCreate();
    w->FormResize();
    w->casovacTimer();
  }
  // Holds sharedA alone. If the hold reached sharedB, b's tick would not take up the new env.now.
  a.FormMouseWheelDown();
  env.now += kMinute;
  b.casovacTimer();
  EXPECT_EQ(sharedB.shownTime, env.now);
  EXPECT_NE(sharedA.shownTime, env.now);
}

TEST(WheelAccumulatorTest, EveryWhole120UnitsIsOneNotch) {
  FakeEnvironment env;
  FakeWindowHost host;
  SaverShared shared;
  Tscrnsave w{host, env, shared};
  w.FormCreate();
  w.FormResize();
  WheelAccumulator wheel;
  // No tick has run, so the notches count from the time that shared holds after creation.
  const TDateTime start = shared.shownTime;

  wheel.Add(-360, w);  // one event of three notches toward the user
  // -360 is three times -120, and three notches of five minutes make 15.
  EXPECT_NEAR(shared.shownTime, start + 15 * kMinute, 1e-9);
  for (int i = 0; i < 4; ++i) wheel.Add(30, w);  // a high-resolution wheel away from the user
  // 4 * 30 = 120 is one notch the other way, 15 - 1 = 14; this needs the first event to have left
  // no remainder.
  EXPECT_NEAR(shared.shownTime, start + 14 * kMinute, 1e-9);
  // One unit short of a notch, added to an empty remainder, so the time stays.
  wheel.Add(119, w);
  EXPECT_NEAR(shared.shownTime, start + 14 * kMinute, 1e-9);
}

}  // namespace
}  // namespace mirvalo
