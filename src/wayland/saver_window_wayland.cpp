#include "saver_window_wayland.h"

#include "layout.h"
#include "open_address.h"
#include "standard_error.h"
#include "wayland_connection.h"

namespace mirvalo::wayland {

SaverWaylandWindow::SaverWaylandWindow(WaylandConnection& connection, SeatInput& seat,
                                       SaverEnvironment& environment, SaverShared& shared)
    : ClockSurface(connection.Shm()),
      connection_(connection),
      seat_(seat),
      model_(*this, *this, environment, shared),
      nextTick_(environment.TickCount() + layout::kTimerIntervalMs) {}

SaverWaylandWindow::~SaverWaylandWindow() { seat_.Forget(this); }

void SaverWaylandWindow::PutOn(wl_output* output, int scale) {
  if (layer_ && layer_->OutputProxy() == output && !layer_->Closed()) return;
  seat_.Forget(this);
  layer_ = std::make_unique<LayerSurface>(connection_.Compositor(), connection_.LayerShell(),
                                          output, *this);
  layer_->SetScale(scale);
}

void SaverWaylandWindow::SetScale(int scale) {
  if (layer_) layer_->SetScale(scale);
}

void SaverWaylandWindow::OutputGone() {
  seat_.Forget(this);
  layer_.reset();
}

void SaverWaylandWindow::Reconfigured() {
  const Size size = layer_->PixelSize();
  const int dpi = 96 * layer_->Scale();
  if (size.width <= 0 || size.height <= 0) return;
  if (size == ClientSize() && dpi == PixelsPerInch() && shown_) return;
  RunHandler(*this, [&] { SetClientSize(size, dpi); });
  if (!shown_) {
    // The first size the compositor gives is the window's first show.
    shown_ = true;
    RunHandler(*this, [&] { Handlers().FormResize(); });
    RunHandler(*this, [&] { Handlers().FormShow(); });
  } else {
    model_.Resized();
  }
  PresentReported();
}

void SaverWaylandWindow::Closed() {
  // Destroyed later: this runs inside the surface's own listener.
  seat_.Forget(this);
}

void SaverWaylandWindow::FrameShown() { PresentReported(); }

void SaverWaylandWindow::OpenAddress(std::string_view address) { x11::OpenAddress(address); }

void SaverWaylandWindow::ShowPointer(PointerShape shape) {
  pointer_ = shape;
  seat_.PointerChanged(this);
}

Size SaverWaylandWindow::LinkTextSize() const {
  const Rect label = LabelRect();
  return {label.width, label.height};
}

void SaverWaylandWindow::ShowHint(std::string_view text, int x, int y) {
  SetHint(std::string(text), x, y);
}

void SaverWaylandWindow::HideHint() { SetHint(std::nullopt, 0, 0); }

void SaverWaylandWindow::ReportError(std::string_view message) noexcept {
  x11::ReportOnStandardError(message);
}

void SaverWaylandWindow::Button(MouseButton button, bool down, int x, int y) {
  if (down)
    model_.ButtonDown(button, x, y);
  else
    model_.ButtonUp(button, x, y);
}

Tick SaverWaylandWindow::NextDeadline() const {
  const std::optional<Tick> hint = model_.NextDeadline();
  return hint && *hint < nextTick_ ? *hint : nextTick_;
}

void SaverWaylandWindow::RunDue(Tick now) {
  model_.RunDue(now);
  if (now >= nextTick_) {
    // A frame still waiting to be shown: the output is not showing this
    // surface (powered down, say), and the tick draws nothing.
    if (shown_ && layer_ && !layer_->FramePending()) model_.TimerTick();
    nextTick_ += layout::kTimerIntervalMs;
    if (nextTick_ <= now) nextTick_ = now + layout::kTimerIntervalMs;
  }
  PresentReported();
}

void SaverWaylandWindow::PresentReported() {
  if (!layer_) return;
  RunHandler(*this, [this] { Present(*layer_); });
}

}  // namespace mirvalo::wayland
