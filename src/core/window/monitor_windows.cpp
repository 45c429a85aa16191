#include "monitor_windows.h"

namespace mirvalo {

MonitorWindows::MonitorWindows(SaverShell& shell, SaverShared& shared)
    : shell_(shell), shared_(shared) {}

// The last window made goes first, as a platform ends its windows.
MonitorWindows::~MonitorWindows() {
  while (!windows_.empty()) windows_.pop_back();
}

std::unique_ptr<WindowModel> MonitorWindows::Open(const DisplayMonitor& monitor) {
  auto window = std::make_unique<WindowModel>(shell_, shared_);
  window->Show();
  window->Window().ForMonitor(monitor);
  // Both edges: with the left edge alone, a monitor below another one
  // would be left uncovered, its window maximised onto the upper monitor.
  window->MoveTo(monitor.rect.left, monitor.rect.top);
  window->Maximize();
  return window;
}

void MonitorWindows::Cover(const std::vector<DisplayMonitor>& monitors) {
  for (const DisplayMonitor& monitor : monitors) windows_.push_back({monitor, Open(monitor), made_++});
}

void MonitorWindows::PressedOn(const WindowModel* pressed) {
  for (Covered& c : windows_)
    if (c.window.get() != pressed) c.window->PressLost();
}

WindowModel* MonitorWindows::KeyWindow() {
  const Covered* first = nullptr;
  for (const Covered& c : windows_)
    if (first == nullptr || c.made < first->made) first = &c;
  return first != nullptr ? first->window.get() : nullptr;
}

void MonitorWindows::MonitorsChanged() {
  // A window that cannot be made for a new monitor is reported like any
  // handler's error, and the saver goes on.
  RunHandler(shell_, [this] { Follow(); });
}

void MonitorWindows::Follow() {
  const std::vector<DisplayMonitor> now = shell_.Monitors();
  std::vector<DisplayMonitor> before;
  for (const Covered& c : windows_) before.push_back(c.monitor);
  if (now == before) return;
  const MonitorChanges changes = DiffMonitors(before, now);

  for (std::size_t i : changes.lost) windows_[i].window.reset();
  std::vector<Covered> next;
  for (const MonitorChanges::Kept& k : changes.kept) {
    std::unique_ptr<WindowModel>& window = windows_[k.before].window;
    // Every kept window is put in place, changed or not: some systems move
    // windows about on their own while the displays are reconfigured.
    window->Place(now[k.after].rect);
    next.push_back({now[k.after], std::move(window), windows_[k.before].made});
  }
  windows_ = std::move(next);
  for (std::size_t i : changes.gained) windows_.push_back({now[i], Open(now[i]), made_++});
}

}  // namespace mirvalo
