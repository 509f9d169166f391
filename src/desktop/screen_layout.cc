/*
 * Turns monitors reported by the toolkit or the window shell into one table of native rectangles,
 * and converts points and rectangles through it. Window conversions first choose a screen with
 * host_screen, then scale distances from that screen's native corner; the overlay page's
 * coordinates need only the desktop's origin and factor. desktop_factor puts the box of the
 * monitors through the same host_screen choice, so the page's units and the overlay window's
 * conversion agree. No state is kept, and returned screen pointers point into the caller's layout.
 */
#include "desktop/screen_layout.h"

#include <algorithm>
#include <cmath>

namespace talmo::desktop {
namespace {

std::int32_t rounded(double value) { return static_cast<std::int32_t>(std::lround(value)); }

// Widened to 64 bits before adding, so a corner near INT32_MAX plus a width cannot overflow.
std::int64_t right_of(const ScreenRect& rect) { return std::int64_t{rect.x} + rect.width; }
std::int64_t bottom_of(const ScreenRect& rect) { return std::int64_t{rect.y} + rect.height; }

bool holds(const ScreenRect& rect, double x, double y) {
  return x >= rect.x && y >= rect.y && x < right_of(rect) && y < bottom_of(rect);
}

// Strict on both axes: rectangles that merely share an edge do not overlap, nor does an empty one.
bool overlap(const ScreenRect& a, const ScreenRect& b) {
  return std::max<std::int64_t>(a.x, b.x) < std::min(right_of(a), right_of(b)) &&
         std::max<std::int64_t>(a.y, b.y) < std::min(bottom_of(a), bottom_of(b));
}

const LayoutScreen* primary_of(const ScreenLayout& layout) {
  const auto found = std::find_if(layout.begin(), layout.end(),
                                  [](const LayoutScreen& screen) { return screen.primary; });
  return found == layout.end() ? nullptr : &*found;
}

// The toolkit's whole-pixel centre of a rectangle (its top-left corner when it is empty).
std::pair<double, double> centre_of(const ScreenRect& rect) {
  if (rect.width <= 0 || rect.height <= 0) return {rect.x, rect.y};
  // For x = 0 and width 1920 this gives 1919 / 2 = 959, the left one of the two middle pixels.
  return {static_cast<double>((2 * std::int64_t{rect.x} + rect.width - 1) / 2),
          static_cast<double>((2 * std::int64_t{rect.y} + rect.height - 1) / 2)};
}

}  // namespace

LayoutScreen from_toolkit(const ScreenRect& geometry, double factor, bool primary) {
  // The ratio that scales the size is also the one stored, so toolkit_area later divides by
  // exactly what was multiplied here.
  const double ratio = usable_scale_factor(factor);
  return {{geometry.x, geometry.y, rounded(std::max(0, geometry.width) * ratio),
           rounded(std::max(0, geometry.height) * ratio)},
          ratio,
          primary};
}

ScreenLayout layout_of(const std::vector<host::Monitor>& monitors,
                       const std::optional<host::Monitor>& primary) {
  ScreenLayout layout;
  for (const host::Monitor& monitor : monitors) {
    // Matched by place and size, not by factor. A monitor mirroring the primary exactly is flagged
    // too, and primary_of then takes the first.
    const bool is_primary = primary && primary->x == monitor.x && primary->y == monitor.y &&
                            primary->width == monitor.width && primary->height == monitor.height;
    layout.push_back({{monitor.x, monitor.y, static_cast<std::int32_t>(monitor.width),
                       static_cast<std::int32_t>(monitor.height)},
                      usable_scale_factor(monitor.scale_factor),
                      is_primary});
  }
  return layout;
}

host::Monitor to_monitor(const LayoutScreen& screen) {
  return {screen.native.x, screen.native.y,
          static_cast<std::uint32_t>(std::max(0, screen.native.width)),
          static_cast<std::uint32_t>(std::max(0, screen.native.height)), screen.factor};
}

ScreenRect toolkit_area(const LayoutScreen& screen) { return to_toolkit(screen, screen.native); }

ScreenRect native_box(const ScreenLayout& layout) {
  if (layout.empty()) return {};
  std::int64_t left = layout.front().native.x;
  std::int64_t top = layout.front().native.y;
  std::int64_t right = right_of(layout.front().native);
  std::int64_t bottom = bottom_of(layout.front().native);
  for (const LayoutScreen& screen : layout) {
    left = std::min<std::int64_t>(left, screen.native.x);
    top = std::min<std::int64_t>(top, screen.native.y);
    right = std::max(right, right_of(screen.native));
    bottom = std::max(bottom, bottom_of(screen.native));
  }
  return {static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
          static_cast<std::int32_t>(right - left), static_cast<std::int32_t>(bottom - top)};
}

const LayoutScreen* host_screen(const ScreenLayout& layout, const ScreenRect& native) {
  const auto [x, y] = centre_of(native);
  const LayoutScreen* overlapped = nullptr;
  for (const LayoutScreen& screen : layout) {
    // The centre decides at once while an overlap is only remembered, so a later screen holding
    // the centre beats an earlier overlap.
    if (holds(screen.native, x, y)) return &screen;
    if (overlap(screen.native, native)) overlapped = &screen;
  }
  if (overlapped != nullptr) return overlapped;
  if (const LayoutScreen* primary = primary_of(layout)) return primary;
  return layout.empty() ? nullptr : &layout.front();
}

double desktop_factor(const ScreenLayout& layout) {
  // Also rules out an empty layout, so host_screen below cannot return null.
  if (primary_of(layout) == nullptr) return 1.0;
  return host_screen(layout, native_box(layout))->factor;
}

ScreenRect to_toolkit(const LayoutScreen& host, const ScreenRect& native) {
  const double ratio = usable_scale_factor(host.factor);
  // Only the distance from the host's corner is scaled. With a 2x host at x = 1920, native 0
  // becomes 1920 + (0 - 1920) / 2 = 960, not 0.
  return {host.native.x + rounded((native.x - host.native.x) / ratio),
          host.native.y + rounded((native.y - host.native.y) / ratio),
          rounded(native.width / ratio), rounded(native.height / ratio)};
}

ScreenRect to_native(const LayoutScreen& host, const ScreenRect& toolkit) {
  const double ratio = usable_scale_factor(host.factor);
  return {host.native.x + rounded((toolkit.x - host.native.x) * ratio),
          host.native.y + rounded((toolkit.y - host.native.y) * ratio),
          rounded(toolkit.width * ratio), rounded(toolkit.height * ratio)};
}

ScreenRect toolkit_rect(const ScreenLayout& layout, const ScreenRect& native) {
  const LayoutScreen* host = host_screen(layout, native);
  return host == nullptr ? native : to_toolkit(*host, native);
}

PhysicalPoint toolkit_to_native(const ScreenLayout& layout, double x, double y) {
  const auto holding = std::find_if(layout.begin(), layout.end(), [&](const LayoutScreen& screen) {
    // Tested in toolkit pixels, because the point is in them: a 2x screen 2560 wide at 1920 holds
    // x only up to 3199.
    return holds(toolkit_area(screen), x, y);
  });
  const LayoutScreen* screen = holding != layout.end() ? &*holding : primary_of(layout);
  if (screen == nullptr) return {rounded(x), rounded(y)};
  const double ratio = usable_scale_factor(screen->factor);
  return {screen->native.x + rounded((x - screen->native.x) * ratio),
          screen->native.y + rounded((y - screen->native.y) * ratio)};
}

OverlayTransform overlay_transform(const DesktopGeometry& geometry) {
  return {geometry.origin_x, geometry.origin_y, geometry.scale_factor};
}

ScreenRect overlay_to_native(double x, double y, double width, double height,
                             const OverlayTransform& transform) {
  const double ratio = usable_scale_factor(transform.scale_factor);
  // The origin is in logical units like x, so it is added before scaling: x = 0 with origin -640
  // at factor 2 gives native -1280.
  return {rounded((x + transform.origin_x) * ratio), rounded((y + transform.origin_y) * ratio),
          rounded(width * ratio), rounded(height * ratio)};
}

}  // namespace talmo::desktop
