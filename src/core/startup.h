#pragma once
#include <string_view>
#include <vector>

#include "saver_window.h"

namespace mirvalo {

struct MonitorRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const MonitorRect&) const = default;
};

// What start-up needs of a window system.
class SaverPlatform {
 public:
  virtual ~SaverPlatform() = default;
  // The monitors' full rectangles in virtual-screen coordinates, in the
  // system's order.
  virtual std::vector<MonitorRect> Monitors() = 0;
  virtual void SetApplicationTitle(std::string_view title) = 0;
  // Makes a native saver window at its design size, not yet shown, and the
  // Tscrnsave bound to it; the platform owns both until the program ends.
  // No handler runs here.
  virtual Tscrnsave& CreateSaverWindow(SaverShared& shared) = 0;
  // Shows the window; the platform runs its FormResize (first size) and FormShow.
  virtual void ShowSaverWindow(Tscrnsave& window) = 0;
  // Moves the window's top-left corner, keeping its size.
  virtual void MoveSaverWindow(Tscrnsave& window, int left, int top) = 0;
  // Maximises the window onto the monitor it overlaps most; the platform
  // runs FormResize with the new size.
  virtual void MaximizeSaverWindow(Tscrnsave& window) = 0;
  // Delivers events until a window asks to terminate.
  virtual void RunMessageLoop() = 0;
};

// The program: saver mode for "/S", an immediate end otherwise. The
// returned exit code is always 0.
int RunMirvalo(SaverPlatform& platform, SaverShared& shared, std::string_view rawCommandLine);
int RunMirvalo(SaverPlatform& platform, SaverShared& shared,
               const std::vector<std::string>& arguments);

}  // namespace mirvalo
