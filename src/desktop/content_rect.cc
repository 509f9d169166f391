#include "desktop/content_rect.h"

#include <algorithm>

namespace talmo::desktop {
namespace {

// One axis: the side cut to the window, then the start moved inside.
std::pair<std::int64_t, std::int64_t> fit_axis(std::int64_t start, std::int64_t length,
                                               std::int64_t window) {
  const std::int64_t fitted =
      std::clamp<std::int64_t>(length, 1, std::max<std::int64_t>(1, window));
  return {std::clamp<std::int64_t>(start, 0, std::max<std::int64_t>(0, window - fitted)), fitted};
}

// One axis cut to [0, window]: the start and the length left, 0 when nothing is. Never adds two
// numbers of the same sign that could overflow.
std::pair<std::int64_t, std::int64_t> clip_axis(std::int64_t start, std::int64_t length,
                                                std::int64_t window) {
  if (length <= 0 || window <= 0 || start >= window) return {0, 0};
  if (start < 0) {
    const std::int64_t end = start + length;  // opposite signs
    return {0, std::clamp<std::int64_t>(end, 0, window)};
  }
  return {start, length >= window - start ? window - start : length};
}

}  // namespace

host::ContentRect fit_content_rect(const host::ContentRect& rect, std::int64_t window_width,
                                   std::int64_t window_height) {
  const auto [x, width] = fit_axis(rect.x, rect.width, window_width);
  const auto [y, height] = fit_axis(rect.y, rect.height, window_height);
  return {x, y, width, height};
}

std::vector<host::ContentRect> clip_to_window(const std::vector<host::ContentRect>& rects,
                                              std::int64_t window_width,
                                              std::int64_t window_height) {
  std::vector<host::ContentRect> clipped;
  for (const host::ContentRect& rect : rects) {
    const auto [x, width] = clip_axis(rect.x, rect.width, window_width);
    const auto [y, height] = clip_axis(rect.y, rect.height, window_height);
    if (width > 0 && height > 0) clipped.push_back({x, y, width, height});
  }
  return clipped;
}

}  // namespace talmo::desktop
