#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "cursor_shapes.h"
#include "saver_window_wayland.h"
#include "seat_input.h"
#include "startup.h"
#include "wayland_connection.h"
#include "x_environment.h"

namespace mirvalo::wayland {

// Start-up's platform on a Wayland compositor with the layer shell: the
// monitors are the outputs, each window a layer surface on one of them.
class WaylandPlatform final : public SaverPlatform, private InputRouter {
 public:
  WaylandPlatform(std::unique_ptr<WaylandConnection> connection, x11::XEnvironment& environment);
  ~WaylandPlatform() override;
  WaylandPlatform(const WaylandPlatform&) = delete;
  WaylandPlatform& operator=(const WaylandPlatform&) = delete;

  std::vector<DisplayMonitor> Monitors() override;
  void SetApplicationTitle(std::string_view) override {}
  Tscrnsave& CreateSaverWindow(SaverShared& shared) override;
  void ShowSaverWindow(Tscrnsave&) override {}
  void MoveSaverWindow(Tscrnsave& window, int left, int top) override;
  void MaximizeSaverWindow(Tscrnsave& window) override;
  void PlaceSaverWindow(Tscrnsave& window, const MonitorRect& rect) override;
  void DestroySaverWindow(Tscrnsave& window) override;
  void RunMessageLoop(DisplayEvents& events) override;

 private:
  struct Placed {
    std::unique_ptr<SaverWaylandWindow> window;
    MonitorRect rect;  // where start-up last put it
  };
  Placed* Find(const Tscrnsave& window);
  // Puts the window on the output whose rectangle it overlaps most.
  void Cover(Placed& placed);
  void FollowOutputs(DisplayEvents& events);
  Tick NextDeadline() const;

  // InputRouter
  InputTarget* TargetOf(wl_surface* surface) override;
  InputTarget* KeyTarget() override;
  void PressedOn(InputTarget* target) override;

  std::unique_ptr<WaylandConnection> connection_;
  x11::XEnvironment& env_;
  CursorShapes cursors_;
  SeatInput seat_;
  std::vector<Placed> windows_;
};

}  // namespace mirvalo::wayland
