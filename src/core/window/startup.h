#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "monitor_changes.h"
#include "saver_shell.h"
#include "core/clock/form.h"
#include "window_model.h"

namespace mirvalo {

// The saver's windows, one on every monitor, kept in step with the
// monitor list: a monitor that comes gets a window, a window whose
// monitor goes is destroyed, a window whose monitor changes follows it.
// With no monitor left the saver waits for one to come back.
class MonitorWindows final {
 public:
  MonitorWindows(SaverShell& shell, SaverShared& shared);
  ~MonitorWindows();

  // Opens a window on each monitor of the list, in its order.
  void Cover(const std::vector<DisplayMonitor>& monitors);
  // Monitors may have come, gone, changed their mode or moved: reads the
  // list again and follows it. Cheap when nothing changed. An error is
  // reported through the shell, and the saver goes on.
  void MonitorsChanged();

  std::size_t size() const { return windows_.size(); }

 private:
  struct Covered {
    DisplayMonitor monitor;
    std::unique_ptr<WindowModel> window;
  };
  std::unique_ptr<WindowModel> Open(const DisplayMonitor& monitor);
  void Follow();

  SaverShell& shell_;
  SaverShared& shared_;
  std::vector<Covered> windows_;
};

// The program: saver mode for "/S", an immediate end otherwise. The
// returned exit code is always 0.
int RunMirvalo(SaverShell& shell, SaverShared& shared, std::string_view rawCommandLine);
int RunMirvalo(SaverShell& shell, SaverShared& shared,
               const std::vector<std::string>& arguments);

}  // namespace mirvalo
