#include "core/window/window_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "fake_saver_host.h"
#include "core/clock/layout.h"
#include "core/clock/time_format.h"

namespace mirvalo {
namespace {

using testing::FakeEnvironment;
using testing::FakeShell;

constexpr TDateTime kMinute = 1.0 / 1440.0;

// Positions in a 744 x 560 window at 96 DPI: the link label covers
// (16, 16) to (108, 32), the date panel (472, 530) to (744, 560), and the
// clock image the whole client area.
enum class Place { Image, Link, Panel, Outside };

struct Position {
  int x;
  int y;
};

Position At(Place place) {
  switch (place) {
    case Place::Image:
      return {300, 200};
    case Place::Link:
      return {20, 20};
    case Place::Panel:
      return {600, 545};
    case Place::Outside:
      break;
  }
  return {800, 100};  // right of the client area, as a captured pointer reports it
}

const char* Name(Place place) {
  switch (place) {
    case Place::Image:
      return "Clock";
    case Place::Link:
      return "Link";
    case Place::Panel:
      return "Panel";
    case Place::Outside:
      break;
  }
  return "Outside";
}

const char* Name(MouseButton button) {
  switch (button) {
    case MouseButton::Left:
      return "Left";
    case MouseButton::Right:
      return "Right";
    case MouseButton::Middle:
      return "Middle";
    case MouseButton::Other:
      break;
  }
  return "Other";
}

// One window as start-up leaves it, with one tick drawn.
class WindowModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    model.Show();
    TickWhenDue();
  }

  // The next tick, when it is due.
  void TickWhenDue() {
    env.counter = model.NextTick();
    model.RunDue(env.counter);
  }
  // Runs what is due at `counter`: the tick, when one is.
  void RunAt(Tick counter) {
    env.counter = counter;
    model.RunDue(counter);
  }
  // The panel's texts: the wall clock's date, or the time shown in digits.
  std::string Date() const { return FormatDateWithWeek(env.now, env.names); }
  std::string Digits() const { return FormatDigitalTime(shared.shownTime, env.names); }

  void Press(MouseButton b, Place p) { model.ButtonDown(b, At(p).x, At(p).y); }
  void Release(MouseButton b, Place p) { model.ButtonUp(b, At(p).x, At(p).y); }
  void Move(Place p) { model.PointerMoved(At(p).x, At(p).y); }
  void MoveTo(int x, int y) { model.PointerMoved(x, y); }

  FakeShell shell;
  FakeEnvironment env;
  SaverShared shared;
  WindowModel model{shell, env, shared};
};

// A window whose output has not yet shown its last frame (switched off,
// or not showing the window): the ticks that fall due meanwhile draw
// nothing, the schedule goes on without them, and the first tick
// once the frame is shown draws the time of that moment. Wayland's shell
// answers from its frame callbacks; sway 1.7 cannot switch an output off,
// so this is where the rule is tried.
TEST_F(WindowModelTest, TicksOutOfSightDrawNothingAndTheFirstInSightShowsTheTimeThen) {
  const int lines = shell.canvas.lines, aa = shell.canvas.aaLines;
  shell.outOfSight = true;
  for (int i = 0; i < 5; ++i) {
    env.now += 400.0 / 86'400'000.0;
    TickWhenDue();
  }
  EXPECT_EQ(shell.canvas.lines, lines);
  EXPECT_EQ(shell.canvas.aaLines, aa);
  const Tick next = model.NextTick();
  EXPECT_GT(next, env.counter) << "the schedule goes on";

  shell.outOfSight = false;
  env.now = 45274.75;
  TickWhenDue();
  EXPECT_GT(shell.canvas.aaLines, aa);
  EXPECT_EQ(shared.shownTime, 45274.75);
}

