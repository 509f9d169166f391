/*
 * Cuts the wanted size to the area less the frame, centres the framed window, then steps inside
 * the frame for the returned corner.
 */
#include "desktop/window_fit.h"

#include <algorithm>

namespace talmo::desktop {

ScreenRect fit_window(std::int32_t width, std::int32_t height, const FrameMargins& frame,
                      const ScreenRect& area) {
  const std::int32_t across = frame.left + frame.right;
  const std::int32_t down = frame.top + frame.bottom;
  // The max comes last because an area smaller than the frame makes the inner value negative.
  const std::int32_t fitted_width = std::max(1, std::min(width, area.width - across));
  const std::int32_t fitted_height = std::max(1, std::min(height, area.height - down));
  // The max keeps an oversized frame at the area's corner instead of shifting it left of it.
  const std::int32_t left = area.x + std::max(0, (area.width - fitted_width - across) / 2);
  const std::int32_t top = area.y + std::max(0, (area.height - fitted_height - down) / 2);
  return {left + frame.left, top + frame.top, fitted_width, fitted_height};
}

bool lies_inside(const ScreenRect& frame, const ScreenRect& area) {
  return frame.x >= area.x && frame.y >= area.y && frame.x + frame.width <= area.x + area.width &&
         frame.y + frame.height <= area.y + area.height;
}

}  // namespace talmo::desktop
