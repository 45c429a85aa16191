#pragma once
#include <memory>

#include "clock_surface.h"
#include "output_surface.h"
#include "seat_input.h"
#include "core/window/startup.h"
#include "core/window/window_model.h"

namespace mirvalo::wayland {

class WaylandConnection;

// A saver window on Wayland: a surface covering one output, with
// its window model deciding what its input does and the clock surface
// showing it. It carries out what the model asks (its place, the pointer
// shape, the link's hint, error lines). The surface is made when the
// window is put on an output, and goes when the compositor closes it.
class SaverWaylandWindow final : public ClockSurface,
                                 public InputTarget,
                                 public OutputSurfaceEvents {
 public:
  SaverWaylandWindow(WaylandConnection& connection, SeatInput& seat, WindowModel& model,
                     ShellServices& services);
  ~SaverWaylandWindow() override;

  WindowModel& Model() { return model_; }
  // How many times the window has taken a new size.
  int Resizes() const { return resizes_; }
  bool Owns(wl_surface* surface) const { return layer_ && layer_->Surface() == surface; }
  wl_output* OutputProxy() const { return layer_ ? layer_->OutputProxy() : nullptr; }

  // The output's scale or size changed.
  void OutputChanged();
  // The output went: the surface goes with it.
  void OutputGone();

  // ShellWindow: the surface goes on the output of the monitor the window
  // is for (else the one its rectangle overlaps most), and takes the size
  // the compositor configures.
  void ForMonitor(const DisplayMonitor& monitor) override { monitor_ = monitor.id; }
  void MoveTo(int left, int top) override;
  void Maximize() override;
  void Place(const MonitorRect& rect) override;
  void Present(const std::vector<Rect>& changed) override;
  bool OutOfSight() const override;
  // The buffer written next gets exactly what changed; the compositor's
  // damage is merged (clock_surface.cpp).
  bool TakesTightRectangles() const override { return true; }
  void ShowPointer(PointerShape shape) override;
  void ShowHint(std::string_view text, int x, int y) override;
  void HideHint() override;
  bool OpenAddress(std::string_view address, std::string& reason) override;
  void ReportError(std::string_view message) noexcept override;

  // InputTarget
  void PointerAt(int x, int y) override { model_.PointerMoved(x, y); }
  void PointerLeft() override { model_.PointerLeft(); }
  void Button(MouseButton button, bool down, int x, int y) override;
  void Wheel(int units) override { model_.Wheel(units); }
  void Key(char character) override { model_.Key(character); }
  int Scale() const override { return layer_ ? layer_->Scale() : 1; }
  PointerShape Pointer() const override { return pointer_; }

  // OutputSurfaceEvents
  void Reconfigured() override;
  void Closed() override;
  void CloseAsked() override;
  void FrameShown() override;

 private:
  // Covers `output` (again, if it covered another); the window's size
  // follows the compositor's configure.
  void PutOn(wl_output* output);

  WaylandConnection& connection_;
  SeatInput& seat_;
  WindowModel& model_;
  ShellServices& services_;
  std::unique_ptr<OutputSurface> layer_;
  std::string monitor_;  // the id of the monitor it is for
  MonitorRect rect_;  // where the core last put it
  PointerShape pointer_ = PointerShape::None;
  bool sized_ = false;  // the compositor has given the surface a size
  int resizes_ = 0;
};

}  // namespace mirvalo::wayland
