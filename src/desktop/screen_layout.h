// The monitors as one table, and the one conversion between the three ways the program counts
// pixels. X counts native pixels. The toolkit counts device-independent pixels: each screen keeps
// its native top-left corner and divides its size, and the points on it, by its own factor about
// that corner, and a window is converted by the factor and corner of the screen it stands on. The
// overlay's page counts desktop logical units from the corner of the box of all monitors: native
// pixels divided by the desktop's one factor, the pixel ratio the overlay is drawn at
// (DesktopGeometry). Pure.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "desktop/geometry.h"
#include "desktop/screen_rect.h"
#include "host/window.h"

namespace talmo::desktop {

// A position in native pixels.
struct PhysicalPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;

  bool operator==(const PhysicalPoint&) const = default;
};

// One monitor.
struct LayoutScreen {
  ScreenRect native;
  double factor = 1.0;  // native pixels per device-independent pixel (see usable_scale_factor)
  bool primary = false;

  bool operator==(const LayoutScreen&) const = default;
};

// All monitors, in the toolkit's order.
using ScreenLayout = std::vector<LayoutScreen>;

// A screen as the toolkit reports it (corner native, size device-independent), in native pixels;
// sizes rounded halves away from zero.
LayoutScreen from_toolkit(const ScreenRect& geometry, double factor, bool primary);

// The monitors the window shell reports; the one equal to `primary` is the primary.
ScreenLayout layout_of(const std::vector<host::Monitor>& monitors,
                       const std::optional<host::Monitor>& primary);
host::Monitor to_monitor(const LayoutScreen& screen);

// The screen's rectangle in device-independent pixels.
ScreenRect toolkit_area(const LayoutScreen& screen);

// The box of all monitors, native; empty for no monitors.
ScreenRect native_box(const ScreenLayout& layout);

// The screen the toolkit and X give a top-level window shown at `native`, whose factor it is drawn
// at: the one holding the rectangle's centre, else the last one it overlaps, else the primary.
// Nothing for an empty layout.
const LayoutScreen* host_screen(const ScreenLayout& layout, const ScreenRect& native);

// The factor of desktop logical units: that of the screen the box of all monitors stands on, which
// is the primary's whenever the primary holds the desktop's centre or all factors are equal. 1.0
// without a primary.
double desktop_factor(const ScreenLayout& layout);

// `native` in the device-independent pixels of `host`, and back; rounded.
ScreenRect to_toolkit(const LayoutScreen& host, const ScreenRect& native);
ScreenRect to_native(const LayoutScreen& host, const ScreenRect& toolkit);

// What to ask the toolkit for so that X shows a window at `native`: converted by its host screen.
// `native` itself for an empty layout.
ScreenRect toolkit_rect(const ScreenLayout& layout, const ScreenRect& native);

// A point the toolkit reports (the cursor) in native pixels, converted by the screen whose
// device-independent area holds it, else by the primary.
PhysicalPoint toolkit_to_native(const ScreenLayout& layout, double x, double y);

// What the page's coordinates need of the cached geometry.
struct OverlayTransform {
  double origin_x = 0;
  double origin_y = 0;
  double scale_factor = 1.0;
};

OverlayTransform overlay_transform(const DesktopGeometry& geometry);

// A rectangle of the overlay page in native pixels, rounded: where X shows it. The inverse of
// cursor_to_overlay (mouse_tracker_state.h).
ScreenRect overlay_to_native(double x, double y, double width, double height,
                             const OverlayTransform& transform);

}  // namespace talmo::desktop
