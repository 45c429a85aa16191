#pragma once
#include "xlib.h"

#include <memory>
#include <string>
#include <string_view>

#include "core/draw/font.h"
#include "window_frame.h"

namespace mirvalo::x11 {

// A control's hint: a small box with one line of text below the pointer.
// When it comes and goes is the window model's matter. Its font, margins
// and distance from the pointer are given at 96 DPI and grow with the
// monitor's DPI, as a desktop's own hints do.
class Tooltip {
 public:
  Tooltip(Display* display, FontSpec font, int dpi);
  ~Tooltip();
  Tooltip(const Tooltip&) = delete;
  Tooltip& operator=(const Tooltip&) = delete;

  // Shows the text below the pointer, which is at this root position.
  void Show(std::string_view text, int rootX, int rootY);
  void Hide();
  // Draws the box again after the server lost its contents.
  void Redraw(Window window);

  Window NativeWindow() const { return window_; }

 private:
  Display* display_;
  FontSpec font_;
  int paddingX_, paddingY_, offsetBelowPointer_;
  std::string text_;
  Window window_ = kNone;
  std::unique_ptr<WindowFrame> frame_;
  int width_ = 0, height_ = 0;
  bool shown_ = false;
};

}  // namespace mirvalo::x11
