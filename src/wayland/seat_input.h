#pragma once
#include <wayland-client.h>

#include <cstdint>
#include <memory>

#include "pointer_shapes.h"
#include "core/window/window_model.h"

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace mirvalo::wayland {

// A window as the seat delivers to it: positions in the pixels of its
// buffer, wheel movement in 120 units a notch, positive away from the user.
class InputTarget {
 public:
  virtual ~InputTarget() = default;
  virtual void PointerAt(int x, int y) = 0;
  virtual void PointerLeft() = 0;
  virtual void Button(MouseButton button, bool down, int x, int y) = 0;
  virtual void Wheel(int units) = 0;
  virtual void Key(char character) = 0;
  // Buffer pixels per surface unit.
  virtual int Scale() const = 0;
  // The shape the window shows the pointer in now.
  virtual PointerShape Pointer() const = 0;
};

// Which window a surface belongs to, and which takes keys that arrive
// with no surface focused.
class InputRouter {
 public:
  virtual ~InputRouter() = default;
  virtual InputTarget* TargetOf(wl_surface* surface) = 0;
  virtual InputTarget* KeyTarget() = 0;
  // A button went down on `target`: presses on other windows make no click.
  virtual void PressedOn(InputTarget* target) = 0;
};

// The seat's keyboard and pointer. Keys go through the keymap the
// compositor sends (xkbcommon): Esc by its keysym, whatever code a
// keyboard gives it, and other keys as the characters they type. Wheel
// notches come from discrete axis steps; smooth scrolling counts 15 units
// of the axis as a notch.
class SeatInput final {
 public:
  SeatInput(wl_seat* seat, PointerShapes& cursors, InputRouter& router);
  ~SeatInput();
  SeatInput(const SeatInput&) = delete;
  SeatInput& operator=(const SeatInput&) = delete;

  // The pointer's shape over `target` changed: shown at once if the
  // pointer is there, else when it enters.
  void PointerChanged(InputTarget* target);
  // The window is going: nothing more is delivered to it.
  void Forget(InputTarget* target);

 private:
  static const wl_seat_listener kSeatListener;
  static const wl_pointer_listener kPointerListener;
  static const wl_keyboard_listener kKeyboardListener;

  void Capabilities(std::uint32_t caps);
  void Keymap(std::uint32_t format, int fd, std::uint32_t size);
  void KeyPressed(std::uint32_t key);
  void Moved(wl_fixed_t x, wl_fixed_t y);
  void FrameEnded();

  wl_seat* seat_;
  PointerShapes& cursors_;
  InputRouter& router_;
  wl_pointer* pointer_ = nullptr;
  wl_keyboard* keyboard_ = nullptr;
  xkb_context* xkb_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
  xkb_state* state_ = nullptr;

  InputTarget* over_ = nullptr;  // the window the pointer is over
  InputTarget* focus_ = nullptr;  // the window with the keyboard focus
  std::uint32_t enterSerial_ = 0;
  int x_ = 0, y_ = 0;
  // One frame's wheel movement.
  int discrete_ = 0;
  double smooth_ = 0;
};

}  // namespace mirvalo::wayland
