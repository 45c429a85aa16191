#pragma once
#include <wayland-client.h>

#include <map>

#include "core/window/saver_shell.h"

struct wl_cursor_theme;

namespace mirvalo::wayland {

// The pointer shapes the saver shows, from the user's cursor theme
// (XCURSOR_THEME and XCURSOR_SIZE, as other Wayland clients read them),
// one theme per output scale so that a scale-2 output gets sharp shapes.
class CursorShapes final {
 public:
  CursorShapes(wl_compositor* compositor, wl_shm* shm);
  ~CursorShapes();
  CursorShapes(const CursorShapes&) = delete;
  CursorShapes& operator=(const CursorShapes&) = delete;

  // Sets the pointer of `pointer` to `shape` at `scale`; no surface for
  // PointerShape::None or a shape the theme lacks.
  void Apply(wl_pointer* pointer, std::uint32_t serial, PointerShape shape, int scale);

 private:
  wl_cursor_theme* Theme(int scale);

  wl_shm* shm_;
  wl_surface* surface_;
  int size_;
  std::map<int, wl_cursor_theme*> themes_;
};

}  // namespace mirvalo::wayland
