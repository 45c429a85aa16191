#include <windows.h>
// windows.h first: commctrl.h builds on it.
#include <commctrl.h>

#include <algorithm>
#include <stdexcept>

#include "error_report.h"
#include "win32_shell.h"

namespace mirvalo::win32 {

Win32Platform::Win32Platform(HINSTANCE instance) : instance_(instance) {}

Win32Platform::~Win32Platform() {
  // The last window made goes first; the main window last.
  while (!windows_.empty()) windows_.pop_back();
}

std::vector<MonitorRect> Win32Platform::Monitors() {
  std::vector<MonitorRect> monitors;
  auto collect = [](HMONITOR monitor, HDC, LPRECT, LPARAM data) -> BOOL {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info)) {
      const RECT& r = info.rcMonitor;  // the full rectangle, not the work area
      reinterpret_cast<std::vector<MonitorRect>*>(data)->push_back(
          MonitorRect{r.left, r.top, r.right - r.left, r.bottom - r.top});
    }
    return TRUE;
  };
  EnumDisplayMonitors(nullptr, nullptr, collect, reinterpret_cast<LPARAM>(&monitors));
  return monitors;
}

void Win32Platform::SetApplicationTitle(std::string_view title) { SetErrorBoxCaption(title); }

Tscrnsave& Win32Platform::CreateSaverWindow(SaverShared& shared) {
  if (!registered_) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    SaverWindowWin32::Register(instance_);
    registered_ = true;
  }
  windows_.push_back(std::make_unique<SaverWindowWin32>(instance_, environment_, shared));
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

void Win32Platform::RunMessageLoop() {
  if (windows_.empty()) return;
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace mirvalo::win32
