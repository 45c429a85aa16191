#include "startup.h"

#include "command_line.h"
#include "core/clock/layout.h"

namespace mirvalo {

int RunMirvalo(SaverShell& shell, SaverShared& shared, const std::vector<std::string>& arguments) {
  if (!IsSaverMode(arguments)) return 0;

  shell.SetApplicationTitle(layout::kApplicationTitle);
  MonitorWindows windows(shell, shared);
  windows.Cover(shell.Monitors());
  // With no window at the start there is nothing to end the loop.
  if (windows.size() > 0) shell.RunMessageLoop(windows);
  return 0;
}

int RunMirvalo(SaverShell& shell, SaverShared& shared, std::string_view rawCommandLine) {
  return RunMirvalo(shell, shared, SplitCommandLine(rawCommandLine));
}

}  // namespace mirvalo
