/*
 * Scales a screen's size, or a point's distance from its corner, by the usable pixel ratio and
 * leaves the corner itself unscaled.
 */
#include "desktop/toolkit_screen.h"

#include <algorithm>
#include <cmath>

#include "desktop/geometry.h"

namespace talmo::desktop {

host::Monitor to_monitor(const ToolkitScreen& screen) {
  const double ratio = usable_scale_factor(screen.pixel_ratio);
  // A negative size counts as 0, since it must not reach the unsigned cast.
  return {screen.x, screen.y,
          static_cast<std::uint32_t>(std::lround(std::max(0, screen.width) * ratio)),
          static_cast<std::uint32_t>(std::lround(std::max(0, screen.height) * ratio)), ratio};
}

PhysicalPoint to_physical(const ToolkitScreen& screen, double x, double y) {
  const double ratio = usable_scale_factor(screen.pixel_ratio);
  // With corner 1920 and ratio 2, x = 2020 gives 1920 + 100 * 2 = 2120.
  return {static_cast<std::int32_t>(std::lround(screen.x + (x - screen.x) * ratio)),
          static_cast<std::int32_t>(std::lround(screen.y + (y - screen.y) * ratio))};
}

}  // namespace talmo::desktop
