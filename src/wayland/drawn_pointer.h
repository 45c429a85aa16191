#pragma once
#include <cstdint>
#include <vector>

namespace mirvalo::wayland {

// A pointer image the saver draws itself, for a cursor theme that lacks
// the shape: libwayland-cursor's built-in shapes, all a system without a
// theme has, include an arrow and a hand but no cross-hair.
struct DrawnPointer {
  int size = 0;              // width and height in pixels
  int hotX = 0, hotY = 0;    // the hot spot, in pixels
  std::vector<std::uint32_t> pixels;  // premultiplied ARGB, row after row
};

// A cross-hair `size` pixels across (a theme's size times the output's
// scale): black lines `scale` pixels wide, edged in white so that it shows
// on the black clock and on the silver hands alike, hot spot at its centre.
DrawnPointer DrawCrossHair(int size, int scale);

}  // namespace mirvalo::wayland
