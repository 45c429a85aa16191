#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "pointer_shapes.h"
#include "core/window/environment_shell.h"
#include "saver_window_wayland.h"
#include "seat_input.h"
#include "core/window/startup.h"
#include "wayland_connection.h"
#include "linux/posix_environment.h"

namespace mirvalo::wayland {

// The shell on a Wayland compositor with the layer shell: the monitors are
// the outputs, each window a layer surface on one of them.
class WaylandPlatform final : public EnvironmentShell, private InputRouter {
 public:
  WaylandPlatform(std::unique_ptr<WaylandConnection> connection, posix::PosixEnvironment& environment);
  ~WaylandPlatform() override;
  WaylandPlatform(const WaylandPlatform&) = delete;
  WaylandPlatform& operator=(const WaylandPlatform&) = delete;

  std::vector<DisplayMonitor> Monitors() override;
  void SetApplicationTitle(std::string_view) override {}
  ShellWindow& NewWindow(WindowModel& model) override;
  void DropWindow(ShellWindow& window) override;
  void RunMessageLoop(MonitorWindows& windows) override;
  void ReportError(std::string_view message) noexcept override;

 private:
  void FollowOutputs(MonitorWindows& windows);
  void GiveBackMemory();
  Tick NextDeadline() const;

  // InputRouter
  InputTarget* TargetOf(wl_surface* surface) override;
  InputTarget* KeyTarget() override;
  void PressedOn(InputTarget* target) override;

  std::unique_ptr<WaylandConnection> connection_;
  posix::PosixEnvironment& env_;
  PointerShapes cursors_;
  SeatInput seat_;
  std::vector<std::unique_ptr<SaverWaylandWindow>> windows_;
  long long sizes_ = 0;  // the windows and their resizes when memory was last given back
  MonitorWindows* monitorWindows_ = nullptr;  // while the loop runs
};

}  // namespace mirvalo::wayland
