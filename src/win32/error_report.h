#pragma once
#include <windows.h>

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace mirvalo::win32 {

// Catches what an event handler throws and shows it, so that the message
// loop goes on. While one error box is open, its modal loop keeps
// delivering timer ticks; an error from one of those is dropped rather
// than stacking a second box on the first.
class ErrorReporter {
 public:
  using Presenter = std::function<void(HWND owner, const std::string& message)>;
  explicit ErrorReporter(Presenter present);

  // Runs the handler and reports what it throws. Never throws itself.
  template <typename Handler>
  void Run(HWND owner, Handler&& handler) noexcept {
    try {
      handler();
    } catch (const std::exception& e) {
      Report(owner, e.what());
    } catch (...) {
      Report(owner, "An unknown error occurred.");
    }
  }

  void Report(HWND owner, const std::string& message) noexcept;
  bool Showing() const { return showing_; }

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
