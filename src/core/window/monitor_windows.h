#pragma once
#include <memory>
#include <vector>

#include "core/clock/form.h"
#include "monitor_changes.h"
#include "saver_shell.h"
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

  // A button went down on `pressed` (null: on no window of the saver's):
  // a press held on any other window makes no click. The window pressed
  // keeps its own, so that one button's release after another's press
  // still clicks there.
  void PressedOn(const WindowModel* pressed);
  // The window that takes keys typed while no window of the saver's has
  // the focus: they still belong to the saver, and go to its main window,
  // the first made of those still open. Null with no window.
  WindowModel* KeyWindow();

 private:
  struct Covered {
    DisplayMonitor monitor;
    std::unique_ptr<WindowModel> window;
    unsigned long long made = 0;  // the order the windows were made in
  };
  std::unique_ptr<WindowModel> Open(const DisplayMonitor& monitor);
  void Follow();

  SaverShell& shell_;
  SaverShared& shared_;
  std::vector<Covered> windows_;
  unsigned long long made_ = 0;
};

}  // namespace mirvalo