TEST_F(WindowModelTest, PartsFollowTheLayoutWithThePanelOnTop) {
  const WindowParts parts = model.Parts();
  EXPECT_EQ(parts.link, (Rect{16, 16, 92, 16}));
  EXPECT_EQ(parts.panel, (Rect{472, 530, 272, 30}));
  EXPECT_EQ(parts.image, (Rect{0, 0, 744, 560}));

  struct Case {
    int x, y;
    WindowPart part;
  };
  for (const Case c : {Case{0, 0, WindowPart::Image}, Case{16, 16, WindowPart::Link},
                       Case{107, 31, WindowPart::Link}, Case{108, 31, WindowPart::Image},
                       Case{107, 32, WindowPart::Image}, Case{472, 530, WindowPart::Panel},
                       Case{743, 559, WindowPart::Panel}, Case{471, 559, WindowPart::Image},
                       Case{744, 0, WindowPart::None}, Case{-1, 5, WindowPart::None}}) {
    EXPECT_EQ(parts.At(c.x, c.y), c.part) << c.x << "," << c.y;
  }

  // Where the link and the panel overlap, the panel is on top.
  const WindowParts stacked{{0, 0, 200, 100}, {0, 0, 150, 100}, {10, 10, 100, 20},
                            {50, 15, 150, 85}};
  EXPECT_EQ(stacked.At(60, 20), WindowPart::Panel);
  EXPECT_EQ(stacked.At(20, 20), WindowPart::Link);
  EXPECT_EQ(stacked.At(20, 50), WindowPart::Image);
  EXPECT_EQ(stacked.At(170, 5), WindowPart::Window);
}

// What a press and a release do, seen from outside: which handler ran.
enum class Outcome { Nothing, Ends, OpensAndEnds, Digital };

struct ClickCase {
  Place press;
  Place release;
  Outcome left;  // other buttons never click
};

class ClickTest : public WindowModelTest,
                  public ::testing::WithParamInterface<std::tuple<ClickCase, MouseButton>> {};

TEST_P(ClickTest, ThePartThatTookThePressGetsTheClickWithinItsOwnBounds) {
  const auto& [c, button] = GetParam();
  env.counter = 2'000'000;
  model.Wheel(-WheelAccumulator::kUnitsPerNotch);  // a hold, which only a press on the clock ends
  env.now += kMinute;

  Press(button, c.press);
  // Any button pressed on the clock, and only there, returns it to the wall clock.
  const bool pressedClock = c.press == Place::Image;
  EXPECT_EQ(shared.holdUntil, pressedClock ? 2'000'000 - 100 : 2'120'000);
  EXPECT_EQ(env.terminations, 0) << "a press alone never ends the saver";

  Release(button, c.release);
  const Outcome outcome = button == MouseButton::Left ? c.left : Outcome::Nothing;
  EXPECT_EQ(env.terminations,
            outcome == Outcome::Ends || outcome == Outcome::OpensAndEnds ? 1 : 0);
  EXPECT_EQ(shell.opened.size(), outcome == Outcome::OpensAndEnds ? 1u : 0u);
  EXPECT_TRUE(shell.errors.empty());
  // A click on the panel shows the time in digits there for ten seconds.
  RunAt(2'009'600);
  EXPECT_EQ(shell.panelText, outcome == Outcome::Digital ? Digits() : Date());
  RunAt(2'010'000);
  EXPECT_EQ(shell.panelText, Date());
}

INSTANTIATE_TEST_SUITE_P(
    EveryPartEveryButton, ClickTest,
    ::testing::Combine(
        ::testing::Values(
            // The clock spans the whole window: a release over the link or
            // the panel is the clock's click, and opens nothing.
            ClickCase{Place::Image, Place::Image, Outcome::Ends},
            ClickCase{Place::Image, Place::Link, Outcome::Ends},
            ClickCase{Place::Image, Place::Panel, Outcome::Ends},
            ClickCase{Place::Image, Place::Outside, Outcome::Nothing},
            ClickCase{Place::Link, Place::Link, Outcome::OpensAndEnds},
            ClickCase{Place::Link, Place::Image, Outcome::Nothing},
            ClickCase{Place::Link, Place::Panel, Outcome::Nothing},
            ClickCase{Place::Link, Place::Outside, Outcome::Nothing},
            ClickCase{Place::Panel, Place::Panel, Outcome::Digital},
            ClickCase{Place::Panel, Place::Image, Outcome::Nothing},
            ClickCase{Place::Panel, Place::Link, Outcome::Nothing},
            ClickCase{Place::Panel, Place::Outside, Outcome::Nothing}),
        ::testing::Values(MouseButton::Left, MouseButton::Right, MouseButton::Middle,
                          MouseButton::Other)),
    [](const auto& info) {
      const ClickCase& c = std::get<0>(info.param);
      return std::string(Name(std::get<1>(info.param))) + "On" + Name(c.press) + "ReleasedOn" +
             Name(c.release);
    });

