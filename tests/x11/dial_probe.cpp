// Prints where the core puts the parts of the face that the end-to-end
// tests look for on a window of the given client size, so that the tests
// check the screen against the core's own geometry:
//   centre-x centre-y radius mark-x mark-y0 mark-y1
// where the mark is the hour mark at 6 o'clock, from its inner to its
// outer end (the hands never reach it). With DEGREES and FACTOR it prints
// the X Y of that dial point instead.
#include <cstdio>
#include <cstdlib>

#include "dial.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 5) {
    std::fprintf(stderr, "usage: dial_probe WIDTH HEIGHT [DEGREES FACTOR]\n");
    return 2;
  }
  const int width = std::atoi(argv[1]), height = std::atoi(argv[2]);
  const mirvalo::Point centre{width / 2, height / 2};
  const int radius = mirvalo::RadiusForHeight(height);
  if (argc == 5) {
    const mirvalo::Point p = mirvalo::DialPoint(centre, radius, std::strtold(argv[3], nullptr),
                                                std::strtold(argv[4], nullptr));
    std::printf("%d %d\n", p.x, p.y);
    return 0;
  }
  const mirvalo::Point inner = mirvalo::DialPoint(centre, radius, 180, 1.05L);
  const mirvalo::Point outer = mirvalo::DialPoint(centre, radius, 180, 1.2L);
  std::printf("%d %d %d %d %d %d\n", centre.x, centre.y, radius, inner.x, inner.y, outer.y);
  return 0;
}
