#include "monitor_changes.h"

namespace mirvalo {

MonitorChanges DiffMonitors(const std::vector<DisplayMonitor>& before,
                            const std::vector<DisplayMonitor>& after) {
  MonitorChanges changes;
  std::vector<bool> matched(before.size(), false);
  for (std::size_t a = 0; a < after.size(); ++a) {
    bool found = false;
    for (std::size_t b = 0; b < before.size() && !found; ++b) {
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

}  // namespace mirvalo
