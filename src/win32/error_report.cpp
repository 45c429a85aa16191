#include "error_report.h"

#include "core/clock/layout.h"
#include "wide_text.h"

namespace mirvalo::win32 {

ErrorReporter::ErrorReporter(Presenter present) : present_(std::move(present)) {}

void ErrorReporter::Report(HWND owner, const std::string& message) noexcept {
  if (showing_) return;
  showing_ = true;
  // A handler may ask the saver to end and then fail (a link that no
  // program opens). A modal loop that meets the quit request ends at once,
  // taking the box with it: the request waits until the box is closed.
  MSG quit{};
  const bool quitting = PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
  try {
    present_(owner, message);
  } catch (...) {
    // Nothing is left to tell the user with; the loop must go on.
  }
  if (quitting) PostQuitMessage(static_cast<int>(quit.wParam));
  showing_ = false;
}

namespace {
std::wstring& Caption() {
  static std::wstring caption = Widen(layout::kApplicationTitle);
  return caption;
}
}  // namespace

void SetErrorBoxCaption(std::string_view applicationTitle) { Caption() = Widen(applicationTitle); }

void ShowErrorBox(HWND owner, const std::string& message) {
  // Topmost, or the saver's own topmost windows would hide it.
  MessageBoxW(owner, Widen(message).c_str(), Caption().c_str(), MB_OK | MB_ICONERROR | MB_TOPMOST);
}

ErrorReporter& HandlerErrors() {
  static ErrorReporter reporter(ShowErrorBox);
  return reporter;
}

}  // namespace mirvalo::win32
