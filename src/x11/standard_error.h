#pragma once
#include <string_view>


namespace mirvalo::x11 {

// The X11 port's way of reporting a handler's error: one line on standard
// error, named after the application.
void ReportOnStandardError(std::string_view message) noexcept;

}  // namespace mirvalo::x11
