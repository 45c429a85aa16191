/*
 * Keeps one window and one image for the hint, made at the first Show() and reused until
 * destruction. Show() lays the text out, moves the window, redraws the image if needed and copies
 * it over; Redraw() only copies the finished image again.
 */
#include "hint_window.h"

#include "cairo/text_painter.h"
#include "cairo/window_compositor.h"

namespace mirvalo::x11 {

HintWindow::HintWindow(Display* display, int dpi) : display_(display), dpi_(dpi) {}

HintWindow::~HintWindow() {
  // The frame draws into the window, so it is let go while the window still exists.
  frame_.reset();
  if (window_ != kNone) XDestroyWindow(display_, window_);
}

void HintWindow::Show(std::string_view text, int rootX, int rootY) {
  const bool newText = text != text_;
  text_ = std::string(text);
  const int screen = DefaultScreen(display_);
  const HintLayout hint =
      PlaceHint(TextPainter::Measure(HintFontFor(dpi_), text_), rootX, rootY,
                {DisplayWidth(display_, screen), DisplayHeight(display_, screen)}, dpi_);
  const Rect& box = hint.box;
  if (window_ == kNone) {
    XSetWindowAttributes attributes{};
    // Keeps the window manager from placing or decorating the hint. X refuses a window of size
    // zero, hence 1 by 1 until the real box is set below.
    attributes.override_redirect = True;
    attributes.background_pixel = BlackPixel(display_, screen);
    window_ = XCreateWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, CopyFromParent,
                            InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel,
                            &attributes);
    XSelectInput(display_, window_, ExposureMask);
    frame_ = std::make_unique<WindowFrame>(display_, window_, DefaultVisual(display_, screen),
                                           DefaultDepth(display_, screen));
  }
  XMoveResizeWindow(display_, window_, box.x, box.y, static_cast<unsigned>(box.width),
                    static_cast<unsigned>(box.height));
  const Size size{box.width, box.height};
  // A hint that only moves keeps its pixels and is not drawn again.
  if (newText || size != size_) {
    size_ = size;
    frame_->Resize(size);
    cairo_t* cr = cairo_create(frame_->Surface());
    // The layout is in root coordinates but the image starts at 0,0, so the box's corner is passed
    // along.
    PaintHint(cr, hint, text_, box.x, box.y);
    cairo_destroy(cr);
  }
  XMapRaised(display_, window_);
  // Copied after mapping, because what is drawn into an unmapped window is lost.
  frame_->Put({0, 0, size_.width, size_.height});
  shown_ = true;
}

void HintWindow::Hide() {
  if (shown_) XUnmapWindow(display_, window_);
  shown_ = false;
}

void HintWindow::Redraw(Window window) {
  if (shown_ && window == window_) frame_->Put({0, 0, size_.width, size_.height});
}

}  // namespace mirvalo::x11
