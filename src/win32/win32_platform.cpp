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
  // The main window's ticks look at the monitors from now on.
  if (application_) application_->PollDisplays(false);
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
  if (windows_.empty() && application_) application_->PollDisplays(true);
}

void Win32Platform::RunMessageLoop(DisplayEvents& events) {
  if (windows_.empty()) return;
  displayEvents_ = &events;
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
    // Here, outside every window's procedure, the monitor list may
    // destroy any window, the one that ticked included.
    if (application_ && !windows_.empty() && windows_.front()->IsTick(message))
      application_->MainWindowTicked();
  }
  displayEvents_ = nullptr;
}

}  // namespace mirvalo::win32
