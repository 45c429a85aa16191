/*
 * Keeps a copy of the pixels last presented, updated part by part from an image, and counts the
 * pixels and parts copied.
 */
#include "presented_picture.h"

#include <algorithm>

namespace mirvalo {

void PresentedPicture::Resize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), kUnknown);
}

void PresentedPicture::Present(const PixelView& image, const std::vector<Rect>& parts) {
  for (const Rect& part : parts) {
    // Clipped to both sizes, which may differ, so that neither the read nor the write leaves its
    // buffer.
    const Rect r = Intersect(Intersect(part, Rect{0, 0, width_, height_}),
                             Rect{0, 0, image.width, image.height});
    if (r.Empty()) continue;
    for (int y = r.y; y < r.y + r.height; ++y)
      std::copy_n(image.Row(y) + r.x, r.width,
                  pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + r.x);
    // Overlapping parts count twice: two equal 10 x 10 parts add 200.
    presented_ += static_cast<long long>(r.width) * r.height;
    ++presentations_;
  }
}

}  // namespace mirvalo
