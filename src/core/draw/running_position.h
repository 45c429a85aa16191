#pragma once
#include <cstdint>

namespace mirvalo {

// One step of a line's running position: the gradient is added with a
// 64-bit significand and the sum kept as a double.
double StepRunningPosition(double p, double gradient);

// The running position after `steps` such steps, bit for bit what that many
// calls of StepRunningPosition give, in time that grows with the number of
// binary exponents p passes through rather than with `steps`.
double AdvanceRunningPosition(double p, double gradient, std::uint64_t steps);

}  // namespace mirvalo
