/*
 * Writes error lines to standard error from noexcept functions, falling back to plainer text when
 * building the full line throws.
 */
#include "standard_error.h"

#include <cstdio>
#include <string>

#include "core/window/error_dispatch.h"

namespace mirvalo::posix {

void ReportOnStandardError(std::string_view message) noexcept {
  try {
    const std::string line = ErrorLine(message);
    std::fprintf(stderr, "%s\n", line.c_str());
  } catch (...) {
    // No memory for the line: the bare message must do.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
  }
  std::fflush(stderr);
}

void ReportNoXDisplay(const char* displayName) noexcept {
  if (displayName == nullptr || *displayName == '\0') {
    ReportOnStandardError("no display to draw on: DISPLAY is not set (nor, for /S, WAYLAND_DISPLAY)");
    return;
  }
  // Joining the strings can run out of memory, and an exception leaving a noexcept function would
  // end the program; the fixed text needs no joining.
  try {
    ReportOnStandardError(std::string("cannot open the X display \"") + displayName + "\"");
  } catch (...) {
    ReportOnStandardError("cannot open the X display");
  }
}

}  // namespace mirvalo::posix
