/*
 * Picks a cursor image for a requested shape and output scale and puts it on the one surface used
 * for the pointer. Apply looks through the theme loaded for that scale, falls back to a drawn
 * cross-hair, and otherwise hides the pointer. Themes and drawn buffers are kept per scale until
 * destruction, so repeated calls reuse them.
 */
#include "pointer_shapes.h"

#include <wayland-cursor.h>

#include <cstdlib>
#include <cstring>
#include <span>

#include "drawn_pointer.h"
#include "shm_picture.h"

namespace mirvalo::wayland {
namespace {

constexpr int kDefaultSize = 24;

// Each shape under its X cursor-font name first, then the names newer
// themes use.
constexpr const char* kCross[] = {"crosshair", "cross", "tcross"};
constexpr const char* kHand[] = {"hand2", "pointer", "hand1", "hand"};
constexpr const char* kArrow[] = {"left_ptr", "default", "arrow"};

// Names are tried in order and the first one the theme has wins; the empty span for None makes
// Apply's search find nothing.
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

// Text that is not a number reads as 0, so "abc" gives 24, as does 300, which is over the limit;
// "48" gives 48.
int ThemeSize() {
  const char* size = std::getenv("XCURSOR_SIZE");
  const int n = size != nullptr ? std::atoi(size) : 0;
  return n > 0 && n <= 256 ? n : kDefaultSize;
}

}  // namespace

PointerShapes::PointerShapes(wl_compositor* compositor, wl_shm* shm)
    : shm_(shm), surface_(wl_compositor_create_surface(compositor)), size_(ThemeSize()) {}

PointerShapes::~PointerShapes() {
  for (auto& [scale, theme] : themes_)
    if (theme != nullptr) wl_cursor_theme_destroy(theme);
  // Only the drawn buffers are destroyed one by one; those of theme images belong to their theme
  // and go with it.
  for (auto& [scale, drawn] : crossHairs_)
    if (drawn.buffer != nullptr) wl_buffer_destroy(drawn.buffer);
  wl_surface_destroy(surface_);
}

wl_cursor_theme* PointerShapes::Theme(int scale) {
  const auto found = themes_.find(scale);
  if (found != themes_.end()) return found->second;
  wl_cursor_theme* theme = wl_cursor_theme_load(std::getenv("XCURSOR_THEME"), size_ * scale, shm_);
  // A failed load is stored as null too, so it is not tried again for this scale.
  themes_[scale] = theme;
  return theme;
}

const PointerShapes::Drawn& PointerShapes::CrossHair(int scale) {
  Drawn& drawn = crossHairs_[scale];
  if (drawn.buffer != nullptr) return drawn;
  const DrawnPointer image = DrawCrossHair(size_ * scale, scale);
  drawn.buffer = ShmPicture(shm_, "mirvalo-cross-hair", image.size, image.size, WL_SHM_FORMAT_ARGB8888,
                            [&](unsigned char* pixels, int) {
                              // The stride is ignored: this copy relies on the rows of both
                              // pictures being packed alike.
                              std::memcpy(pixels, image.pixels.data(),
                                          image.pixels.size() * sizeof image.pixels[0]);
                            });
  // The entry stays without a buffer, so the next call tries to draw it again.
  if (drawn.buffer == nullptr) return drawn;
  drawn.size = image.size;
  drawn.hotX = image.hotX;
  drawn.hotY = image.hotY;
  return drawn;
}

void PointerShapes::Apply(wl_pointer* pointer, std::uint32_t serial, PointerShape shape,
                         int scale) {
  wl_cursor* cursor = nullptr;
  if (wl_cursor_theme* theme = Theme(scale)) {
    for (const char* name : NamesOf(shape)) {
      cursor = wl_cursor_theme_get_cursor(theme, name);
      if (cursor != nullptr) break;
    }
  }
  wl_buffer* buffer = nullptr;
  int width = 0, height = 0, hotX = 0, hotY = 0;
  if (cursor != nullptr && cursor->image_count > 0) {
    // Only the first image is used, so an animated cursor stands still.
    wl_cursor_image* image = cursor->images[0];
    buffer = wl_cursor_image_get_buffer(image);
    width = static_cast<int>(image->width);
    height = static_cast<int>(image->height);
    hotX = static_cast<int>(image->hotspot_x);
    hotY = static_cast<int>(image->hotspot_y);
  } else if (shape == PointerShape::Cross) {
    const Drawn& drawn = CrossHair(scale);
    buffer = drawn.buffer;
    width = height = drawn.size;
    hotX = drawn.hotX;
    hotY = drawn.hotY;
  }
  if (buffer == nullptr) {
    wl_pointer_set_cursor(pointer, serial, nullptr, 0, 0);
    return;
  }
  wl_surface_set_buffer_scale(surface_, scale);
  wl_surface_attach(surface_, buffer, 0, 0);
  wl_surface_damage_buffer(surface_, 0, 0, width, height);
  wl_surface_commit(surface_);
  // The hotspot is given in surface units, not buffer pixels: 24 in a scale-2 image becomes 12.
  wl_pointer_set_cursor(pointer, serial, surface_, hotX / scale, hotY / scale);
}

}  // namespace mirvalo::wayland
