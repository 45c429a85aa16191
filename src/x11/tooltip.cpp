/*
 * Shows one line of text in an override-redirect window that is created at the first Show and
 * reused afterwards. Show measures the text, places the box, redraws the WindowFrame image only
 * when text or size changed, then maps the window and sends the image. Redraw sends that same
 * image again without drawing, and Hide only unmaps, so both window and image survive until
 * destruction.
 */
#include "tooltip.h"

#include <algorithm>
#include <utility>

#include "core/clock/layout.h"
#include "cairo/text_painter.h"

namespace mirvalo::x11 {
namespace {

constexpr int kPaddingX = 3;
constexpr int kPaddingY = 1;
// Below the pointer's hot spot, clear of a pointer of the usual size.
constexpr int kOffsetBelowPointer = 20;
// The usual colours of a hint: black on pale yellow, a black frame.
constexpr double kBack[3] = {1.0, 1.0, 225 / 255.0};

}  // namespace

Tooltip::Tooltip(Display* display, FontSpec font, int dpi)
    : display_(display),
      font_(std::move(font)),
      paddingX_(layout::Scaled(kPaddingX, dpi)),
      paddingY_(layout::Scaled(kPaddingY, dpi)),
      offsetBelowPointer_(layout::Scaled(kOffsetBelowPointer, dpi)) {
  // At least one pixel, however far the scaling shrinks the font.
  font_.heightPx = std::max(1, layout::Scaled(font_.heightPx, dpi));
}

Tooltip::~Tooltip() {
  // The frame refers to the window, so it goes while the window still exists.
  frame_.reset();
  if (window_ != kNone) XDestroyWindow(display_, window_);
}

void Tooltip::Show(std::string_view text, int rootX, int rootY) {
  // Compared before text_ is overwritten, since this decides below whether the image must be
  // redrawn.
  const bool newText = text != text_;
  text_ = std::string(text);
  const Size measured = TextPainter::Measure(font_, text_);
  // The last 2 is the one-pixel border on both sides: text 50 wide with a padding of 3 gives 50 +
  // 6 + 2 = 58.
  const int width = measured.width + 2 * paddingX_ + 2,
            height = measured.height + 2 * paddingY_ + 2;
  const int screen = DefaultScreen(display_);
  if (window_ == kNone) {
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = BlackPixel(display_, screen);
    window_ = XCreateWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, CopyFromParent,
                            InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel,
                            &attributes);
    XSelectInput(display_, window_, ExposureMask);
    frame_ = std::make_unique<WindowFrame>(display_, window_, DefaultVisual(display_, screen),
                                           DefaultDepth(display_, screen));
  }
  // Kept on the screen: the link sits at the top-left, so only the right
  // and bottom edges can cut it off.
  const int x = std::max(0, std::min(rootX, DisplayWidth(display_, screen) - width));
  // With a screen height of 1080, a box 20 high and an offset of 20, a pointer at 1070 gives
  // min(1090, 1060) = 1060. The outer max keeps the top edge visible when the box is taller than
  // the screen.
  const int y =
      std::max(0, std::min(rootY + offsetBelowPointer_, DisplayHeight(display_, screen) - height));
  XMoveResizeWindow(display_, window_, x, y, static_cast<unsigned>(width),
                    static_cast<unsigned>(height));
  if (newText || width != width_ || height != height_) {
    width_ = width;
    height_ = height;
    frame_->Resize({width, height});
    cairo_t* cr = cairo_create(frame_->Surface());
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    // Filling all but the outermost pixels leaves the black paint as the border.
    cairo_rectangle(cr, 1, 1, width - 2, height - 2);
    cairo_set_source_rgb(cr, kBack[0], kBack[1], kBack[2]);
    cairo_fill(cr);
    TextPainter::Draw(cr, font_, text_, 1 + paddingX_, 1 + paddingY_);
    cairo_destroy(cr);
  }
  // Mapped before the put, as X discards what is drawn into an unmapped window.
  XMapRaised(display_, window_);
  frame_->Put({0, 0, width_, height_});
  shown_ = true;
}

void Tooltip::Hide() {
  if (shown_) XUnmapWindow(display_, window_);
  shown_ = false;
}

void Tooltip::Redraw(Window window) {
  if (shown_ && window == window_) frame_->Put({0, 0, width_, height_});
}

}  // namespace mirvalo::x11
