#pragma once
#include <cairo.h>
#include <wayland-client.h>

#include <array>
#include <cstddef>
#include <functional>

#include "core/draw/rect.h"

struct wl_subcompositor;

namespace mirvalo::wayland {

// The parts of a window that lie over its clock image (the link's
// letters, the panel, the hint), each on a subsurface of the window's
// surface with a small buffer of its own. The compositor lays them over
// the image, so the image's buffer holds the clock alone and the canvas
// can draw straight into it. They take no input: the pointer is the
// window's wherever it is. What is shown here shows with the window
// surface's next commit.
class PartSurfaces final {
 public:
  static constexpr std::size_t kMost = 3;
  // Paints the part in a transparent ARGB target whose top-left pixel is
  // the window's (left, top).
  using Painter = std::function<void(cairo_t* cr, int left, int top)>;

  PartSurfaces(wl_compositor* compositor, wl_subcompositor* subcompositor, wl_shm* shm,
               wl_surface* window);
  ~PartSurfaces();
  PartSurfaces(const PartSurfaces&) = delete;
  PartSurfaces& operator=(const PartSurfaces&) = delete;

  wl_surface* Window() const { return window_; }
  // Shows part `index` over `rect` of the window's pixels, as `paint`
  // paints it, on a window whose buffers are `scale` times its size; an
  // empty rectangle takes the part away.
  void Show(std::size_t index, const Rect& rect, int scale, const Painter& paint);
  // Parts left as they are: a compositor may take a surface's last damage
  // for new again each time the window's surface is committed, and draw
  // the part afresh every frame; a commit without damage ends that.
  void Settle();

 private:
  struct Part {
    wl_surface* surface = nullptr;
    wl_subsurface* subsurface = nullptr;
    bool mapped = false;
    bool damaged = false;  // its last commit carried damage
  };
  Part& Made(std::size_t index);

  wl_compositor* compositor_;
  wl_subcompositor* subcompositor_;
  wl_shm* shm_;
  wl_surface* window_;
  std::array<Part, kMost> parts_;
};

}  // namespace mirvalo::wayland
