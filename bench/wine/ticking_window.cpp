// What any Windows program that wakes every 400 ms costs under Wine before
// it does anything: one hidden window, one timer, nothing drawn.
// scripts/measure-cost runs it beside the saver to show Wine's own share.
#include <windows.h>

namespace {

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = L"MirvaloTickingWindow";
  if (!RegisterClassW(&windowClass)) return 1;
  const HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"ticking window", WS_POPUP, 0, 0,
                                      1, 1, nullptr, nullptr, instance, nullptr);
  if (!window || !SetTimer(window, 1, 400, nullptr)) return 1;
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  return 0;
}
