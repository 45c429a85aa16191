#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/draw/pixel_view.h"
#include "core/draw/rect.h"

namespace mirvalo {

// What a window shows, kept apart from the image it is shown from: the
// parts presented are copied in and counted, as a window system would
// receive them. The benchmarks count with it and tests compare against it.
class PresentedPicture {
 public:
  // Nothing known is shown: every pixel holds a value no image has.
  void Resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), kUnknown);
  }
  void Present(const PixelView& image, const std::vector<Rect>& parts) {
    for (const Rect& part : parts) {
      const Rect r = Intersect(Intersect(part, Rect{0, 0, width_, height_}), Rect{0, 0, image.width, image.height});
      if (r.Empty()) continue;
      for (int y = r.y; y < r.y + r.height; ++y)
        std::copy_n(image.Row(y) + r.x, r.width, pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + r.x);
      presented_ += static_cast<long long>(r.width) * r.height;
      ++presentations_;
    }
  }

  PixelView View() const { return {pixels_.data(), width_, width_, height_}; }
  std::uint32_t At(int x, int y) const {
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
  }
  long long PixelsPresented() const { return presented_; }
  long long Presentations() const { return presentations_; }

  static constexpr std::uint32_t kUnknown = 0xDEADBEEF;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
  long long presented_ = 0;
  long long presentations_ = 0;
};

}  // namespace mirvalo