// Where the client area has grown and the image not yet followed, the
// window's own surface shows beside the image and takes clicks itself.
TEST_F(WindowModelTest, TheWindowsOwnSurfaceClicksAcrossTheWholeClientArea) {
  shell.client = {1000, 800};
  const Position window{900, 100}, image{300, 200};
  ASSERT_EQ(model.Parts().At(window.x, window.y), WindowPart::Window);

  struct Case {
    Position press, release;
    int terminations;
  };
  for (const Case c : {Case{window, window, 1}, Case{window, image, 1},
                       Case{window, {1100, 100}, 0}, Case{image, window, 0}}) {
    env.terminations = 0;
    model.ButtonDown(MouseButton::Left, c.press.x, c.press.y);
    model.ButtonUp(MouseButton::Left, c.release.x, c.release.y);
    EXPECT_EQ(env.terminations, c.terminations)
        << c.press.x << "," << c.press.y << " -> " << c.release.x << "," << c.release.y;
  }
}

// A link whose address no program takes still ends the saver as a click
// does, and says so once through the window's error path.
TEST_F(WindowModelTest, ALinkThatCannotOpenEndsAndReportsWhy) {
  for (const bool succeeds : {true, false}) {
    shell.errors.clear();
    env.terminations = 0;
    shell.openSucceeds = succeeds;
    shell.openFailure = "xdg-open: no method available";
    Press(MouseButton::Left, Place::Link);
    Release(MouseButton::Left, Place::Link);
    EXPECT_EQ(env.terminations, 1);
    if (succeeds) {
      EXPECT_TRUE(shell.errors.empty());
    } else {
      ASSERT_EQ(shell.errors.size(), 1u);
      EXPECT_NE(shell.errors[0].find(layout::kSponsorAddress), std::string::npos)
          << shell.errors[0];
      EXPECT_NE(shell.errors[0].find(": xdg-open: no method available."), std::string::npos)
          << "the platform's reason ends the line: " << shell.errors[0];
    }
  }
}

TEST_F(WindowModelTest, APressLostMidwayMakesNoClick) {
  Press(MouseButton::Left, Place::Image);
  model.PressLost();
  Release(MouseButton::Left, Place::Image);
  EXPECT_EQ(env.terminations, 0);

  // A left release without a press of its own here does nothing either.
  Release(MouseButton::Left, Place::Link);
  EXPECT_TRUE(shell.opened.empty());
}

TEST_F(WindowModelTest, AReleaseOfAnotherButtonDoesNotClick) {
  Press(MouseButton::Left, Place::Link);
  Press(MouseButton::Right, Place::Link);
  Release(MouseButton::Right, Place::Link);
  EXPECT_EQ(env.terminations, 0);
  Release(MouseButton::Left, Place::Link);
  EXPECT_EQ(shell.opened.size(), 1u);
}

// Only a left press makes the left release after it a click, whichever
// part took the other button's press.
TEST_F(WindowModelTest, ALeftReleaseAfterAnotherButtonsPressDoesNotClick) {
  for (const MouseButton other : {MouseButton::Right, MouseButton::Middle}) {
    for (const Place place : {Place::Image, Place::Link, Place::Panel}) {
      Press(other, place);
      Release(MouseButton::Left, place);
      Release(other, place);
      EXPECT_EQ(env.terminations, 0) << Name(other) << " on " << Name(place);
      EXPECT_TRUE(shell.opened.empty()) << Name(other) << " on " << Name(place);
      TickWhenDue();
      EXPECT_EQ(shell.panelText, Date()) << Name(other) << " on " << Name(place);
    }
  }
}

