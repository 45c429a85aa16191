/*
 * Puts a cursor theme's image for a shape on one surface, which serves as the pointer's picture at
 * every scale. Apply gets the theme from Theme, which loads it on first use of a scale and keeps
 * it, then tries the shape's names in order. Where no image is found the pointer is hidden.
 */
#include "cursor_shapes.h"

#include <wayland-cursor.h>

#include <cstdlib>
#include <span>

namespace mirvalo::wayland {
namespace {

constexpr int kDefaultSize = 24;

// Each shape under its X cursor-font name first, then the names newer
// themes use.
constexpr const char* kCross[] = {"crosshair", "cross", "tcross"};
constexpr const char* kHand[] = {"hand2", "pointer", "hand1", "hand"};
constexpr const char* kArrow[] = {"left_ptr", "default", "arrow"};

std::span<const char* const> NamesOf(PointerShape shape) {
  switch (shape) {
    case PointerShape::Cross:
      return kCross;
    case PointerShape::HandPoint:
      return kHand;
    case PointerShape::Arrow:
      return kArrow;
    case PointerShape::None:
      break;
  }
  return {};
}

int ThemeSize() {
  const char* size = std::getenv("XCURSOR_SIZE");
  // Unset, non-numeric, zero, negative and over 256 all end in the default size.
  const int n = size != nullptr ? std::atoi(size) : 0;
  return n > 0 && n <= 256 ? n : kDefaultSize;
}

}  // namespace

CursorShapes::CursorShapes(wl_compositor* compositor, wl_shm* shm)
    : shm_(shm), surface_(wl_compositor_create_surface(compositor)), size_(ThemeSize()) {}

CursorShapes::~CursorShapes() {
  for (auto& [scale, theme] : themes_)
    if (theme != nullptr) wl_cursor_theme_destroy(theme);
  wl_surface_destroy(surface_);
}

wl_cursor_theme* CursorShapes::Theme(int scale) {
  const auto found = themes_.find(scale);
  if (found != themes_.end()) return found->second;
  // The size grows with the scale: 24 at scale 2 loads 48-pixel images. A failed load is stored as
  // null too, so it is not tried again.
  wl_cursor_theme* theme = wl_cursor_theme_load(std::getenv("XCURSOR_THEME"), size_ * scale, shm_);
  themes_[scale] = theme;
  return theme;
}

void CursorShapes::Apply(wl_pointer* pointer, std::uint32_t serial, PointerShape shape,
                         int scale) {
  wl_cursor* cursor = nullptr;
  if (wl_cursor_theme* theme = Theme(scale)) {
    for (const char* name : NamesOf(shape)) {
      cursor = wl_cursor_theme_get_cursor(theme, name);
      if (cursor != nullptr) break;
    }
  }
  // PointerShape::None also ends here, since its list of names is empty.
  if (cursor == nullptr || cursor->image_count == 0) {
    wl_pointer_set_cursor(pointer, serial, nullptr, 0, 0);
    return;
  }
  // Only the first image is used, so an animated cursor stands still. Its buffer belongs to the
  // theme and must not be destroyed here.
  wl_cursor_image* image = cursor->images[0];
  wl_buffer* buffer = wl_cursor_image_get_buffer(image);
  wl_surface_set_buffer_scale(surface_, scale);
  wl_surface_attach(surface_, buffer, 0, 0);
  wl_surface_damage_buffer(surface_, 0, 0, static_cast<int32_t>(image->width),
                           static_cast<int32_t>(image->height));
  wl_surface_commit(surface_);
  // The hot spot is given in image pixels but wanted in surface units: 23 at scale 2 becomes 11.
  wl_pointer_set_cursor(pointer, serial, surface_, static_cast<int32_t>(image->hotspot_x) / scale,
                        static_cast<int32_t>(image->hotspot_y) / scale);
}

}  // namespace mirvalo::wayland
