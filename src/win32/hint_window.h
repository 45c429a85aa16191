#pragma once
#include <windows.h>

#include <string_view>

namespace mirvalo::win32 {

// A tooltip control that shows one line where and while it is told to:
// the window model decides when the link's hint comes and goes.
class HintWindow {
 public:
  HintWindow(HWND owner, HINSTANCE instance);
  ~HintWindow();
  HintWindow(const HintWindow&) = delete;
  HintWindow& operator=(const HintWindow&) = delete;

  // Shows the text with its top-left corner at a screen position.
  void Show(std::string_view text, POINT screen);
  void Hide();

 private:
  HWND owner_;
  HWND box_ = nullptr;  // none where the control could not be made: no hint
};

}  // namespace mirvalo::win32
