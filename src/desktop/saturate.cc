/*
 * Clamps doubles into 32-bit integers, through one template for both widths.
 */
#include "desktop/saturate.h"

#include <cmath>
#include <limits>

namespace talmo::desktop {
namespace {

template <typename Int>
Int saturate(double value) {
  // Must come first: NaN fails both range comparisons below and would reach the cast, which is
  // undefined for it.
  if (std::isnan(value)) return 0;
  if (value <= static_cast<double>(std::numeric_limits<Int>::min())) {
    return std::numeric_limits<Int>::min();
  }
  if (value >= static_cast<double>(std::numeric_limits<Int>::max())) {
    return std::numeric_limits<Int>::max();
  }
  return static_cast<Int>(value);  // in range: truncates toward zero
}

}  // namespace

std::uint32_t saturate_to_u32(double value) { return saturate<std::uint32_t>(value); }
std::int32_t saturate_to_i32(double value) { return saturate<std::int32_t>(value); }

}  // namespace talmo::desktop
