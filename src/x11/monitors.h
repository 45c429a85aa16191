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

// The monitor that a rectangle overlaps most; the first such one on a tie,
// the first of all when it overlaps none. -1 for an empty list.
int MostOverlapped(const std::vector<Monitor>& monitors, const MonitorRect& rect);

}  // namespace mirvalo::x11
