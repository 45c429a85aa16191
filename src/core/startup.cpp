#include "startup.h"

#include "command_line.h"
#include "layout.h"

namespace mirvalo {

int RunMirvalo(SaverPlatform& platform, SaverShared& shared,
               const std::vector<std::string>& arguments) {
  if (!IsSaverMode(arguments)) return 0;

  platform.SetApplicationTitle(layout::kApplicationTitle);
  const std::vector<MonitorRect> monitors = platform.Monitors();
  for (const MonitorRect& monitor : monitors) {
    Tscrnsave& window = platform.CreateSaverWindow(shared);
    shared.scrnsave = &window;
    window.FormCreate();
    platform.ShowSaverWindow(window);
    // Both edges: with the left edge alone, a monitor below another one
    // would be left uncovered, its window maximised onto the upper monitor.
    platform.MoveSaverWindow(window, monitor.left, monitor.top);
    platform.MaximizeSaverWindow(window);
  }
  // With no window there is nothing to end the loop.
  if (!monitors.empty()) platform.RunMessageLoop();
  return 0;
}

int RunMirvalo(SaverPlatform& platform, SaverShared& shared, std::string_view rawCommandLine) {
  return RunMirvalo(platform, shared, SplitCommandLine(rawCommandLine));
}

}  // namespace mirvalo
