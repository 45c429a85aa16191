#pragma once
// The command line of mirvalo-render, parsed apart from any drawing so that
// it can be tested and fuzzed on its own.
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/window/saver_shell.h"

namespace mirvalo {

inline constexpr int kMaxSide = 16384;
// Far beyond any screen; it keeps every dial coordinate well inside int
// and inside Cairo's fixed-point range.
inline constexpr int kMaxRadius = 1'000'000;
// Well past any monitor; the layout stops growing with the client's size
// long before this.
inline constexpr int kMaxDpi = 9600;

// Bad input: reported on one line, exit code 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Options {
  Size size{800, 600};
  std::optional<int> radius;
  int dpi = 96;
  std::optional<std::chrono::milliseconds> time;  // since midnight
  bool hold = false;
  std::optional<std::string> out;
  bool ops = false;
  bool help = false;
};

// The arguments after the program's name. Throws UsageError, whose text
// names the offending argument, for anything it does not accept.
Options ParseOptions(const std::vector<std::string_view>& arguments);

}  // namespace mirvalo
