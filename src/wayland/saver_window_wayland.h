#pragma once
#include <memory>

#include "clock_surface.h"
#include "layer_surface.h"
#include "seat_input.h"
#include "startup.h"
#include "window_model.h"

namespace mirvalo::wayland {

class WaylandConnection;

// A saver window on Wayland: a layer surface covering one output, with
// the window model deciding what its input does and the clock surface
// showing it. It carries out what the model asks (pointer shape, the
// link's hint, error lines) and runs the window's 400 ms timer. The
// surface is made when the window is put on an output, and goes when the
// compositor closes it.
class SaverWaylandWindow final : public ClockSurface,
                                 public WindowShell,
                                 public InputTarget,
                                 public LayerSurfaceEvents {
 public:
  SaverWaylandWindow(WaylandConnection& connection, SeatInput& seat,
                     SaverEnvironment& environment, SaverShared& shared);
  ~SaverWaylandWindow() override;

  Tscrnsave& Handlers() { return model_.Saver(); }
  bool Owns(wl_surface* surface) const { return layer_ && layer_->Surface() == surface; }
  wl_output* OutputProxy() const { return layer_ ? layer_->OutputProxy() : nullptr; }

  // Covers `output` (again, if it covered another); the window's size
  // follows the compositor's configure.
  void PutOn(wl_output* output, int scale);
  // The output's scale as it last reported it.
  void SetScale(int scale);
  // The output went: the surface goes with it.
  void OutputGone();

  // SaverWindowHost: what only a window of our own can do.
  void OpenAddress(std::string_view address) override;

  // WindowShell
  void ShowPointer(PointerShape shape) override;
  Size LinkTextSize() const override;
  void ShowHint(std::string_view text, int x, int y) override;
  void HideHint() override;
  void ReportError(std::string_view message) noexcept override;

  // InputTarget
  void PointerAt(int x, int y) override { model_.PointerMoved(x, y); }
  void PointerLeft() override { model_.PointerLeft(); }
  void Button(MouseButton button, bool down, int x, int y) override;
  void Wheel(int units) override { model_.Wheel(units); }
  void Key(char character) override { model_.Key(character); }
  int Scale() const override { return layer_ ? layer_->Scale() : 1; }
  PointerShape Pointer() const override { return pointer_; }
  void ForgetPress() { model_.PressLost(); }

  // The next timer tick or hint change.
  Tick NextDeadline() const;
  void RunDue(Tick now);
  // Sends what changed; a failure is reported like a handler's.
  void PresentReported();

  // LayerSurfaceEvents
  void Reconfigured() override;
  void Closed() override;
  void FrameShown() override;

 private:

  WaylandConnection& connection_;
  SeatInput& seat_;
  std::unique_ptr<LayerSurface> layer_;
  WindowModel model_;
  PointerShape pointer_ = PointerShape::None;
  Tick nextTick_;
  bool shown_ = false;
};

}  // namespace mirvalo::wayland
