#include "startup.h"

#include "command_line.h"
#include "layout.h"

namespace mirvalo {

MonitorWindows::MonitorWindows(SaverPlatform& platform, SaverShared& shared)
    : platform_(platform), shared_(shared) {}

Tscrnsave& MonitorWindows::Open(const DisplayMonitor& monitor) {
  Tscrnsave& window = platform_.CreateSaverWindow(shared_);
  shared_.scrnsave = &window;
  window.FormCreate();
  platform_.ShowSaverWindow(window);
  // Both edges: with the left edge alone, a monitor below another one
  // would be left uncovered, its window maximised onto the upper monitor.
  platform_.MoveSaverWindow(window, monitor.rect.left, monitor.rect.top);
  platform_.MaximizeSaverWindow(window);
  return window;
}

void MonitorWindows::Cover(const std::vector<DisplayMonitor>& monitors) {
  for (const DisplayMonitor& monitor : monitors) windows_.push_back({monitor, &Open(monitor)});
}

void MonitorWindows::MonitorsChanged() {
  const std::vector<DisplayMonitor> now = platform_.Monitors();
  std::vector<DisplayMonitor> before;
  for (const Covered& c : windows_) before.push_back(c.monitor);
  if (now == before) return;
  const MonitorChanges changes = DiffMonitors(before, now);

  for (std::size_t i : changes.lost) {
    Tscrnsave* gone = windows_[i].window;
    if (shared_.scrnsave == gone) shared_.scrnsave = nullptr;
    platform_.DestroySaverWindow(*gone);
  }
  std::vector<Covered> next;
  for (const MonitorChanges::Kept& k : changes.kept) {
    Tscrnsave* window = windows_[k.before].window;
    // Every kept window is put in place, changed or not: some systems move
    // windows about on their own while the displays are reconfigured.
    platform_.PlaceSaverWindow(*window, now[k.after].rect);
    next.push_back({now[k.after], window});
  }
  windows_ = std::move(next);
  for (std::size_t i : changes.gained) windows_.push_back({now[i], &Open(now[i])});
  if (shared_.scrnsave == nullptr && !windows_.empty()) shared_.scrnsave = windows_.back().window;
}

int RunMirvalo(SaverPlatform& platform, SaverShared& shared,
               const std::vector<std::string>& arguments) {
  if (!IsSaverMode(arguments)) return 0;

  platform.SetApplicationTitle(layout::kApplicationTitle);
  MonitorWindows windows(platform, shared);
  windows.Cover(platform.Monitors());
  // With no window at the start there is nothing to end the loop.
  if (windows.size() > 0) platform.RunMessageLoop(windows);
  return 0;
}

int RunMirvalo(SaverPlatform& platform, SaverShared& shared, std::string_view rawCommandLine) {
  return RunMirvalo(platform, shared, SplitCommandLine(rawCommandLine));
}

}  // namespace mirvalo
