#include "wayland_platform.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>

#include "layout.h"
#include "standard_error.h"

namespace mirvalo::wayland {
namespace {

long long Overlap(const MonitorRect& a, const MonitorRect& b) {
  const long long w = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
  const long long h = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
  return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

WaylandPlatform::WaylandPlatform(std::unique_ptr<WaylandConnection> connection,
                                 x11::XEnvironment& environment)
    : connection_(std::move(connection)),
      env_(environment),
      cursors_(connection_->Compositor(), connection_->Shm()),
      seat_(connection_->Seat(), cursors_, *this) {
  connection_->Settle();
  connection_->OnOutputGone([this](wl_output* output) {
    for (Placed& p : windows_)
      if (p.window->OutputProxy() == output) p.window->OutputGone();
  });
}

WaylandPlatform::~WaylandPlatform() {
  windows_.clear();
  wl_display_flush(connection_->Display());
}

std::vector<DisplayMonitor> WaylandPlatform::Monitors() {
  std::vector<DisplayMonitor> monitors;
  for (const Output* o : connection_->Outputs()) monitors.push_back(o->Monitor());
  return monitors;
}

Tscrnsave& WaylandPlatform::CreateSaverWindow(SaverShared& shared) {
  windows_.push_back({std::make_unique<SaverWaylandWindow>(*connection_, seat_, env_, shared),
                      {0, 0, layout::kDesignClientWidth, layout::kDesignClientHeight}});
  return windows_.back().window->Handlers();
}

WaylandPlatform::Placed* WaylandPlatform::Find(const Tscrnsave& window) {
  for (Placed& p : windows_)
    if (&p.window->Handlers() == &window) return &p;
  return nullptr;
}

void WaylandPlatform::MoveSaverWindow(Tscrnsave& window, int left, int top) {
  if (Placed* p = Find(window)) {
    p->rect.left = left;
    p->rect.top = top;
  }
}

void WaylandPlatform::MaximizeSaverWindow(Tscrnsave& window) {
  if (Placed* p = Find(window)) Cover(*p);
}

void WaylandPlatform::PlaceSaverWindow(Tscrnsave& window, const MonitorRect& rect) {
  if (Placed* p = Find(window)) {
    p->rect = rect;
    Cover(*p);
  }
}

void WaylandPlatform::Cover(Placed& placed) {
  const Output* best = nullptr;
  long long most = 0;
  for (const Output* o : connection_->Outputs()) {
    const long long overlap = Overlap(o->Monitor().rect, placed.rect);
    if (overlap > most) {
      most = overlap;
      best = o;
    }
  }
  if (best == nullptr) return;
  placed.rect = best->Monitor().rect;
  placed.window->PutOn(best->Proxy(), best->State().scale);
  placed.window->SetScale(best->State().scale);
}

void WaylandPlatform::DestroySaverWindow(Tscrnsave& window) {
  std::erase_if(windows_, [&](const Placed& p) { return &p.window->Handlers() == &window; });
}

void WaylandPlatform::FollowOutputs(DisplayEvents& events) {
  if (!connection_->TakeOutputsChanged()) return;
  for (Placed& p : windows_)
    if (const Output* o = connection_->Find(p.window->OutputProxy())) p.window->SetScale(o->State().scale);
  x11::StandardErrorSink errors;
  RunHandler(errors, [&] { events.MonitorsChanged(); });
}

Tick WaylandPlatform::NextDeadline() const {
  Tick next = x11::MonotonicMilliseconds() + 60'000;
  for (const Placed& p : windows_) next = std::min(next, p.window->NextDeadline());
  return next;
}

void WaylandPlatform::RunMessageLoop(DisplayEvents& events) {
  wl_display* display = connection_->Display();
  const int fd = wl_display_get_fd(display);
  while (!env_.Terminated()) {
    while (wl_display_prepare_read(display) != 0) wl_display_dispatch_pending(display);
    pollfd connection{fd, POLLIN, 0};
    if (wl_display_flush(display) < 0 && errno == EAGAIN) connection.events |= POLLOUT;
    const Tick wait = std::max<Tick>(0, NextDeadline() - x11::MonotonicMilliseconds());
    const int timeout = static_cast<int>(std::min<Tick>(wait, std::numeric_limits<int>::max()));
    const int ready = poll(&connection, 1, timeout);
    if (ready > 0 && (connection.revents & POLLIN) != 0) {
      if (wl_display_read_events(display) < 0) break;
    } else {
      wl_display_cancel_read(display);
    }
    if (ready < 0 && errno != EINTR) break;
    if (wl_display_dispatch_pending(display) < 0) break;
    if ((connection.revents & (POLLERR | POLLHUP)) != 0) break;

    FollowOutputs(events);
    const Tick now = x11::MonotonicMilliseconds();
    for (std::size_t i = 0; i < windows_.size() && !env_.Terminated(); ++i) windows_[i].window->RunDue(now);
  }
  if (wl_display_get_error(display) != 0 && !env_.Terminated())
    std::fprintf(stderr, "mirvalo: the connection to the Wayland compositor was lost\n");
}

InputTarget* WaylandPlatform::TargetOf(wl_surface* surface) {
  for (Placed& p : windows_)
    if (p.window->Owns(surface)) return p.window.get();
  return nullptr;
}

InputTarget* WaylandPlatform::KeyTarget() {
  return windows_.empty() ? nullptr : windows_.front().window.get();
}

void WaylandPlatform::PressedOn(InputTarget* target) {
  for (Placed& p : windows_)
    if (p.window.get() != target) p.window->ForgetPress();
}

}  // namespace mirvalo::wayland
