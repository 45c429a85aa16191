#pragma once
#include <string_view>

namespace mirvalo::x11 {

// Hands a web address to the desktop's default handler (xdg-open), started
// directly with the address as its one argument: no shell ever parses it.
// False when xdg-open cannot be started or says it failed. A handler still
// running after a short while has the address (xdg-open without a desktop
// runs the browser itself until it closes); it runs on after the saver ends.
bool OpenAddress(std::string_view address);

}  // namespace mirvalo::x11
