#pragma once
#include <cstdint>

namespace mirvalo {

// Milliseconds of a monotonic counter (time since the system started).
// Signed 64-bit: it never wraps in practice, and a deadline formed by
// subtracting from a small counter stays below it instead of wrapping to
// the far future.
using Tick = std::int64_t;

// A deadline is "in force" while the counter has not reached it.
constexpr bool Before(Tick counter, Tick deadline) { return counter < deadline; }
constexpr bool Past(Tick counter, Tick deadline) { return counter > deadline; }

}  // namespace mirvalo
