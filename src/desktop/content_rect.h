// Fitting a rectangle the page asks for into the window that shows it. Pure.
#pragma once

#include "host/window.h"

namespace talmo::desktop {

// `rect` moved and cut to lie inside a window of `window_width` x `window_height` (both at least
// 1): a side longer than the window is cut to it, a side below 1 grows to 1, and the rectangle is
// moved, never cut, to lie inside, so what it shows keeps its place relative to its origin. Any
// 64-bit values are accepted without overflow.
host::ContentRect fit_content_rect(const host::ContentRect& rect, std::int64_t window_width,
                                   std::int64_t window_height);

}  // namespace talmo::desktop
