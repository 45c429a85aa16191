// Where the core puts things on a screen of a given size, for the
// end-to-end checks of the screenshots:
//   dial_probe WIDTH HEIGHT                -> radius=R cx=X cy=Y (shell words)
//   dial_probe WIDTH HEIGHT DEGREES FACTOR -> X Y of that dial point
#include <cstdio>
#include <cstdlib>

#include "core/clock/dial.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 5) {
    std::fprintf(stderr, "usage: dial_probe WIDTH HEIGHT [DEGREES FACTOR]\n");
    return 2;
  }
  const int width = std::atoi(argv[1]);
  const int height = std::atoi(argv[2]);
  const int radius = mirvalo::RadiusForHeight(height);
  const mirvalo::Point centre{width / 2, height / 2};
  if (argc == 3) {
    std::printf("radius=%d cx=%d cy=%d\n", radius, centre.x, centre.y);
    return 0;
  }
  const mirvalo::Point p = mirvalo::DialPoint(centre, radius, std::strtold(argv[3], nullptr),
                                              std::strtold(argv[4], nullptr));
  std::printf("%d %d\n", p.x, p.y);
  return 0;
}
