#pragma once
#include <string_view>

namespace mirvalo::x11 {

// Hands a web address to the desktop's default handler (xdg-open), started
// directly with the address as its one argument: no shell ever parses it.
// The handler runs on after the saver has ended; failures are ignored.
void OpenAddress(std::string_view address);

}  // namespace mirvalo::x11
