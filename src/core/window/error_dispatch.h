#pragma once
#include <exception>
#include <string>
#include <string_view>

namespace mirvalo {

inline constexpr std::string_view kUnknownErrorMessage = "An unknown error occurred.";

// Runs one event handler. What it throws is reported to `sink` (a shell
// window or the shell, whose ReportError tells the user the platform's
// way) and goes no further, so that the event loop takes the next event
// as if nothing had happened; the rest of the failed handler stays undone.
template <typename Sink, typename Handler>
void RunHandler(Sink& sink, Handler&& handler) noexcept {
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
