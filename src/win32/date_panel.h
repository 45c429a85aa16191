#pragma once
#include <windows.h>

#include "routed_procedure.h"
#include "core/window/window_layout.h"

#include <string>

namespace mirvalo::win32 {

// The date panel: a black, frameless child window fixed to its parent's
// bottom-right corner, with one line of centred silver text. It only
// shows: the pointer passes through it to the saver window.
class DatePanel {
 public:
  static void Register(HINSTANCE instance);

  DatePanel(HWND parent, HINSTANCE instance);
  ~DatePanel();
  DatePanel(const DatePanel&) = delete;
  DatePanel& operator=(const DatePanel&) = delete;

  // Font and place from the parent window's layout.
  void Layout(const WindowLayout& layout);
  void SetText(std::wstring text);
  HWND Handle() const { return hwnd_; }

 private:
  template <class T>
  friend LRESULT CALLBACK RoutedProcedure(HWND, UINT, WPARAM, LPARAM);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();

  HWND hwnd_ = nullptr;
  HWND parent_ = nullptr;
  HFONT font_ = nullptr;
  std::wstring text_;
};

}  // namespace mirvalo::win32
