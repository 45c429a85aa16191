#pragma once
#include <exception>
#include <string>
#include <string_view>

namespace mirvalo {

// Where an error raised in an event handler is told to the user. Each
// platform has its own way (a message box, a line on standard error); the
// rule that a handler's error is reported and the loop goes on is one.
class ErrorSink {
 public:
  virtual ~ErrorSink() = default;
  // Must not throw: nothing would be left to report with.
  virtual void ReportError(std::string_view message) noexcept = 0;
};

inline constexpr std::string_view kUnknownErrorMessage = "An unknown error occurred.";

// Runs one event handler. What it throws is reported to `sink` and goes no
// further, so that the event loop takes the next event as if nothing had
// happened; the rest of the failed handler stays undone.
template <typename Handler>
void RunHandler(ErrorSink& sink, Handler&& handler) noexcept {
  try {
    handler();
  } catch (const std::exception& e) {
    sink.ReportError(e.what());
  } catch (...) {
    sink.ReportError(kUnknownErrorMessage);
  }
}

// One line that names the program, for a platform without message boxes:
// "Mirvalo Analogue: <message>", line breaks in the message flattened.
std::string ErrorLine(std::string_view message);

}  // namespace mirvalo
