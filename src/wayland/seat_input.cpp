/*
 * Turns the events of a wl_seat into calls on the InputTarget they concern. Capabilities creates
 * and drops the pointer and keyboard, whose listeners find the window of a surface through the
 * router and keep it in over_ or focus_ until the pointer or keyboard leaves. Moved turns
 * positions into buffer pixels, which later button events reuse, and wheel movement gathers until
 * FrameEnded delivers it as one sum. Keys need a keymap first: Keymap builds the xkb state,
 * modifier events update it and KeyPressed reads characters from it.
 */
#include "seat_input.h"

#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

#include <cmath>
#include <string>

namespace mirvalo::wayland {
namespace {

constexpr int kUnitsPerNotch = 120;
// libinput's axis units for one notch of a wheel: smooth scrolling is
// counted in the same measure.
constexpr double kAxisPerNotch = 15.0;
constexpr char kEscape = 27;

MouseButton ButtonOf(std::uint32_t button) {
  switch (button) {
    case BTN_LEFT:
      return MouseButton::Left;
    case BTN_RIGHT:
      return MouseButton::Right;
    case BTN_MIDDLE:
      return MouseButton::Middle;
    default:
      return MouseButton::Other;
  }
}

}  // namespace

// Even events of no interest get an empty handler, here and below: libwayland aborts on an event
// whose listener entry is null.
const wl_seat_listener SeatInput::kSeatListener{
    .capabilities = [](void* data, wl_seat*,
                       uint32_t caps) { static_cast<SeatInput*>(data)->Capabilities(caps); },
    .name = [](void*, wl_seat*, const char*) {},
};

const wl_pointer_listener SeatInput::kPointerListener{
    .enter =
        [](void* data, wl_pointer* pointer, uint32_t serial, wl_surface* surface, wl_fixed_t x,
           wl_fixed_t y) {
          auto* s = static_cast<SeatInput*>(data);
          // The surface is null when the client destroyed it while the event was on its way.
          s->over_ = surface != nullptr ? s->router_.TargetOf(surface) : nullptr;
          // wl_pointer.set_cursor takes the serial of the latest enter, so it is kept for
          // PointerChanged to use later.
          s->enterSerial_ = serial;
          if (s->over_ == nullptr) return;
          // The cursor image is undefined after an enter until the client sets one, so it is set
          // on each enter.
          s->cursors_.Apply(pointer, serial, s->over_->Pointer(), s->over_->Scale());
          // The enter event carries a position of its own, and no motion need follow it.
          s->Moved(x, y);
        },
    .leave =
        [](void* data, wl_pointer*, uint32_t, wl_surface*) {
          auto* s = static_cast<SeatInput*>(data);
          if (s->over_ != nullptr) s->over_->PointerLeft();
          s->over_ = nullptr;
        },
    .motion = [](void* data, wl_pointer*, uint32_t, wl_fixed_t x,
                 wl_fixed_t y) { static_cast<SeatInput*>(data)->Moved(x, y); },
    .button =
        [](void* data, wl_pointer*, uint32_t, uint32_t, uint32_t button, uint32_t state) {
          auto* s = static_cast<SeatInput*>(data);
          if (s->over_ == nullptr) return;
          const bool down = state == WL_POINTER_BUTTON_STATE_PRESSED;
          // The router hears of a press before the target does; releases are not reported to it.
          if (down) s->router_.PressedOn(s->over_);
          // Button events carry no position, so the one last stored by Moved goes with them.
          s->over_->Button(ButtonOf(button), down, s->x_, s->y_);
        },
    .axis =
        [](void* data, wl_pointer*, uint32_t, uint32_t axis, wl_fixed_t value) {
          if (axis != WL_POINTER_AXIS_VERTICAL_SCROLL) return;
          static_cast<SeatInput*>(data)->smooth_ += wl_fixed_to_double(value);
        },
    .frame = [](void* data, wl_pointer*) { static_cast<SeatInput*>(data)->FrameEnded(); },
    .axis_source = [](void*, wl_pointer*, uint32_t) {},
    .axis_stop = [](void*, wl_pointer*, uint32_t, uint32_t) {},
    .axis_discrete =
        [](void* data, wl_pointer*, uint32_t axis, int32_t discrete) {
          if (axis != WL_POINTER_AXIS_VERTICAL_SCROLL) return;
          // A wheel step comes with an axis event for the same movement. The two are summed apart
          // so that FrameEnded can choose one.
          static_cast<SeatInput*>(data)->discrete_ += discrete;
        },
    .axis_value120 = [](void*, wl_pointer*, uint32_t, int32_t) {},
};

const wl_keyboard_listener SeatInput::kKeyboardListener{
    .keymap = [](void* data, wl_keyboard*, uint32_t format, int32_t fd,
                 uint32_t size) { static_cast<SeatInput*>(data)->Keymap(format, fd, size); },
    .enter =
        [](void* data, wl_keyboard*, uint32_t, wl_surface* surface, wl_array*) {
          auto* s = static_cast<SeatInput*>(data);
          s->focus_ = surface != nullptr ? s->router_.TargetOf(surface) : nullptr;
        },
    .leave = [](void* data, wl_keyboard*, uint32_t,
                wl_surface*) { static_cast<SeatInput*>(data)->focus_ = nullptr; },
    .key =
        [](void* data, wl_keyboard*, uint32_t, uint32_t, uint32_t key, uint32_t state) {
          // Only presses count: releases are dropped and a held key is not repeated.
          if (state == WL_KEYBOARD_KEY_STATE_PRESSED) static_cast<SeatInput*>(data)->KeyPressed(key);
        },
    .modifiers =
        [](void* data, wl_keyboard*, uint32_t, uint32_t depressed, uint32_t latched,
           uint32_t locked, uint32_t group) {
          auto* s = static_cast<SeatInput*>(data);
          // Until a keymap has been accepted there is no state to update. The compositor's group
          // goes in as the locked layout.
          if (s->state_ != nullptr)
            xkb_state_update_mask(s->state_, depressed, latched, locked, 0, 0, group);
        },
    .repeat_info = [](void*, wl_keyboard*, int32_t, int32_t) {},
};

SeatInput::SeatInput(wl_seat* seat, PointerShapes& cursors, InputRouter& router)
    : seat_(seat), cursors_(cursors), router_(router), xkb_(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {
  if (seat_ != nullptr) wl_seat_add_listener(seat_, &kSeatListener, this);
}

SeatInput::~SeatInput() {
  if (pointer_ != nullptr) wl_pointer_destroy(pointer_);
  if (keyboard_ != nullptr) wl_keyboard_destroy(keyboard_);
  if (state_ != nullptr) xkb_state_unref(state_);
  if (keymap_ != nullptr) xkb_keymap_unref(keymap_);
  if (xkb_ != nullptr) xkb_context_unref(xkb_);
}

// The event gives the whole set of capabilities, not what changed, so it is compared with the
// proxies held: a repeated event makes no second pointer or keyboard.
void SeatInput::Capabilities(std::uint32_t caps) {
  const bool pointer = (caps & WL_SEAT_CAPABILITY_POINTER) != 0;
  const bool keyboard = (caps & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
  if (pointer && pointer_ == nullptr) {
    pointer_ = wl_seat_get_pointer(seat_);
    wl_pointer_add_listener(pointer_, &kPointerListener, this);
  } else if (!pointer && pointer_ != nullptr) {
    wl_pointer_destroy(pointer_);
    pointer_ = nullptr;
    // With the proxy destroyed no leave event can come, so the window is told here.
    if (over_ != nullptr) over_->PointerLeft();
    over_ = nullptr;
  }
  if (keyboard && keyboard_ == nullptr) {
    keyboard_ = wl_seat_get_keyboard(seat_);
    wl_keyboard_add_listener(keyboard_, &kKeyboardListener, this);
  } else if (!keyboard && keyboard_ != nullptr) {
    wl_keyboard_destroy(keyboard_);
    keyboard_ = nullptr;
    focus_ = nullptr;
  }
}

// The descriptor is this client's to close, on the early return as well. A keymap that cannot be
// mapped or compiled leaves the earlier one in use.
void SeatInput::Keymap(std::uint32_t format, int fd, std::uint32_t size) {
  if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 || xkb_ == nullptr || size == 0) {
    close(fd);
    return;
  }
  void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  // The mapping stays valid after its file is closed.
  close(fd);
  if (text == MAP_FAILED) return;
  // The size counts the text's closing zero, which the parser is not given. The check for size 0
  // above keeps the subtraction from wrapping round.
  xkb_keymap* keymap = xkb_keymap_new_from_buffer(xkb_, static_cast<const char*>(text), size - 1,
                                                  XKB_KEYMAP_FORMAT_TEXT_V1,
                                                  XKB_KEYMAP_COMPILE_NO_FLAGS);
  munmap(text, size);
  if (keymap == nullptr) return;
  if (state_ != nullptr) xkb_state_unref(state_);
  if (keymap_ != nullptr) xkb_keymap_unref(keymap_);
  keymap_ = keymap;
  // A new state has no modifiers set; the next modifiers event fills it in.
  state_ = xkb_state_new(keymap_);
}

void SeatInput::KeyPressed(std::uint32_t key) {
  InputTarget* target = focus_ != nullptr ? focus_ : router_.KeyTarget();
  if (target == nullptr || state_ == nullptr) return;
  // Evdev codes are the keymap's codes less 8.
  const xkb_keycode_t code = key + 8;
  if (xkb_state_key_get_one_sym(state_, code) == XKB_KEY_Escape) {
    target->Key(kEscape);
    return;
  }
  char text[64];
  const int n = xkb_state_key_get_utf8(state_, code, text, sizeof text);
  // The result is the length the text needs, which may exceed the array, while at most 63 bytes
  // and a zero are written; hence the second bound. It is 0 for a key that types nothing, such as
  // Shift. A character of several UTF-8 bytes takes one call for each byte.
  for (int i = 0; i < n && i < static_cast<int>(sizeof text) - 1; ++i) target->Key(text[i]);
}

void SeatInput::Moved(wl_fixed_t x, wl_fixed_t y) {
  if (over_ == nullptr) return;
  const int scale = over_->Scale();
  // At scale 2, 10.75 becomes 21.5 and so pixel 21. Rounding down also keeps positions left of the
  // surface negative: -0.25 gives -1, where a plain cast would give 0.
  x_ = static_cast<int>(std::floor(wl_fixed_to_double(x) * scale));
  y_ = static_cast<int>(std::floor(wl_fixed_to_double(y) * scale));
  over_->PointerAt(x_, y_);
}

// Wayland counts scrolling down as positive and targets count it as negative, hence the minus
// signs. A discrete step of 1 gives -120, and the axis value sent with it is ignored, or the notch
// would count twice. Without steps, an axis sum of 7.5 gives -60.
void SeatInput::FrameEnded() {
  int units = 0;
  if (discrete_ != 0)
    units = -discrete_ * kUnitsPerNotch;
  else if (smooth_ != 0)
    units = -static_cast<int>(std::lround(smooth_ / kAxisPerNotch * kUnitsPerNotch));
  // Cleared even with no window under the pointer, so that movement does not carry over into a
  // later frame.
  discrete_ = 0;
  smooth_ = 0;
  if (units != 0 && over_ != nullptr) over_->Wheel(units);
}

// For a window the pointer is not over nothing need be remembered: the enter handler asks the
// target for its shape afresh.
void SeatInput::PointerChanged(InputTarget* target) {
  if (target != over_ || pointer_ == nullptr) return;
  cursors_.Apply(pointer_, enterSerial_, target->Pointer(), target->Scale());
}

// Must be called before the target is destroyed, as over_ and focus_ are plain pointers. The
// target gets no PointerLeft; with the focus cleared, keys go to the router's KeyTarget.
void SeatInput::Forget(InputTarget* target) {
  if (over_ == target) over_ = nullptr;
  if (focus_ == target) focus_ = nullptr;
}

}  // namespace mirvalo::wayland
