#pragma once
#include "xlib.h"

#include <string>
#include <vector>

#include "startup.h"

namespace mirvalo::x11 {

// A monitor with what identifies it across a reconfiguration: its RandR
// name, or its place in the list where the server gives no names.
struct Monitor {
  std::string id;
  MonitorRect rect;
  bool operator==(const Monitor&) const = default;
};

// The monitors in the server's order: RandR 1.5 monitors; Xinerama heads
// where RandR gives none; the whole screen otherwise.
std::vector<Monitor> QueryMonitors(Display* display);

// The monitor that a rectangle overlaps most; the first such one on a tie,
// the first of all when it overlaps none. -1 for an empty list.
int MostOverlapped(const std::vector<Monitor>& monitors, const MonitorRect& rect);

// Index of the monitor with this id, or -1.
int FindMonitor(const std::vector<Monitor>& monitors, const std::string& id);

}  // namespace mirvalo::x11
