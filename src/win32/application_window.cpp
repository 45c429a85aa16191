#include "application_window.h"

#include <cstring>
#include <stdexcept>

#include "wide_text.h"

namespace mirvalo::win32 {
namespace {

constexpr wchar_t kClassName[] = L"MirvaloApplication";
// Display changes are followed once the burst of notifications is over.
constexpr UINT kFollowDisplays = WM_APP + 1;
// Not every system tells its windows of every change (Wine is silent when
// the X server's outputs change): the list is also looked at every third
// tick of the main window, or by a timer of the same period while there is
// none. Under Wine each look costs three requests to its server, as
// many as the tick itself; a monitor that comes or goes is followed
// within 1.2 s, well inside the time it takes to show a picture.
constexpr int kTicksPerDisplayCheck = 3;
constexpr UINT_PTR kDisplayCheckTimer = 1;
constexpr UINT kDisplayCheckMs = 1200;
// GUID_CONSOLE_DISPLAY_STATE: 0 off, 1 on, 2 dimmed.
constexpr GUID kConsoleDisplayState{
    0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}};
constexpr DWORD kDisplayOff = 0;

void RegisterOnce(HINSTANCE instance) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  if (GetClassInfoExW(instance, kClassName, &wc)) return;
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = RoutedProcedure<ApplicationWindow>;
  wc.hInstance = instance;
  wc.hIcon = LoadIconW(instance, L"MAINICON");
  wc.lpszClassName = kClassName;
  if (!RegisterClassExW(&wc)) throw std::runtime_error("Cannot register the application window.");
}

}  // namespace

ApplicationWindow::ApplicationWindow(HINSTANCE instance, std::string_view title, Listener listener)
    : listener_(std::move(listener)) {
  RegisterOnce(instance);
  // A top-level window that is never shown; not a message-only window,
  // which would hear no broadcasts.
  hwnd_ = CreateWindowExW(0, kClassName, Widen(title).c_str(), WS_POPUP, 0, 0, 0, 0, nullptr,
                          nullptr, instance, this);
  if (!hwnd_) throw std::runtime_error("Cannot create the application window.");
  powerNotify_ =
      RegisterPowerSettingNotification(hwnd_, &kConsoleDisplayState, DEVICE_NOTIFY_WINDOW_HANDLE);
  PollDisplays(true);
}

void ApplicationWindow::CheckDisplays() {
  if (!changePending_ && listener_.displayChanged) listener_.displayChanged();
}

void ApplicationWindow::MainWindowTicked() {
  if (++ticksSinceCheck_ < kTicksPerDisplayCheck) return;
  ticksSinceCheck_ = 0;
  CheckDisplays();
}

void ApplicationWindow::PollDisplays(bool poll) {
  if (poll == polling_) return;
  polling_ = poll;
  if (poll) {
    SetTimer(hwnd_, kDisplayCheckTimer, kDisplayCheckMs, nullptr);
  } else {
    KillTimer(hwnd_, kDisplayCheckTimer);
  }
}

ApplicationWindow::~ApplicationWindow() {
  KillTimer(hwnd_, kDisplayCheckTimer);
  if (powerNotify_) UnregisterPowerSettingNotification(powerNotify_);
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  DestroyWindow(hwnd_);
}

LRESULT ApplicationWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DISPLAYCHANGE:
      if (!changePending_) {
        changePending_ = true;
        PostMessageW(hwnd_, kFollowDisplays, 0, 0);
      }
      return 0;
    case kFollowDisplays:
      changePending_ = false;
      if (listener_.displayChanged) listener_.displayChanged();
      return 0;
    case WM_TIMER:
      if (wParam != kDisplayCheckTimer) break;
      CheckDisplays();
      return 0;
    case WM_POWERBROADCAST:
      if (wParam == PBT_POWERSETTINGCHANGE && lParam != 0) {
        const auto* setting = reinterpret_cast<const POWERBROADCAST_SETTING*>(lParam);
        if (IsEqualGUID(setting->PowerSetting, kConsoleDisplayState) &&
            setting->DataLength >= sizeof(DWORD)) {
          DWORD state = 0;
          std::memcpy(&state, setting->Data, sizeof state);
          if (listener_.displayPower) listener_.displayPower(state != kDisplayOff);
        }
      }
      return TRUE;
    case WM_CLOSE:
      if (listener_.close) listener_.close();
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

}  // namespace mirvalo::win32
