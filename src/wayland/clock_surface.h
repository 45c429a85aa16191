#pragma once
#include <vector>

#include "cairo/window_compositor.h"
#include "core/draw/rect.h"
#include "output_surface.h"
#include "shm_buffers.h"

namespace mirvalo::wayland {

// What a saver window shows on its surface: the compositor's
// picture of the window (the clock image in memory of its own, the link's
// letters, the panel and the hint over it), copied into whichever of the
// two shared-memory buffers the compositor is not reading, with what that
// buffer missed while the other was shown, and committed as the surface's
// damage.
class ClockSurface : public WindowCompositor {
 public:
  explicit ClockSurface(wl_shm* shm);

  // The surface now has this size in pixels at this resolution; the
  // window model's resize follows. Throws as SetPictureSize does.
  void SetClientSize(Size size, int dpi);
  // Sends what is to be sent to `surface`, unless the compositor still
  // reads both buffers; then it waits for the next call. Without buffers
  // of the surface's size, the surface is covered black.
  void Send(OutputSurface& surface);
  // `surface` is new: the whole picture goes to it.
  void SendAllTo(OutputSurface& surface);

 private:
  // Puts one part of the window into a buffer's pixels.
  void Compose(unsigned char* pixels, const Rect& part, cairo_t*& cr);
  void CopyImage(unsigned char* pixels, const Rect& part);

  ShmBuffers buffers_;
  bool covered_ = false;  // black shown for want of buffers
};

}  // namespace mirvalo::wayland
