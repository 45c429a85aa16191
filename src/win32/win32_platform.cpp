#include <windows.h>
// windows.h first: commctrl.h builds on it.
#include <commctrl.h>

#include <algorithm>
#include <stdexcept>

#include "error_report.h"
#include "wide_text.h"
#include "win32_platform.h"

namespace mirvalo::win32 {

Win32Platform::Win32Platform(HINSTANCE instance)
    : EnvironmentShell(environment_), instance_(instance) {}

Win32Platform::~Win32Platform() {
  // The last window made goes first; the main window last; their owner after them.
  while (!windows_.empty()) windows_.pop_back();
  application_.reset();
}

// The list is looked at every 1.2 s, and under Wine each question about
// the monitors costs requests to its server: the names are asked for only
// when the handles or rectangles have changed since the last look.
std::vector<DisplayMonitor> Win32Platform::Monitors() {
  std::vector<ListedMonitor> listed;
  auto collect = [](HMONITOR monitor, HDC, LPRECT rect, LPARAM data) -> BOOL {
    reinterpret_cast<std::vector<ListedMonitor>*>(data)->push_back({monitor, *rect});
    return TRUE;
  };
  EnumDisplayMonitors(nullptr, nullptr, collect, reinterpret_cast<LPARAM>(&listed));
  if (SameMonitors(listed, listed_)) return monitors_;

  std::vector<DisplayMonitor> monitors;
  bool complete = true;
  for (const ListedMonitor& m : listed) {
    MONITORINFOEXW info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(m.handle, &info)) {
      const RECT& r = info.rcMonitor;  // the full rectangle, not the work area
      monitors.push_back({Narrow(info.szDevice), {r.left, r.top, r.right - r.left, r.bottom - r.top}});
    } else {
      complete = false;  // gone meanwhile: asked again next time
    }
  }
  if (!complete) listed.clear();
  listed_ = std::move(listed);
  monitors_ = monitors;
  return monitors;
}

bool Win32Platform::SameMonitors(const std::vector<ListedMonitor>& a,
                                 const std::vector<ListedMonitor>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const ListedMonitor& x, const ListedMonitor& y) {
                      return x.handle == y.handle && EqualRect(&x.rect, &y.rect);
                    });
}

void Win32Platform::SetApplicationTitle(std::string_view title) {
  SetErrorBoxCaption(title);
  ApplicationWindow::Listener listener;
  listener.displayChanged = [this] {
    if (monitorWindows_ != nullptr) monitorWindows_->MonitorsChanged();
  };
  listener.displayPower = [this](bool on) { environment_.SetDisplayAsleep(!on); };
  listener.close = [this] { environment_.Terminate(); };
  application_ = std::make_unique<ApplicationWindow>(instance_, title, std::move(listener));
}

ShellWindow& Win32Platform::NewWindow(WindowModel& model) {
  // Window classes belong to the process, which may hold more than one
  // platform in its life (the tests do).
  static bool registered = false;
  if (!registered) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    SaverWindowWin32::Register(instance_);
    registered = true;
  }
  windows_.push_back(std::make_unique<SaverWindowWin32>(
      instance_, application_ ? application_->Handle() : nullptr, *this, model));
  windows_.back()->SetMain(windows_.size() == 1);
  // The main window's ticks look at the monitors from now on.
  if (application_) application_->PollDisplays(false);
  return *windows_.back();
}

void Win32Platform::DropWindow(ShellWindow& window) {
  const auto gone = std::find_if(windows_.begin(), windows_.end(),
                                 [&](const auto& w) { return w.get() == &window; });
  if (gone == windows_.end()) return;
  windows_.erase(gone);
  if (!windows_.empty()) windows_.front()->SetMain(true);
  if (windows_.empty() && application_) application_->PollDisplays(true);
}

// An error outside any saver window: the box belongs to the application window.
void Win32Platform::ReportError(std::string_view message) noexcept {
  try {
    HandlerErrors().Report(application_ ? application_->Handle() : nullptr, std::string(message));
  } catch (...) {
    // Not even the text could be copied: there is nothing left to show.
  }
}

void Win32Platform::RunMessageLoop(MonitorWindows& windows) {
  if (windows_.empty()) return;
  monitorWindows_ = &windows;
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
    // Here, outside every window's procedure, the monitor list may
    // destroy any window, the one that ticked included.
    if (application_ && !windows_.empty() && windows_.front()->IsTick(message))
      application_->MainWindowTicked();
  }
  monitorWindows_ = nullptr;
}

}  // namespace mirvalo::win32
