#pragma once
#include <wayland-client.h>

#include <map>

#include "core/window/saver_shell.h"

struct wl_cursor_theme;

namespace mirvalo::wayland {

// The pointer shapes the saver shows, from the user's cursor theme
// (XCURSOR_THEME and XCURSOR_SIZE, as other Wayland clients read them),
// one theme per output scale so that a scale-2 output gets sharp shapes.
// A cross-hair the theme lacks is drawn here instead.
class PointerShapes final {
 public:
  PointerShapes(wl_compositor* compositor, wl_shm* shm);
  ~PointerShapes();
  PointerShapes(const PointerShapes&) = delete;
  PointerShapes& operator=(const PointerShapes&) = delete;

  // Sets the pointer of `pointer` to `shape` at `scale`; no surface for
  // PointerShape::None, nor for a hand or an arrow the theme lacks.
  void Apply(wl_pointer* pointer, std::uint32_t serial, PointerShape shape, int scale);

 private:
  wl_cursor_theme* Theme(int scale);
  // The drawn cross-hair at `scale`, made at its first use; null when no
  // shared memory could be had for it.
  struct Drawn {
    wl_buffer* buffer = nullptr;
    int size = 0, hotX = 0, hotY = 0;
  };
  const Drawn& CrossHair(int scale);

  wl_shm* shm_;
  wl_surface* surface_;
  int size_;
  std::map<int, wl_cursor_theme*> themes_;
  std::map<int, Drawn> crossHairs_;
};

}  // namespace mirvalo::wayland
