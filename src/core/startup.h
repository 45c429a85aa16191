#pragma once
#include <string_view>
#include <vector>

#include "monitor_changes.h"
#include "saver_window.h"

namespace mirvalo {

// What the message loop tells the saver about the displays.
class DisplayEvents {
 public:
  virtual ~DisplayEvents() = default;
  // Monitors may have come, gone, changed their mode or moved: the saver
  // reads the list again and follows it. Cheap when nothing changed, so a
  // platform may also call it to poll.
  virtual void MonitorsChanged() = 0;
};

// What start-up needs of a window system.
class SaverPlatform {
 public:
  virtual ~SaverPlatform() = default;
  // The monitors in the system's order, each with the id that names it
  // across a reconfiguration.
  virtual std::vector<DisplayMonitor> Monitors() = 0;
  virtual void SetApplicationTitle(std::string_view title) = 0;
  // Makes a native saver window at its design size, not yet shown, and the
  // Tscrnsave bound to it; the platform owns both until DestroySaverWindow
  // or the program's end. No handler runs here.
  virtual Tscrnsave& CreateSaverWindow(SaverShared& shared) = 0;
  // Shows the window; the platform runs its FormResize (first size) and FormShow.
  virtual void ShowSaverWindow(Tscrnsave& window) = 0;
  // Moves the window's top-left corner, keeping its size.
  virtual void MoveSaverWindow(Tscrnsave& window, int left, int top) = 0;
  // Maximises the window onto the monitor it overlaps most; the platform
  // runs FormResize with the new size.
  virtual void MaximizeSaverWindow(Tscrnsave& window) = 0;
  // Gives the window exactly this rectangle; the platform runs FormResize
  // when its size changed.
  virtual void PlaceSaverWindow(Tscrnsave& window, const MonitorRect& rect) = 0;
  // Destroys the native window and its Tscrnsave.
  virtual void DestroySaverWindow(Tscrnsave& window) = 0;
  // Delivers events until a window asks to terminate, and reports display
  // changes to `events`.
  virtual void RunMessageLoop(DisplayEvents& events) = 0;
};

// The saver's windows, one on every monitor, kept in step with the
// monitor list: a monitor that comes gets a window, a window whose
// monitor goes is destroyed, a window whose monitor changes follows it.
// With no monitor left the saver waits for one to come back.
class MonitorWindows final : public DisplayEvents {
 public:
  MonitorWindows(SaverPlatform& platform, SaverShared& shared);

  // Opens a window on each monitor of the list, in its order.
  void Cover(const std::vector<DisplayMonitor>& monitors);
  void MonitorsChanged() override;

  std::size_t size() const { return windows_.size(); }

 private:
  struct Covered {
    DisplayMonitor monitor;
    Tscrnsave* window;
  };
  Tscrnsave& Open(const DisplayMonitor& monitor);

  SaverPlatform& platform_;
  SaverShared& shared_;
  std::vector<Covered> windows_;
};

// The program: saver mode for "/S", an immediate end otherwise. The
// returned exit code is always 0.
int RunMirvalo(SaverPlatform& platform, SaverShared& shared, std::string_view rawCommandLine);
int RunMirvalo(SaverPlatform& platform, SaverShared& shared,
               const std::vector<std::string>& arguments);

}  // namespace mirvalo
