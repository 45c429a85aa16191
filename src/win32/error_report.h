#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

namespace mirvalo::win32 {

// Shows what the core's error dispatcher reports, so that the message loop
// goes on. While one error box is open, its modal loop keeps delivering
// timer ticks; an error from one of those is dropped rather than stacking
// a second box on the first.
class ErrorReporter {
 public:
  using Presenter = std::function<void(HWND owner, const std::string& message)>;
  explicit ErrorReporter(Presenter present);

  void Report(HWND owner, const std::string& message) noexcept;

 private:
  Presenter present_;
  bool showing_ = false;
};

// The error box: error icon, captioned with the application title.
void ShowErrorBox(HWND owner, const std::string& message);
void SetErrorBoxCaption(std::string_view applicationTitle);

// The one reporter of the program's user-interface thread.
ErrorReporter& HandlerErrors();

}  // namespace mirvalo::win32
