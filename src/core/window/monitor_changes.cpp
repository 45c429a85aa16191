/*
 * Compares two monitor lists by id, and finds the monitor a rectangle overlaps most. DiffMonitors
 * pairs each new entry with the first unused old one of the same id; unpaired entries are gained
 * or lost. Its results are indices, valid only against the two lists passed in.
 */
#include "monitor_changes.h"

#include <algorithm>

namespace mirvalo {
namespace {

long long Overlap(const MonitorRect& a, const MonitorRect& b) {
  const long long w = std::min<long long>(a.left + a.width, b.left + b.width) -
                      std::max<long long>(a.left, b.left);
  const long long h = std::min<long long>(a.top + a.height, b.top + b.height) -
                      std::max<long long>(a.top, b.top);
  // Both must be positive: rectangles apart in both directions give two negatives, whose product
  // would look like an area.
  return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

MonitorChanges DiffMonitors(const std::vector<DisplayMonitor>& before,
                            const std::vector<DisplayMonitor>& after) {
  MonitorChanges changes;
  std::vector<bool> matched(before.size(), false);
  for (std::size_t a = 0; a < after.size(); ++a) {
    bool found = false;
    for (std::size_t b = 0; b < before.size() && !found; ++b) {
      // Skipping used entries lets doubles pair in order: old A, A against new A keeps index 0 and
      // loses 1.
      if (matched[b] || before[b].id != after[a].id) continue;
      matched[b] = true;
      found = true;
      changes.kept.push_back({b, a, !(before[b].rect == after[a].rect)});
    }
    if (!found) changes.gained.push_back(a);
  }
  for (std::size_t b = 0; b < before.size(); ++b)
    if (!matched[b]) changes.lost.push_back(b);
  return changes;
}

int MostOverlapped(const std::vector<DisplayMonitor>& monitors, const MonitorRect& rect) {
  int best = monitors.empty() ? -1 : 0;
  long long bestArea = 0;
  for (int i = 0; i < static_cast<int>(monitors.size()); ++i) {
    const long long area = Overlap(monitors[i].rect, rect);
    if (area > bestArea) {
      best = i;
      bestArea = area;
    }
  }
  return best;
}

}  // namespace mirvalo
