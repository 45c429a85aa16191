#pragma once
// The X11 shell of Mirvalo Analogue. The core decides everything a saver
// window does; this shell carries out, for each window, what the core asks
// of its host and delivers it the platform's events:
//
//  - the monitors: RandR 1.5 monitors, Xinerama heads where RandR gives
//    none, the whole screen otherwise, each named by its RandR name; a
//    window maximises onto the monitor it overlaps most; RandR's change
//    notifications reported to the core, which says which windows to
//    make, place or destroy;
//  - the saver window: black, borderless, override-redirect, raised and
//    focused, with the keyboard and the pointer grabbed; raised again at
//    the next tick when another client's window comes above it (the
//    stacking order is read only after the root reports a change among
//    its children);
//  - the display's power: the DPMS state read before the ticks, reported
//    to the core through the environment;
//  - the components: the clock image (the core's Cairo drawing surface),
//    the link label's letters at its corner, the date panel's text in the
//    bottom-right corner, the link's hint box where and while the window
//    model asks for it;
//  - the pointer shape the window model asks for: none (a blank cursor),
//    cross-hair, pointing hand, arrow;
//  - input, raw, to the window model in client coordinates: typed
//    characters, button presses and releases, wheel notches (buttons 4 and
//    5 as 120 units each), pointer moves and the pointer leaving;
//  - errors the window model reports: one line on standard error, named
//    after the application, and the loop goes on;
//  - the 400 ms timer of every window in one poll() loop;
//  - the clock drawn straight into the window's one image, and only the
//    pixels that differ from what the window shows sent to the server
//    (MIT-SHM where the server has it, XPutImage otherwise), the link and
//    the panel laid over them where they meet;
//  - the services: monotonic counter, local time, the locale's names,
//    opening the sponsor's address with xdg-open, ending the program;
//  - XScreenSaver's forms (-root, -window-id, XSCREENSAVER_WINDOW): the
//    clock drawn into a window of the host's, following its size.
#include "xlib.h"

#include <memory>
#include <string>
#include <vector>

#include "core/window/environment_shell.h"
#include "event_loop.h"
#include "monitors.h"
#include "pointer_shapes.h"
#include "saver_window_x11.h"
#include "core/window/startup.h"
#include "linux/posix_environment.h"

namespace mirvalo::x11 {

// The X11 shell: connects to the display when start-up first needs it, so
// that a start that is not the saver's never touches X.
class X11Platform final : public EnvironmentShell, private LoopClient {
 public:
  explicit X11Platform(posix::PosixEnvironment& environment);
  ~X11Platform() override;
  X11Platform(const X11Platform&) = delete;
  X11Platform& operator=(const X11Platform&) = delete;

  std::vector<DisplayMonitor> Monitors() override;
  void SetApplicationTitle(std::string_view title) override;
  ShellWindow& NewWindow(WindowModel& model) override;
  void DropWindow(ShellWindow& window) override;
  void RunMessageLoop(MonitorWindows& windows) override;
  void ReportError(std::string_view message) noexcept override;

 private:
  bool Connect();
  void GrabInput();
  // Raises the saver windows when another client's window lies above one.
  void KeepOnTop();

  // LoopClient
  void HandleEvent(const XEvent& event) override;
  void EventsHandled() override;
  Tick NextDeadline() const override;
  void RunDue(Tick now) override;
  bool Done() const override { return env_.Terminated(); }

  posix::PosixEnvironment& env_;
  Display* display_ = nullptr;
  bool connectTried_ = false;
  int dpi_ = 96;
  bool hasDisplayPower_ = false;
  int randrEventBase_ = -1;
  bool monitorsChanged_ = false;
  // Another client's top-level window was mapped, moved in the stacking
  // order or reparented since the order was last read.
  bool stackingChanged_ = true;
  MonitorWindows* monitorWindows_ = nullptr;
  std::vector<Monitor> monitors_;
  std::unique_ptr<PointerShapes> pointers_;
  std::vector<std::unique_ptr<SaverXWindow>> windows_;
};

}  // namespace mirvalo::x11
