#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace mirvalo {

struct MonitorRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const MonitorRect&) const = default;
};

// A monitor as the window system lists it: what names it across a
// reconfiguration (a connector or device name), and its full rectangle in
// virtual-screen coordinates.
struct DisplayMonitor {
  std::string id;
  MonitorRect rect;
  bool operator==(const DisplayMonitor&) const = default;
};

// How one monitor list became the next: which monitors went away, which
// are new, and which stayed (by id), perhaps with a new mode or place.
struct MonitorChanges {
  struct Kept {
    std::size_t before;  // index in the old list
    std::size_t after;   // index in the new list
    bool changed;        // its rectangle differs
    bool operator==(const Kept&) const = default;
  };
  std::vector<std::size_t> lost;    // indices in the old list
  std::vector<std::size_t> gained;  // indices in the new list
  std::vector<Kept> kept;           // in the new list's order
  bool operator==(const MonitorChanges&) const = default;
};

// Monitors are matched by id; where an id stands twice in a list, the
// n-th of the old list matches the n-th of the new one.
MonitorChanges DiffMonitors(const std::vector<DisplayMonitor>& before,
                            const std::vector<DisplayMonitor>& after);

// The monitor a maximised window covers: the one its rectangle overlaps
// most; the first such one on a tie, the first of all when it overlaps
// none. -1 for an empty list.
int MostOverlapped(const std::vector<DisplayMonitor>& monitors, const MonitorRect& rect);

}  // namespace mirvalo
