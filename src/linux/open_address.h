#pragma once
#include <string>
#include <string_view>

namespace mirvalo::posix {

// Hands a web address to the desktop's default handler (xdg-open), started
// directly with the address as its one argument: no shell ever parses it.
// False when xdg-open cannot be started or says it failed. A handler still
// running after a short while has the address (xdg-open without a desktop
// runs the browser itself until it closes); it runs on after the saver ends.
bool OpenAddress(std::string_view address);

// The same, and on failure `reason` says why in one line: xdg-open's own
// last words where it left any, else what kept it from starting or how it
// ended. Whatever xdg-open writes on its standard error is kept from the
// saver's own.
bool OpenAddress(std::string_view address, std::string& reason);

// The last line of a program's error output that says anything, as one
// line fit to print: surrounding blanks gone, control characters shown as
// '?', and cut short when long. Empty when there is no such line.
std::string LastMeaningfulLine(std::string_view output);

}  // namespace mirvalo::posix
