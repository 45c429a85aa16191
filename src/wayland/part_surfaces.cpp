#include "part_surfaces.h"

#include "shm_picture.h"

namespace mirvalo::wayland {
namespace {

// A part's buffer lives until the compositor gives it back: nothing but
// the compositor's copy is kept of it.
const wl_buffer_listener kGoneWhenReleased{
    [](void*, wl_buffer* buffer) { wl_buffer_destroy(buffer); },
};

// `rect` grown to whole surface units.
Rect OnUnits(const Rect& rect, int scale) {
  const int x1 = rect.x / scale * scale, y1 = rect.y / scale * scale;
  const int x2 = (rect.x + rect.width + scale - 1) / scale * scale;
  const int y2 = (rect.y + rect.height + scale - 1) / scale * scale;
  return {x1, y1, x2 - x1, y2 - y1};
}

// A transparent ARGB8888 buffer of `rect`'s size with the part painted
// on it; null when there is no memory for it.
wl_buffer* Painted(wl_shm* shm, const Rect& rect, const PartSurfaces::Painter& paint) {
  wl_buffer* buffer = ShmPicture(shm, "mirvalo-part", rect.width, rect.height,
                                 WL_SHM_FORMAT_ARGB8888, [&](unsigned char* pixels, int stride) {
                                   cairo_surface_t* target = cairo_image_surface_create_for_data(
                                       pixels, CAIRO_FORMAT_ARGB32, rect.width, rect.height, stride);
                                   cairo_t* cr = cairo_create(target);
                                   paint(cr, rect.x, rect.y);
                                   cairo_destroy(cr);
                                   cairo_surface_flush(target);
                                   cairo_surface_destroy(target);
                                 });
  if (buffer != nullptr) wl_buffer_add_listener(buffer, &kGoneWhenReleased, nullptr);
  return buffer;
}

}  // namespace

PartSurfaces::PartSurfaces(wl_compositor* compositor, wl_subcompositor* subcompositor,
                           wl_shm* shm, wl_surface* window)
    : compositor_(compositor), subcompositor_(subcompositor), shm_(shm), window_(window) {}

PartSurfaces::~PartSurfaces() {
  for (Part& p : parts_) {
    if (p.subsurface != nullptr) wl_subsurface_destroy(p.subsurface);
    if (p.surface != nullptr) wl_surface_destroy(p.surface);
  }
}

// Made on first use, in the order of their indices: each new subsurface
// goes above those before it.
PartSurfaces::Part& PartSurfaces::Made(std::size_t index) {
  for (std::size_t i = 0; i <= index; ++i) {
    Part& p = parts_[i];
    if (p.surface != nullptr) continue;
    p.surface = wl_compositor_create_surface(compositor_);
    p.subsurface = wl_subcompositor_get_subsurface(subcompositor_, p.surface, window_);
    wl_region* none = wl_compositor_create_region(compositor_);
    wl_surface_set_input_region(p.surface, none);
    wl_region_destroy(none);
  }
  return parts_[index];
}

void PartSurfaces::Show(std::size_t index, const Rect& rect, int scale, const Painter& paint) {
  if (index >= kMost) return;
  if (rect.Empty()) {
    Part& p = parts_[index];
    if (!p.mapped) return;
    wl_surface_attach(p.surface, nullptr, 0, 0);
    wl_surface_commit(p.surface);
    p.mapped = false;
    return;
  }
  scale = scale > 0 ? scale : 1;
  const Rect units = OnUnits(rect, scale);
  wl_buffer* buffer = Painted(shm_, units, paint);
  if (buffer == nullptr) return;
  Part& p = Made(index);
  wl_subsurface_set_position(p.subsurface, units.x / scale, units.y / scale);
  wl_surface_set_buffer_scale(p.surface, scale);
  wl_surface_attach(p.surface, buffer, 0, 0);
  wl_surface_damage_buffer(p.surface, 0, 0, units.width, units.height);
  wl_surface_commit(p.surface);
  p.mapped = true;
  p.damaged = true;
}

void PartSurfaces::Settle() {
  for (Part& p : parts_) {
    if (!p.damaged) continue;
    wl_surface_commit(p.surface);
    p.damaged = false;
  }
}

}  // namespace mirvalo::wayland
