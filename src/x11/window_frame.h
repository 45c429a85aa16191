#pragma once
#include "xlib.h"
#include <cairo.h>

#include "rect.h"
#include "saver_host.h"

namespace mirvalo::x11 {

// The pixels a window shows, composed on the client side and sent to the
// server a rectangle at a time: through shared memory where the server
// offers it, XPutImage otherwise. Cairo draws into it as a 32-bit RGB image.
class WindowFrame {
 public:
  WindowFrame(Display* display, Drawable window, Visual* visual, int depth);
  ~WindowFrame();
  WindowFrame(const WindowFrame&) = delete;
  WindowFrame& operator=(const WindowFrame&) = delete;

  // Reallocates for a new window size; the contents become black.
  void Resize(Size size);
  Size GetSize() const { return size_; }
  // The composed pixels; valid until the next Resize.
  cairo_surface_t* Surface() const { return surface_; }
  // Sends this part of the frame to the window.
  void Put(const Rect& rect);

  bool UsesSharedMemory() const { return shm_; }

 private:
  void Allocate();
  void Release();
  bool AttachSharedImage();
  // Whether the image's pixel layout is cairo's RGB24, so cairo can draw
  // straight into it.
  bool SameLayoutAsCairo() const;

  Display* display_;
  Drawable window_;
  Visual* visual_;
  int depth_;
  GC gc_;
  Size size_;
  bool shmPossible_;
  bool shm_ = false;
  XShmSegmentInfo shmInfo_{};
  XImage* image_ = nullptr;
  // Cairo's buffer when it cannot draw into the image itself.
  unsigned char* separate_ = nullptr;
  cairo_surface_t* surface_ = nullptr;
};

}  // namespace mirvalo::x11
