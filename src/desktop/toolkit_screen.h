// Screens as the window toolkit reports them, turned into the physical pixels the desktop geometry
// is computed from. The toolkit keeps a screen's top-left corner in physical pixels and divides
// only its size, and the points on it, by the screen's pixel ratio about that corner: scaling the
// corner too would move every screen but one at the desktop's origin. Pure.
#pragma once

#include <cstdint>

#include "host/window.h"

namespace talmo::desktop {

// A position in physical screen pixels.
struct PhysicalPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;

  bool operator==(const PhysicalPoint&) const = default;
};

// One screen as the toolkit reports it.
struct ToolkitScreen {
  std::int32_t x = 0;  // top-left corner, physical pixels
  std::int32_t y = 0;
  std::int32_t width = 0;  // size, the toolkit's device-independent pixels
  std::int32_t height = 0;
  double pixel_ratio = 1.0;  // physical pixels per device-independent pixel
};

// The screen in physical pixels, its scale factor the pixel ratio (1.0 when that is unusable,
// see usable_scale_factor). Sizes are rounded halves away from zero.
host::Monitor to_monitor(const ToolkitScreen& screen);

// A point on `screen` given in the toolkit's coordinates, in physical pixels, rounded.
PhysicalPoint to_physical(const ToolkitScreen& screen, double x, double y);

}  // namespace talmo::desktop
