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

}  // namespace

host::ContentRect fit_content_rect(const host::ContentRect& rect, std::int64_t window_width,
                                   std::int64_t window_height) {
  const auto [x, width] = fit_axis(rect.x, rect.width, window_width);
  const auto [y, height] = fit_axis(rect.y, rect.height, window_height);
  return {x, y, width, height};
}

}  // namespace talmo::desktop
