#pragma once
#include <cstddef>
#include <cstdint>

namespace mirvalo {

// Read access to an image of 32-bit pixels, whatever their channel order:
// rows `stride` pixels apart, top row first.
struct PixelView {
  const std::uint32_t* pixels = nullptr;
  std::ptrdiff_t stride = 0;
  int width = 0;
  int height = 0;

  const std::uint32_t* Row(int y) const { return pixels + y * stride; }
};

}  // namespace mirvalo