TEST_F(WindowModelTest, OnlyEscEnds) {
  struct Case {
    char key;
    int terminations;
  };
  for (const Case c : {Case{27, 1}, Case{'q', 0}, Case{13, 0}, Case{' ', 0}, Case{0, 0}}) {
    env.terminations = 0;
    model.Key(c.key);
    EXPECT_EQ(env.terminations, c.terminations) << int{c.key};
  }
}

TEST_F(WindowModelTest, WheelTowardTheUserAddsFiveMinutesAwayTakesOne) {
  struct Case {
    const char* name;
    std::vector<int> deltas;
    int minutes;
  };
  const Case cases[] = {
      {"one notch toward", {-120}, 5},
      {"one notch away", {120}, -1},
      {"one event of three notches toward", {-360}, 15},
      {"one event of two notches away", {240}, -2},
      {"high-resolution wheel away", {30, 30, 30, 30}, -1},
      {"less than a notch", {119}, 0},
      // Units left over count on after the wheel turns back, as they
      // would on a wheel that clicks: half a notch away and a whole notch
      // toward leave half a notch toward, which the next half completes.
      {"half away, one toward", {60, -120}, 0},
      {"half away, one and a half toward", {60, -120, -60}, 5},
      {"both ways", {-120, 120, 120}, 3},
  };
  for (const Case& c : cases) {
    SaverShared fresh;
    WindowModel window{shell, env, fresh};
    window.Show();
    window.RunDue(window.NextTick());
    const TDateTime start = fresh.shownTime;
    for (int d : c.deltas) window.Wheel(d);
    EXPECT_NEAR(fresh.shownTime, start + c.minutes * kMinute, 1e-9) << c.name;
    EXPECT_EQ(shell.canvas.faces.back(), testing::HandsAt(fresh.shownTime, shell.imageSize))
        << c.name << ": drawn at once";
  }
}

TEST_F(WindowModelTest, PointerShapeFollowsThePartUnderIt) {
  // Shown: the window's shape is none, and the image has none of its own.
  EXPECT_EQ(shell.Pointer(), PointerShape::None);

  struct Step {
    Place place;
    PointerShape shape;
  };
  for (const Step s : {Step{Place::Link, PointerShape::HandPoint},
                       Step{Place::Panel, PointerShape::Arrow},
                       Step{Place::Image, PointerShape::Cross},  // moved: the cross-hair
                       Step{Place::Link, PointerShape::HandPoint}}) {
    Move(s.place);
    EXPECT_EQ(shell.Pointer(), s.shape) << Name(s.place);
    EXPECT_EQ(model.PointerAt(At(s.place).x, At(s.place).y), s.shape) << Name(s.place);
  }
  // The link and the panel keep their moves from the clock.
  EXPECT_EQ(shared.lastMouseX, At(Place::Image).x);

  // The clock's tick hides the pointer over the clock only.
  TickWhenDue();
  EXPECT_EQ(shell.Pointer(), PointerShape::HandPoint);
  Move(Place::Image);
  EXPECT_EQ(shell.Pointer(), PointerShape::None) << "the same spot again: no move";
}

TEST_F(WindowModelTest, ThePointerIsAskedForOnlyWhenItsShapeChanges) {
  const std::size_t before = shell.pointerShown.size();
  for (int x = 100; x < 200; x += 10) MoveTo(x, 300);
  for (int i = 0; i < 5; ++i) TickWhenDue();
  // The cross-hair, once, and none from the first tick after the moves.
  EXPECT_EQ(shell.pointerShown.size(), before + 2);
}

TEST_F(WindowModelTest, ThePartHoldingAPressKeepsThePointer) {
  // Pressed on the clock and dragged over the link: the clock still gets the moves.
  Press(MouseButton::Right, Place::Image);
  Move(Place::Link);
  EXPECT_EQ(shared.lastMouseX, At(Place::Link).x);
  EXPECT_EQ(shell.Pointer(), PointerShape::Cross);
  Release(MouseButton::Right, Place::Link);
  EXPECT_EQ(shell.Pointer(), PointerShape::HandPoint);

  // Pressed on the link and dragged over the clock: the clock sees nothing.
  Press(MouseButton::Left, Place::Link);
  MoveTo(400, 400);
  EXPECT_EQ(shared.lastMouseX, At(Place::Link).x);
  EXPECT_EQ(shell.Pointer(), PointerShape::HandPoint);
}

