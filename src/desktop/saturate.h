// Saturating conversions from floating point to the integer widths the replies and log lines
// use: fractions are dropped, out-of-range values clamp, a value that is not a number gives 0.
// Pure.
#pragma once

#include <cstdint>

namespace talmo::desktop {

std::uint32_t saturate_to_u32(double value);
std::int32_t saturate_to_i32(double value);

}  // namespace talmo::desktop
