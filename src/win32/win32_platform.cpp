#include <windows.h>
// windows.h first: commctrl.h builds on it.
#include <commctrl.h>

#include <algorithm>
#include <stdexcept>

#include "error_dispatch.h"
#include "error_report.h"
#include "wide_text.h"
#include "win32_shell.h"

namespace mirvalo::win32 {

Win32Platform::Win32Platform(HINSTANCE instance) : instance_(instance) {}

Win32Platform::~Win32Platform() {
  // The last window made goes first; the main window last; their owner after them.
  while (!windows_.empty()) windows_.pop_back();
  application_.reset();
}

std::vector<DisplayMonitor> Win32Platform::Monitors() {
  std::vector<DisplayMonitor> monitors;
  auto collect = [](HMONITOR monitor, HDC, LPRECT, LPARAM data) -> BOOL {
    MONITORINFOEXW info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info)) {
      const RECT& r = info.rcMonitor;  // the full rectangle, not the work area
      reinterpret_cast<std::vector<DisplayMonitor>*>(data)->push_back(
          {Narrow(info.szDevice), {r.left, r.top, r.right - r.left, r.bottom - r.top}});
    }
    return TRUE;
  };
  EnumDisplayMonitors(nullptr, nullptr, collect, reinterpret_cast<LPARAM>(&monitors));
  return monitors;
}

void Win32Platform::SetApplicationTitle(std::string_view title) {
  SetErrorBoxCaption(title);
  ApplicationWindow::Listener listener;
  listener.displayChanged = [this] {
    if (displayEvents_ == nullptr) return;
    // A window that cannot be made for a new monitor is reported in the
    // error box like any handler's error, and the saver goes on.
    struct BoxSink final : ErrorSink {
      HWND owner;
      explicit BoxSink(HWND owner) : owner(owner) {}
      void ReportError(std::string_view message) noexcept override {
        try {
          HandlerErrors().Report(owner, std::string(message));
        } catch (...) {
        }
      }
    } sink(application_->Handle());
    RunHandler(sink, [this] { displayEvents_->MonitorsChanged(); });
  };
  listener.displayPower = [this](bool on) { environment_.SetDisplayAsleep(!on); };
  listener.close = [this] { environment_.Terminate(); };
  application_ = std::make_unique<ApplicationWindow>(instance_, title, std::move(listener));
}

Tscrnsave& Win32Platform::CreateSaverWindow(SaverShared& shared) {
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
      instance_, application_ ? application_->Handle() : nullptr, environment_, shared));
  windows_.back()->SetMain(windows_.size() == 1);
  return windows_.back()->Saver();
}

// A window that is not one of ours is none of our business.
SaverWindowWin32* Win32Platform::NativeOf(Tscrnsave& window) {
  const auto found = std::find_if(windows_.begin(), windows_.end(),
                                  [&](const auto& w) { return &w->Saver() == &window; });
  return found == windows_.end() ? nullptr : found->get();
}

void Win32Platform::ShowSaverWindow(Tscrnsave& window) {
  if (SaverWindowWin32* native = NativeOf(window)) native->Show();
}

void Win32Platform::MoveSaverWindow(Tscrnsave& window, int left, int top) {
  if (SaverWindowWin32* native = NativeOf(window)) native->MoveTo(left, top);
}

void Win32Platform::MaximizeSaverWindow(Tscrnsave& window) {
  if (SaverWindowWin32* native = NativeOf(window)) native->Maximize();
}

void Win32Platform::PlaceSaverWindow(Tscrnsave& window, const MonitorRect& rect) {
  if (SaverWindowWin32* native = NativeOf(window))
    native->Place(rect.left, rect.top, rect.width, rect.height);
}

void Win32Platform::DestroySaverWindow(Tscrnsave& window) {
  SaverWindowWin32* gone = NativeOf(window);
  if (gone == nullptr) return;
  std::erase_if(windows_, [&](const auto& w) { return w.get() == gone; });
  if (!windows_.empty()) windows_.front()->SetMain(true);
}

void Win32Platform::RunMessageLoop(DisplayEvents& events) {
  if (windows_.empty()) return;
  displayEvents_ = &events;
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  displayEvents_ = nullptr;
}

}  // namespace mirvalo::win32