TEST_F(WindowModelTest, TheLinksHintComesAfterARestAndGoes) {
  const Tick t = env.counter;
  // A press elsewhere before does not keep it away.
  Press(MouseButton::Left, Place::Panel);
  Release(MouseButton::Left, Place::Panel);
  Move(Place::Link);
  env.counter = t + 300;
  MoveTo(30, 20);  // still moving: put off
  EXPECT_EQ(model.NextDeadline(), std::min(t + 300 + LinkHint::kRestMs, model.NextTick()));
  model.RunDue(t + 799);
  EXPECT_FALSE(shell.hint);
  model.RunDue(t + 800);
  ASSERT_TRUE(shell.hint);
  EXPECT_EQ(*shell.hint, layout::kLinkHint);
  EXPECT_EQ(shell.hintAt, (Size{30, 20}));

  model.RunDue(t + 800 + LinkHint::kShownMs);
  EXPECT_FALSE(shell.hint) << "it goes by itself";
  env.counter = t + 9000;
  MoveTo(40, 20);
  EXPECT_EQ(model.NextDeadline(), model.NextTick()) << "and stays away while the pointer stays";

  Move(Place::Image);
  env.counter = t + 10'000;
  Move(Place::Link);
  model.RunDue(t + 10'500);
  EXPECT_TRUE(shell.hint) << "back after leaving and coming back";
  Move(Place::Panel);
  EXPECT_FALSE(shell.hint);

  env.counter = t + 20'000;
  Move(Place::Link);
  model.RunDue(t + 20'500);
  ASSERT_TRUE(shell.hint);
  Press(MouseButton::Right, Place::Link);
  EXPECT_FALSE(shell.hint) << "a press takes it away";
  env.counter = t + 30'000;
  Move(Place::Link);
  model.PointerLeft();
  EXPECT_EQ(model.NextDeadline(), model.NextTick());
}

// A window without its image for lack of memory is told once, tries again
// at each tick without a word, and has the clock again at the first tick
// that memory allows, with no resize to prompt it.
TEST_F(WindowModelTest, AFailedHandlerIsReportedAndTheWindowGoesOn) {
  shell.client = {2048, 1536};
  shell.failImageAllocation = true;
  model.SizeChanged();
  ASSERT_EQ(shell.errors, (std::vector<std::string>{"cannot make a 2048x1536 image"}));
  for (int i = 0; i < 3; ++i) TickWhenDue();
  EXPECT_EQ(shell.errors.size(), 1u) << "the retries say nothing";
  EXPECT_NE(shell.imageSize, (Size{2048, 1536}));

  shell.failImageAllocation = false;
  const int aa = shell.canvas.aaLines;
  TickWhenDue();
  EXPECT_EQ(shell.imageSize, (Size{2048, 1536})) << "the image is had at the next tick";
  EXPECT_GT(shell.canvas.aaLines, aa) << "and the clock drawn on it";
  model.Wheel(-120);
  EXPECT_EQ(shell.errors.size(), 1u);
  model.Key(27);
  EXPECT_EQ(env.terminations, 1);
}

TEST(ErrorDispatch, ReportsWhatAHandlerThrowsAndNothingElse) {
  FakeShell sink;
  RunHandler(sink, [] { throw std::runtime_error("disk on fire"); });
  RunHandler(sink, [] { throw 42; });
  bool ran = false;
  RunHandler(sink, [&] { ran = true; });
  EXPECT_TRUE(ran);
  EXPECT_EQ(sink.errors, (std::vector<std::string>{"disk on fire", "An unknown error occurred."}));
}

TEST(ErrorDispatch, OneLineNamedAfterTheApplication) {
  EXPECT_EQ(ErrorLine("cannot make a 2048x1536 image: out of memory"),
            "Mirvalo Analogue: cannot make a 2048x1536 image: out of memory");
  EXPECT_EQ(ErrorLine("two\nlines\r\n"), "Mirvalo Analogue: two lines  ");
}

}  // namespace
}  // namespace mirvalo
