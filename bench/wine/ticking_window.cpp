// What any Windows program that wakes every 400 ms costs under Wine before
// it does anything: one window, one timer, nothing drawn. Hidden by
// default; with /cover it is a topmost popup over the primary monitor, so
// that it gets the same mouse and wheel input as the saver.
// scripts/measure-cost and bench/wine/input_memory.sh run it beside the
// saver to show Wine's own share.
#include <windows.h>

#include <cwchar>

namespace {

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) DestroyWindow(window);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
  const bool cover = std::wcsstr(commandLine, L"/cover") != nullptr;
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  windowClass.lpszClassName = L"MirvaloTickingWindow";
  if (!RegisterClassW(&windowClass)) return 1;
  const int width = cover ? GetSystemMetrics(SM_CXSCREEN) : 1;
  const int height = cover ? GetSystemMetrics(SM_CYSCREEN) : 1;
  const HWND window = CreateWindowExW(cover ? WS_EX_TOPMOST : 0, windowClass.lpszClassName,
                                      L"ticking window", WS_POPUP, 0, 0, width, height, nullptr,
                                      nullptr, instance, nullptr);
  if (!window || !SetTimer(window, 1, 400, nullptr)) return 1;
  if (cover) ShowWindow(window, SW_SHOWNORMAL);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  return 0;
}
