#pragma once
#include "xlib.h"

#include <string_view>
#include <vector>

#include "cairo/window_compositor.h"
#include "core/draw/rect.h"
#include "window_frame.h"

namespace mirvalo::x11 {

// The window's one image, made before the compositor whose canvas draws
// into it and dropped after it.
struct SharedImage {
  SharedImage(Display* display, Drawable window, Visual* visual, int depth)
      : frame(display, window, visual, depth) {}
  WindowFrame frame;
};

// What a saver window shows, in one X window: the canvas draws straight
// into the window's one image, and Present() sends the pixels the core
// found changed from it, composing apart only the pieces where the link's
// letters or the panel lie over the image.
//
// As a shell window it shows the picture and tells errors; its place, the
// pointer, the hint and opening the address belong to a window of the
// saver's own, which overrides them (a window borrowed from XScreenSaver
// does not).
class ClockView : private SharedImage, public WindowCompositor {
 public:
  ClockView(Display* display, Drawable window, Visual* visual, int depth, Size clientSize,
            int dpi);

  // Sends what changed and whatever else is due.
  void Present(const std::vector<Rect>& changed) override;
  void ReportError(std::string_view message) noexcept override;

  // The native window has taken this size.
  void SetClientSize(Size size) { WindowCompositor::SetClientSize(size, PixelsPerInch()); }
  // A part of the window that the server lost: sent at the next Present.
  using WindowCompositor::Repaint;

 private:
  void Send(const Piece& piece);
};

}  // namespace mirvalo::x11
