#pragma once
#include "xlib.h"

#include <memory>
#include <string>

#include "font.h"
#include "ticks.h"
#include "window_frame.h"

namespace mirvalo::x11 {

// A control's hint: a small box with one line of text that appears below
// the pointer once it has rested on the control, and goes when the pointer
// leaves, a button is pressed, or after a while.
class Tooltip {
 public:
  static constexpr Tick kRestMs = 500;
  static constexpr Tick kShownMs = 2500;

  Tooltip(Display* display, std::string text, FontSpec font);
  ~Tooltip();
  Tooltip(const Tooltip&) = delete;
  Tooltip& operator=(const Tooltip&) = delete;

  // The pointer is over the control at this root position.
  void PointerAt(Tick now, int rootX, int rootY);
  void PointerLeft() { Hide(); }
  void ButtonPressed() { Hide(); }

  // The next moment at which the tooltip changes, or -1 for none.
  Tick NextDeadline() const;
  void RunDue(Tick now);
  // Draws the box again after the server lost its contents.
  void Redraw(Window window);

  bool Shown() const { return shown_; }
  Window NativeWindow() const { return window_; }

 private:
  void Show();
  void Hide();

  Display* display_;
  std::string text_;
  FontSpec font_;
  Window window_ = kNone;
  std::unique_ptr<WindowFrame> frame_;
  int width_ = 0, height_ = 0;
  int rootX_ = 0, rootY_ = 0;
  Tick showAt_ = -1;
  Tick hideAt_ = -1;
  bool shown_ = false;
};

}  // namespace mirvalo::x11
