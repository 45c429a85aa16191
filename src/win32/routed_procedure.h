#pragma once
#include <windows.h>

namespace mirvalo::win32 {

// The window procedure of a class whose windows each belong to one C++
// object: the object passed as the creation parameter gets the handle and
// every message from then on. T grants access with a friend declaration
// and provides `HWND hwnd_` and `LRESULT Handle(UINT, WPARAM, LPARAM)`.
template <class T>
LRESULT CALLBACK RoutedProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    auto* target = static_cast<T*>(create->lpCreateParams);
    target->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(target));
  }
  auto* target = reinterpret_cast<T*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!target) return DefWindowProcW(hwnd, message, wParam, lParam);
  return target->Handle(message, wParam, lParam);
}

}  // namespace mirvalo::win32
