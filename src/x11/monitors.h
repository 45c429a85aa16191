#pragma once
#include "xlib.h"

#include <string>
#include <vector>

#include "core/window/startup.h"

namespace mirvalo::x11 {

// A monitor's id is its RandR name, or its place in the list where the
// server gives no names.
using Monitor = DisplayMonitor;

// The monitors in the server's order: RandR 1.5 monitors; Xinerama heads
// where RandR gives none; the whole screen otherwise.
std::vector<Monitor> QueryMonitors(Display* display);

}  // namespace mirvalo::x11
