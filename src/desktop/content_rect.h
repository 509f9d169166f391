// Fitting the rectangles the page asks for into the window that shows them. Pure.
#pragma once

#include <vector>

#include "host/window.h"

namespace talmo::desktop {

// `rect` moved and cut to lie inside a window of `window_width` x `window_height` (both at least
// 1): a side longer than the window is cut to it, a side below 1 grows to 1, and the rectangle is
// moved, never cut, to lie inside, so what it shows keeps its place relative to its origin. Any
// 64-bit values are accepted without overflow.
host::ContentRect fit_content_rect(const host::ContentRect& rect, std::int64_t window_width,
                                   std::int64_t window_height);

// `rects` cut to a window of `window_width` x `window_height`: what lies outside is dropped, and
// so is a rectangle left with no area. Any 64-bit values are accepted without overflow.
std::vector<host::ContentRect> clip_to_window(const std::vector<host::ContentRect>& rects,
                                              std::int64_t window_width,
                                              std::int64_t window_height);

}  // namespace talmo::desktop
