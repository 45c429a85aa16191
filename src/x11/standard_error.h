#pragma once
#include <string_view>

#include "error_dispatch.h"

namespace mirvalo::x11 {

// The X11 port's way of reporting a handler's error: one line on standard
// error, named after the application.
void ReportOnStandardError(std::string_view message) noexcept;

class StandardErrorSink final : public ErrorSink {
 public:
  void ReportError(std::string_view message) noexcept override { ReportOnStandardError(message); }
};

}  // namespace mirvalo::x11
