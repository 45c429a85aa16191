#include "saver_window_wayland.h"

#include <algorithm>

#include "core/clock/layout.h"
#include "linux/open_address.h"
#include "linux/standard_error.h"
#include "wayland_connection.h"

namespace mirvalo::wayland {

SaverWaylandWindow::SaverWaylandWindow(WaylandConnection& connection, SeatInput& seat,
                                       WindowModel& model)
    : ClockSurface(connection.Shm()),
      connection_(connection),
      seat_(seat),
      model_(model),
      rect_{0, 0, layout::kDesignClientWidth, layout::kDesignClientHeight} {}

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

void SaverWaylandWindow::MoveTo(int left, int top) {
  rect_.left = left;
  rect_.top = top;
}

void SaverWaylandWindow::Maximize() {
  const auto outputs = connection_.Outputs();
  std::vector<DisplayMonitor> monitors;
  for (const Output* o : outputs) monitors.push_back(o->Monitor());
  const int i = MostOverlapped(monitors, rect_);
  if (i < 0) return;
  const Output* best = outputs[static_cast<std::size_t>(i)];
  rect_ = best->Monitor().rect;
  PutOn(best->Proxy(), best->State().scale);
  SetScale(best->State().scale);
}

void SaverWaylandWindow::Place(const MonitorRect& rect) {
  rect_ = rect;
  Maximize();
}

// The size the compositor gives is the window's size from now on.
void SaverWaylandWindow::Reconfigured() {
  const Size size = layer_->PixelSize();
  const int dpi = layout::kDesignDpi * layer_->Scale();
  if (!model_.ClientSizeCame(size, dpi, [&] { SetClientSize(size, dpi); }, !sized_)) return;
  sized_ = true;
  model_.SizeChanged();
}

void SaverWaylandWindow::Closed() {
  // Destroyed later: this runs inside the surface's own listener.
  seat_.Forget(this);
}

// What waited for the compositor goes now.
void SaverWaylandWindow::FrameShown() { model_.Repaint(); }

void SaverWaylandWindow::Present(const std::vector<Rect>& changed) {
  AddChanged(changed);
  if (layer_) Send(*layer_);
}

// A frame still waiting to be shown: the output is not showing this
// surface (powered down, say).
bool SaverWaylandWindow::OutOfSight() const {
  return !sized_ || !layer_ || layer_->FramePending();
}

bool SaverWaylandWindow::OpenAddress(std::string_view address, std::string& reason) {
  return posix::OpenAddress(address, reason);
}

void SaverWaylandWindow::ShowPointer(PointerShape shape) {
  pointer_ = shape;
  seat_.PointerChanged(this);
}

void SaverWaylandWindow::ShowHint(std::string_view text, int x, int y) { SetHint(text, x, y); }

void SaverWaylandWindow::HideHint() { SetHint(std::nullopt, 0, 0); }

void SaverWaylandWindow::ReportError(std::string_view message) noexcept {
  posix::ReportOnStandardError(message);
}

void SaverWaylandWindow::Button(MouseButton button, bool down, int x, int y) {
  if (down)
    model_.ButtonDown(button, x, y);
  else
    model_.ButtonUp(button, x, y);
}

}  // namespace mirvalo::wayland
