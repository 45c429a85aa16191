/*
 * Works out the text resolution from the resource string that Xlib keeps from the opening of the
 * display.
 */
#include "display_dpi.h"


#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/clock/layout.h"

namespace mirvalo::x11 {

int DisplayDpi(Display* display) {
  const char* resources = XResourceManagerString(display);
  if (resources == nullptr) return layout::kDesignDpi;
  XrmInitialize();
  XrmDatabase database = XrmGetStringDatabase(resources);
  int dpi = layout::kDesignDpi;
  char* type = nullptr;
  XrmValue value{};
  if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) == True && value.addr != nullptr) {
    const double parsed = std::strtod(value.addr, nullptr);
    // Text without a number parses as 0 and keeps the default; "95.6" becomes 96.
    if (parsed > 0) dpi = static_cast<int>(std::lround(parsed));
  }
  // The value's text belongs to the database, so it has to be parsed before this.
  XrmDestroyDatabase(database);
  return dpi;
}

}  // namespace mirvalo::x11
