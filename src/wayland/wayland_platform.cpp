/*
 * Owns the saver's windows on a Wayland connection, routes input to them and drives them from one
 * loop. Each pass sends queued requests, sleeps until the compositor speaks or a window's work is
 * due, dispatches events, follows output changes and runs the due work. monitorWindows_ is set
 * only while the loop runs; outside it KeyTarget finds no window and PressedOn does nothing.
 */
#include "wayland_platform.h"

#include <malloc.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>

#include "core/clock/layout.h"
#include "core/window/tick_schedule.h"
#include "linux/standard_error.h"

namespace mirvalo::wayland {

WaylandPlatform::WaylandPlatform(std::unique_ptr<WaylandConnection> connection,
                                 posix::PosixEnvironment& environment)
    : EnvironmentShell(environment),
      connection_(std::move(connection)),
      env_(environment),
      cursors_(connection_->Compositor(), connection_->Shm()),
      seat_(connection_->Seat(), cursors_, *this) {
  connection_->Settle();
  connection_->OnOutputGone([this](wl_output* output) {
    for (auto& w : windows_)
      if (w->OutputProxy() == output) w->OutputGone();
  });
}

WaylandPlatform::~WaylandPlatform() {
  // Cleared here rather than with the members, so that the flush also sends what the windows'
  // destruction queued.
  windows_.clear();
  wl_display_flush(connection_->Display());
}

std::vector<DisplayMonitor> WaylandPlatform::Monitors() {
  std::vector<DisplayMonitor> monitors;
  for (const Output* o : connection_->Outputs()) monitors.push_back(o->Monitor());
  return monitors;
}

ShellWindow& WaylandPlatform::NewWindow(WindowModel& model) {
  // Held by pointer, so the reference returned stays valid when the vector grows.
  windows_.push_back(std::make_unique<SaverWaylandWindow>(*connection_, seat_, model, *this));
  return *windows_.back();
}

void WaylandPlatform::DropWindow(ShellWindow& window) {
  std::erase_if(windows_, [&](const auto& w) { return w.get() == &window; });
}

void WaylandPlatform::ReportError(std::string_view message) noexcept {
  posix::ReportOnStandardError(message);
}

void WaylandPlatform::FollowOutputs(MonitorWindows& windows) {
  if (!connection_->TakeOutputsChanged()) return;
  for (auto& w : windows_)
    w->OutputChanged();
  windows.MonitorsChanged();
}

// Images of outputs that shrank or went leave holes in the heap that the
// allocator keeps for later; a saver that runs for hours after a large
// monitor went should not hold its memory all that time.
void WaylandPlatform::GiveBackMemory() {
  // The count sits above the low 32 bits, so a lost window and a new resize do not cancel out: two
  // windows with 3 and 4 resizes give 2 * 2^32 + 7.
  long long sizes = static_cast<long long>(windows_.size()) << 32;
  for (const auto& w : windows_) sizes += w->Resizes();
  if (sizes == sizes_) return;
  sizes_ = sizes;
  malloc_trim(0);
}

Tick WaylandPlatform::NextDeadline() const {
  Tick next = kNoDeadline;
  for (const auto& w : windows_) next = std::min(next, w->Model().NextDeadline());
  return next;
}

void WaylandPlatform::RunMessageLoop(MonitorWindows& windows) {
  monitorWindows_ = &windows;
  wl_display* display = connection_->Display();
  const int fd = wl_display_get_fd(display);
  // Preparing to read fails while events are queued, so they are dispatched until it succeeds.
  // After that the pass must either read or cancel.
  while (!env_.Terminated()) {
    while (wl_display_prepare_read(display) != 0) wl_display_dispatch_pending(display);
    pollfd connection{fd, POLLIN, 0};
    // When the socket is full, requests stay queued; POLLOUT ends the wait once there is room, and
    // the next pass flushes again.
    if (wl_display_flush(display) < 0 && errno == EAGAIN) connection.events |= POLLOUT;
    const Tick wait = WaitBefore(posix::MonotonicMilliseconds(), NextDeadline());
    const int ready = poll(&connection, 1, static_cast<int>(wait));
    if (ready > 0 && (connection.revents & POLLIN) != 0) {
      if (wl_display_read_events(display) < 0) break;
    } else {
      // Without the cancel this thread would still count as a reader, and a later read would wait
      // for it.
      wl_display_cancel_read(display);
    }
    if (ready < 0 && errno != EINTR) break;
    if (wl_display_dispatch_pending(display) < 0) break;
    // Checked after reading and dispatching, so that events which came with the hangup are still
    // handled.
    if ((connection.revents & (POLLERR | POLLHUP)) != 0) break;

    FollowOutputs(windows);
    const Tick now = posix::MonotonicMilliseconds();
    // Indexed, with the size read anew each time, so the loop holds even if RunDue adds or drops
    // windows.
    for (std::size_t i = 0; i < windows_.size() && !env_.Terminated(); ++i)
      windows_[i]->Model().RunDue(now);
    GiveBackMemory();
  }
  if (wl_display_get_error(display) != 0 && !env_.Terminated())
    std::fprintf(stderr, "Mirvalo Analogue: the connection to the Wayland compositor was lost\n");
  monitorWindows_ = nullptr;
}

InputTarget* WaylandPlatform::TargetOf(wl_surface* surface) {
  for (auto& w : windows_)
    if (w->Owns(surface)) return w.get();
  return nullptr;
}

InputTarget* WaylandPlatform::KeyTarget() {
  const WindowModel* main = monitorWindows_ != nullptr ? monitorWindows_->KeyWindow() : nullptr;
  for (auto& w : windows_)
    if (&w->Model() == main) return w.get();
  return nullptr;
}

void WaylandPlatform::PressedOn(InputTarget* target) {
  if (monitorWindows_ == nullptr) return;
  // Stays null when the target is none of the windows, and is passed on as such.
  const WindowModel* pressed = nullptr;
  for (auto& w : windows_)
    if (w.get() == target) pressed = &w->Model();
  monitorWindows_->PressedOn(pressed);
}

}  // namespace mirvalo::wayland
