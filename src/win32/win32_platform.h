#pragma once
// The Win32 shell of the saver: it runs the platform-free core on Windows
// and owns nothing of the saver's logic. Its duties as the core's host:
//  - start-up: the raw command line (GetCommandLineW) to the core's rule,
//    the monitors' full rectangles and device names from
//    EnumDisplayMonitors in the system's order, one native window per
//    monitor made at its design size, shown, moved and maximised onto the
//    whole monitor when the core asks; the message loop; exit code 0 in
//    every case;
//  - the application window: hidden, captioned with the application
//    title, owner of the saver windows; it reports display changes
//    (WM_DISPLAYCHANGE, and the monitor list looked at every third tick
//    of the main saver window, 1.2 s, or by a timer of that period while
//    there is none) to the
//    core, which says which windows to make, place or destroy, and the
//    console display's power to the environment;
//  - the window: a borderless, topmost, black popup whose client area is
//    the clock image, shown from a DIB section that is the GDI drawing
//    surface; the sponsor link painted over it; the date panel as a child
//    window in the bottom-right corner that lets the pointer through; a
//    400 ms timer;
//  - input, raw, to the window model in client coordinates: typed
//    characters (the window sees them before its children), button
//    presses and releases with the pointer captured while one is held,
//    wheel deltas, pointer moves and the pointer leaving;
//  - what the window model asks: the pointer shape, the link's hint as a
//    tracking tooltip and the timer for its next deadline;
//  - services: the 64-bit tick counter, local time, the user's locale
//    names, opening the sponsor's address, ending the message loop;
//  - presenting only the pixels that differ from what the window shows,
//    copied straight to the window after each handler, the link over them;
//    WM_PAINT (exposure) repaints from the picture;
//  - errors the window model reports shown in one box at a time, the loop
//    going on;
//  - per-monitor DPI: the layout's sizes and fonts scaled by DPI / 96.
#include <windows.h>

#include <memory>
#include <vector>

#include "application_window.h"
#include "core/window/environment_shell.h"
#include "saver_window_win32.h"
#include "core/window/startup.h"
#include "win32_environment.h"

namespace mirvalo::win32 {

class Win32Platform final : public EnvironmentShell {
 public:
  explicit Win32Platform(HINSTANCE instance);
  ~Win32Platform() override;

  std::vector<DisplayMonitor> Monitors() override;
  void SetApplicationTitle(std::string_view title) override;
  ShellWindow& NewWindow(WindowModel& model) override;
  void DropWindow(ShellWindow& window) override;
  void RunMessageLoop(MonitorWindows& windows) override;
  void ReportError(std::string_view message) noexcept override;

 private:
  struct ListedMonitor {
    HMONITOR handle;
    RECT rect;
  };
  static bool SameMonitors(const std::vector<ListedMonitor>& a,
                           const std::vector<ListedMonitor>& b);

  HINSTANCE instance_;
  Win32Environment environment_;
  MonitorWindows* monitorWindows_ = nullptr;
  std::unique_ptr<ApplicationWindow> application_;
  std::vector<std::unique_ptr<SaverWindowWin32>> windows_;
  // The last enumeration, and the monitors it named.
  std::vector<ListedMonitor> listed_;
  std::vector<DisplayMonitor> monitors_;
};

}  // namespace mirvalo::win32
