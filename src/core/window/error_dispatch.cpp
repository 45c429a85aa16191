/*
 * Puts the application title before a message; a CR LF pair becomes two spaces.
 */
#include "error_dispatch.h"

#include "core/clock/layout.h"

namespace mirvalo {

std::string ErrorLine(std::string_view message) {
  std::string line(layout::kApplicationTitle);
  line += ": ";
  for (const char c : message) line += (c == '\n' || c == '\r') ? ' ' : c;
  return line;
}

}  // namespace mirvalo
