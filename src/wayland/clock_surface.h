#pragma once
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "cairo/window_compositor.h"
#include "core/draw/rect.h"
#include "output_surface.h"
#include "part_surfaces.h"
#include "shm_buffers.h"

namespace mirvalo::wayland {

// The memory of a window's clock image, made before the compositor whose
// canvas draws into it and dropped after it.
struct ImageBuffers {
  explicit ImageBuffers(wl_shm* shm) : buffers(shm) {}
  ShmBuffers buffers;
};

// What a saver window shows on its surface: the clock image, which the
// canvas draws straight into the buffer the surface shows, and over it
// the link's letters, the panel and the hint, each on a subsurface of its
// own that changes only when that part does. Committed with what changed
// as the surface's damage.
class ClockSurface : private ImageBuffers, public WindowCompositor {
 public:
  explicit ClockSurface(wl_shm* shm);
  ~ClockSurface() override;

  // The surface now has this size in pixels at this resolution; the
  // window model's resize follows. Throws as SetPictureSize does.
  void SetClientSize(Size size, int dpi);
  // Sends what is to be sent to `surface`, unless the compositor has not
  // yet shown the last frame; then it waits for the next call. Without an
  // image of the surface's size, the surface is covered black.
  void Send(OutputSurface& surface);
  // `surface` is new: the whole picture goes to it.
  void SendAllTo(OutputSurface& surface);

 protected:
  const ShmBuffers& Buffers() const { return buffers; }

 private:
  // Brings the parts over the image on `surface` up to date.
  void SendParts(OutputSurface& surface);
  void HideParts();

  std::unique_ptr<PartSurfaces> parts_;
  // What each part showed when last sent; nullopt where it must be sent.
  std::array<std::optional<PartLook>, PartSurfaces::kMost> sent_;
  bool covered_ = false;  // black shown for want of an image
};

}  // namespace mirvalo::wayland
