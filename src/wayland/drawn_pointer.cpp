#include "drawn_pointer.h"

#include <algorithm>

namespace mirvalo::wayland {
namespace {

constexpr std::uint32_t kPointerBlack = 0xFF000000;
constexpr std::uint32_t kPointerWhite = 0xFFFFFFFF;

}  // namespace

DrawnPointer DrawCrossHair(int size, int scale) {
  scale = std::max(scale, 1);
  size = std::max(size, 8 * scale);
  DrawnPointer image;
  image.size = size;
  image.hotX = image.hotY = size / 2;
  image.pixels.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
  const auto fill = [&](int left, int top, int right, int bottom, std::uint32_t colour) {
    for (int y = std::max(top, 0); y < std::min(bottom, size); ++y)
      for (int x = std::max(left, 0); x < std::min(right, size); ++x)
        image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)] =
            colour;
  };
  // Each line is `scale` pixels wide with the hot spot in its first
  // column (row), and `scale` pixels of white on either side and at its
  // ends: the white first, the black over it.
  const int line = image.hotX;
  const int edge = scale;
  const int first = edge, last = size - edge;  // where the black arms end
  fill(line - edge, first - edge, line + scale + edge, last + edge, kPointerWhite);
  fill(first - edge, line - edge, last + edge, line + scale + edge, kPointerWhite);
  fill(line, first, line + scale, last, kPointerBlack);
  fill(first, line, last, line + scale, kPointerBlack);
  return image;
}

}  // namespace mirvalo::wayland
