#pragma once
#include "xlib.h"

#include <memory>
#include <string>
#include <string_view>

#include "core/window/window_layout.h"
#include "window_frame.h"

namespace mirvalo::x11 {

// The link's hint as a window of its own, so that it may reach past the
// saver window's edge: the core's hint box, kept on the screen. When it
// comes and goes is the window model's matter.
class HintWindow {
 public:
  HintWindow(Display* display, int dpi);
  ~HintWindow();
  HintWindow(const HintWindow&) = delete;
  HintWindow& operator=(const HintWindow&) = delete;

  // Shows the text below the pointer, which is at this root position.
  void Show(std::string_view text, int rootX, int rootY);
  void Hide();
  // Draws the box again after the server lost its contents.
  void Redraw(Window window);

  Window NativeWindow() const { return window_; }

 private:
  Display* display_;
  int dpi_;
  std::string text_;
  Window window_ = kNone;
  std::unique_ptr<WindowFrame> frame_;
  Size size_;
  bool shown_ = false;
};

}  // namespace mirvalo::x11
