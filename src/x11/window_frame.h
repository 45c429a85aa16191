#pragma once
#include "xlib.h"
#include <cairo.h>

#include "cairo/cairo_canvas.h"
#include "core/draw/rect.h"
#include "core/window/saver_shell.h"

namespace mirvalo::x11 {

// The one full-size image of a window: the clock's canvas draws straight
// into it and parts of it go to the server a rectangle at a time, through
// shared memory where the server offers it, XPutImage otherwise. Where the
// visual's pixels are not laid out as Cairo's RGB24 the canvas draws into
// a buffer of that layout instead, and parts are converted as they go.
//
// Every allocation is checked: when one fails the frame holds no image
// (puts do nothing) and std::runtime_error names the size it could not get.
class WindowFrame final : public PixelStore {
 public:
  WindowFrame(Display* display, Drawable window, Visual* visual, int depth);
  ~WindowFrame() override;
  WindowFrame(const WindowFrame&) = delete;
  WindowFrame& operator=(const WindowFrame&) = delete;

  Block Provide(int width, int height) override;
  void Drop() override;

  // An image of this size for drawing with Cairo apart from a canvas: its
  // surface is Surface(). Throws as Provide does.
  void Resize(Size size);
  // The surface Resize made; null without one.
  cairo_surface_t* Surface() const { return surface_; }

  // Sends this part of the image to the window, at the same place.
  void Put(const Rect& rect);
  // Sends a small RGB24 picture, composed apart, to the window at (x, y).
  void PutPicture(cairo_surface_t* picture, int x, int y);
  // Shows the window's own background in this part of the window.
  void Clear(const Rect& rect);
  // Waits until the server has read every part sent from shared memory:
  // after this the image may be drawn on again.
  void Finish();

 private:
  void Allocate(int width, int height);
  bool AttachSharedImage(int width, int height);
  void AllocatePlainImage(int width, int height);
  // Whether the image's pixel layout is cairo's RGB24, so cairo can draw
  // straight into it.
  bool SameLayoutAsCairo() const;
  // Copies pixels from an RGB24 buffer into an image whose layout differs.
  void Convert(XImage* to, const unsigned char* from, int stride, const Rect& part,
               int toX, int toY) const;

  Display* display_;
  Drawable window_;
  Visual* visual_;
  int depth_;
  GC gc_;
  Size size_;
  bool shmPossible_;
  bool shm_ = false;
  bool unfinished_ = false;
  XShmSegmentInfo shmInfo_{};
  XImage* image_ = nullptr;
  // The canvas's buffer when it cannot draw into the image itself.
  unsigned char* separate_ = nullptr;
  int separateStride_ = 0;
  cairo_surface_t* surface_ = nullptr;
};

}  // namespace mirvalo::x11
