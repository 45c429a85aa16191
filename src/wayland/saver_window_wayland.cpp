#include "saver_window_wayland.h"

#include <algorithm>

#include "core/clock/layout.h"
#include "linux/open_address.h"
#include "linux/standard_error.h"
#include "wayland_connection.h"

namespace mirvalo::wayland {

SaverWaylandWindow::SaverWaylandWindow(WaylandConnection& connection, SeatInput& seat,
                                       WindowModel& model, ShellServices& services)
    : ClockSurface(connection.Shm()),
      connection_(connection),
      seat_(seat),
      model_(model),
      services_(services),
      rect_{0, 0, layout::kDesignClientWidth, layout::kDesignClientHeight} {}

SaverWaylandWindow::~SaverWaylandWindow() { seat_.Forget(this); }

void SaverWaylandWindow::PutOn(wl_output* output) {
  if (layer_ && layer_->OutputProxy() == output && !layer_->Closed()) return;
  seat_.Forget(this);
  if (connection_.LayerShell() != nullptr)
    layer_ = std::make_unique<LayerSurface>(connection_.Globals(), output, *this);
  else
    layer_ = std::make_unique<FullscreenSurface>(connection_.Globals(), output, *this);
}

void SaverWaylandWindow::OutputChanged() {
  if (layer_) layer_->OutputChanged();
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
  // Outputs may share their rectangles (mirrored, or one inside another):
  // the output is found by the name of the monitor the window was made
  // for; by overlap only when that name is gone.
  int i = -1;
  for (std::size_t k = 0; k < monitors.size() && i < 0; ++k)
    if (!monitor_.empty() && monitors[k].id == monitor_) i = static_cast<int>(k);
  if (i < 0) i = MostOverlapped(monitors, rect_);
  if (i < 0) return;
  const Output* best = outputs[static_cast<std::size_t>(i)];
  rect_ = best->Monitor().rect;
  PutOn(best->Proxy());
}

void SaverWaylandWindow::Place(const MonitorRect& rect) {
  rect_ = rect;
  Maximize();
}

// The size the compositor gives is the window's size from now on.
void SaverWaylandWindow::Reconfigured() {
  const Size size = layer_->PixelSize();
  const int dpi = layout::kDesignDpi * layer_->Scale();
  if (!model_.ClientSizeCame(size, dpi, [&] { SetClientSize(size, dpi); }, !sized_)) {
    // A new surface at the size of the one before it.
    if (sized_ && size.width > 0 && size.height > 0) SendAllTo(*layer_);
    return;
  }
  sized_ = true;
  ++resizes_;
  model_.SizeChanged();
}

void SaverWaylandWindow::Closed() {
  // Destroyed later: this runs inside the surface's own listener.
  seat_.Forget(this);
}

// Asked by the desktop (a window's close key): the user wants the saver gone.
void SaverWaylandWindow::CloseAsked() { services_.Terminate(); }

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
