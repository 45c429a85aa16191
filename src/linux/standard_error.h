#pragma once
#include <string_view>


namespace mirvalo::posix {

// The X11 port's way of reporting a handler's error: one line on standard
// error, named after the application.
void ReportOnStandardError(std::string_view message) noexcept;

// Says that the X display could not be opened, naming it; with DISPLAY unset
// there is no name worth quoting, so the line says what is missing instead.
void ReportNoXDisplay(const char* displayName) noexcept;

}  // namespace mirvalo::posix
