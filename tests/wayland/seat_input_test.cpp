/*
 * Plays compositor events into a SeatInput and compares what reaches the window with a list of
 * strings. The fixture builds a fake seat, surface and cursors, announces a pointer on the seat
 * and keeps the pointer object that results. Events sent to that object pass through the router to
 * the recording target. An enter must come first, because motion, button and axis events name no
 * surface of their own.
 */
#include "wayland/seat_input.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <string>
#include <vector>

#include "wayland/pointer_shapes.h"
#include "fake_compositor.h"

namespace mirvalo::wayland {
namespace {

// One window that writes down what reaches it.
class RecordingTarget final : public InputTarget {
 public:
  explicit RecordingTarget(int scale) : scale_(scale) {}
  void PointerAt(int x, int y) override { Note("at " + std::to_string(x) + " " + std::to_string(y)); }
  void PointerLeft() override { Note("left"); }
  void Button(MouseButton button, bool down, int x, int y) override {
    Note(std::string(button == MouseButton::Left ? "left" : "other") + (down ? " down " : " up ") +
         std::to_string(x) + " " + std::to_string(y));
  }
  void Wheel(int units) override { Note("wheel " + std::to_string(units)); }
  void Key(char character) override { Note(std::string("key ") + character); }
  int Scale() const override { return scale_; }
  PointerShape Pointer() const override { return PointerShape::None; }

  std::vector<std::string> seen;

 private:
  void Note(std::string what) { seen.push_back(std::move(what)); }
  int scale_;
};

// Matches the pointer's surface, so events on any other surface find no target; keys go to the one
// window regardless.
class OneWindow final : public InputRouter {
 public:
  OneWindow(wl_surface* surface, InputTarget& target) : surface_(surface), target_(target) {}
  InputTarget* TargetOf(wl_surface* surface) override {
    return surface == surface_ ? &target_ : nullptr;
  }
  InputTarget* KeyTarget() override { return &target_; }
  void PressedOn(InputTarget*) override {}

 private:
  wl_surface* surface_;
  InputTarget& target_;
};

// A seat with a pointer, over one window of the given scale.
class SeatInputTest : public ::testing::Test {
 protected:
  // The members below are complete before this body runs, so input already exists when the seat
  // announces its pointer, and Last can find the one made for it.
  explicit SeatInputTest(int scale = 1) : target(scale) {
    fake::Send(seat, &wl_seat_listener::capabilities, WL_SEAT_CAPABILITY_POINTER);
    pointer = reinterpret_cast<wl_pointer*>(fake::Last(wl_pointer_interface));
  }

  void Enter(double x, double y) {
    fake::Send(pointer, &wl_pointer_listener::enter, 1u, surface, wl_fixed_from_double(x),
               wl_fixed_from_double(y));
  }

  // Order matters: router refers to surface and target, and input to seat, cursors and router, so
  // input is built after them and destroyed before them.
  wl_seat* seat = fake::Make<wl_seat>(wl_seat_interface);
  wl_surface* surface = fake::Make<wl_surface>(wl_surface_interface);
  PointerShapes cursors{fake::Make<wl_compositor>(wl_compositor_interface),
                       fake::Make<wl_shm>(wl_shm_interface)};
  RecordingTarget target;
  OneWindow router{surface, target};
  SeatInput input{seat, cursors, router};
  wl_pointer* pointer = nullptr;
};

// Positions come in surface units; the window's pixels are its buffer's,
// the scale times as many.
class ScaledSeatInputTest : public SeatInputTest {
 protected:
  ScaledSeatInputTest() : SeatInputTest(2) {}
};

TEST_F(ScaledSeatInputTest, PositionsAreInTheBuffersPixels) {
  // Scaling comes before the fraction is dropped: 10.5 times 2 is 21, and 272.75 times 2 is 545.5,
  // seen as 545. Dropping it first would give 20 and 544.
  Enter(10.5, 20.25);
  fake::Send(pointer, &wl_pointer_listener::motion, 2u, wl_fixed_from_double(372.0),
             wl_fixed_from_double(272.75));
  // A button event carries no position, so the press is expected at the place of the last motion.
  fake::Send(pointer, &wl_pointer_listener::button, 3u, 4u, static_cast<std::uint32_t>(BTN_LEFT),
             static_cast<std::uint32_t>(WL_POINTER_BUTTON_STATE_PRESSED));
  EXPECT_EQ(target.seen, (std::vector<std::string>{"at 21 40", "at 744 545", "left down 744 545"}));
}

// One pointer frame's scrolling, as the compositor reports it: the axis
// value, and the notches when a wheel turned.
struct FrameCase {
  const char* what;
  std::uint32_t axis;
  double value;
  int notches;  // 0: none reported (smooth scrolling)
  std::vector<std::string> seen;
};

TEST_F(SeatInputTest, AWheelMovesByItsNotchesWhateverItsAxisUnits) {
  // Expected units are 120 a notch with the sign turned: -2 notches give 240. Without notches the
  // axis value counts: -7.5 of 15 units is half a notch, so 60.
  const FrameCase cases[] = {
      {"one notch of a 15-unit wheel, toward the user", WL_POINTER_AXIS_VERTICAL_SCROLL, 15, 1,
       {"wheel -120"}},
      {"one notch of a 10-degree wheel", WL_POINTER_AXIS_VERTICAL_SCROLL, 10, 1, {"wheel -120"}},
      {"one notch scaled up by the compositor", WL_POINTER_AXIS_VERTICAL_SCROLL, 30, 1,
       {"wheel -120"}},
      {"two notches away in one frame", WL_POINTER_AXIS_VERTICAL_SCROLL, -30, -2, {"wheel 240"}},
      {"smooth scrolling counts 15 units a notch", WL_POINTER_AXIS_VERTICAL_SCROLL, -7.5, 0,
       {"wheel 60"}},
      {"sideways scrolling is not the wheel", WL_POINTER_AXIS_HORIZONTAL_SCROLL, 15, 1, {}},
  };
  Enter(100, 100);
  for (const FrameCase& c : cases) {
    target.seen.clear();
    // The protocol puts the notch count before its axis event in the same frame; the frame event
    // closes the group.
    if (c.notches != 0) fake::Send(pointer, &wl_pointer_listener::axis_discrete, c.axis, c.notches);
    fake::Send(pointer, &wl_pointer_listener::axis, 5u, c.axis, wl_fixed_from_double(c.value));
    fake::Send(pointer, &wl_pointer_listener::frame);
    EXPECT_EQ(target.seen, c.seen) << c.what;
  }
}

}  // namespace
}  // namespace mirvalo::wayland
