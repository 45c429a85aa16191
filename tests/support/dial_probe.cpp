// Prints where the core puts the parts of the face that the end-to-end
// tests look for on a window of the given client size, so that the tests
// check the screen against the core's own geometry:
//   centre-x centre-y radius mark-x mark-y0 mark-y1
// where the mark is the hour mark at 6 o'clock, from its inner to its
// outer end (the hands never reach it). With a DPI as well it prints the
// layout a preview test checks the screen against:
//   panel X Y W H / font PX / numeral I X Y (the dial point, twelve lines)
// With DEGREES and FACTOR instead it prints the X Y of that dial point.
#include <cstdio>
#include <cstdlib>

#include "core/clock/dial.h"
#include "dial_point.h"
#include "core/window/window_layout.h"

int main(int argc, char** argv) {
  if (argc < 3 || argc > 5) {
    std::fprintf(stderr, "usage: dial_probe WIDTH HEIGHT [DPI | DEGREES FACTOR]\n");
    return 2;
  }
  const int width = std::atoi(argv[1]), height = std::atoi(argv[2]);
  const mirvalo::Point centre{width / 2, height / 2};
  const int radius = mirvalo::RadiusForHeight(height);
  if (argc == 5) {
    const mirvalo::Point p = mirvalo::testing::DialPoint(centre, radius, std::strtold(argv[3], nullptr),
                                                std::strtold(argv[4], nullptr));
    std::printf("%d %d\n", p.x, p.y);
    return 0;
  }
  if (argc == 4) {
    const mirvalo::WindowLayout layout = mirvalo::LayoutFor({width, height}, std::atoi(argv[3]));
    const mirvalo::Rect& p = layout.panel;
    std::printf("panel %d %d %d %d\nfont %d\n", p.x, p.y, p.width, p.height,
                layout.windowFont.heightPx);
    for (int i = 1; i <= 12; ++i) {
      const mirvalo::Point at = mirvalo::testing::DialPoint(centre, radius, 30 * i, 1.3L);
      std::printf("numeral %d %d %d\n", i, at.x, at.y);
    }
    return 0;
  }
  const mirvalo::Point inner = mirvalo::testing::DialPoint(centre, radius, 180, 1.05L);
  const mirvalo::Point outer = mirvalo::testing::DialPoint(centre, radius, 180, 1.2L);
  std::printf("%d %d %d %d %d %d\n", centre.x, centre.y, radius, inner.x, inner.y, outer.y);
  return 0;
}
