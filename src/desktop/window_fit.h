// Where a window opens on a screen: inside the screen's available area (the screen less its
// panels), its frame included, so that a small or highly scaled screen still shows the whole
// window, its title bar first. Toolkit units throughout. Pure.
#pragma once

#include <cstdint>

#include "desktop/screen_rect.h"

namespace talmo::desktop {

// What a window manager's frame adds on each side of a window.
struct FrameMargins {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
};

// The window's own rectangle (frame excluded) for a window that wants `width` x `height`: cut to
// what fits in `area` with its frame, and its frame centred there. An area too small for the
// frame alone gives a window of at least 1 x 1 with its frame's top-left at the area's.
ScreenRect fit_window(std::int32_t width, std::int32_t height, const FrameMargins& frame,
                      const ScreenRect& area);

// True when `frame` (a window with its frame) lies wholly inside `area`.
bool lies_inside(const ScreenRect& frame, const ScreenRect& area);

}  // namespace talmo::desktop
