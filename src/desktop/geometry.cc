#include "desktop/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "desktop/screen_layout.h"

namespace talmo::desktop {
namespace {

struct Box {
  double left = std::numeric_limits<double>::infinity();
  double top = std::numeric_limits<double>::infinity();
  double right = -std::numeric_limits<double>::infinity();
  double bottom = -std::numeric_limits<double>::infinity();
};

// Halves away from zero.
double rounded(double value) { return std::round(value); }

Box bounding_box(const std::vector<host::Monitor>& monitors, double scale) {
  Box box;
  for (const host::Monitor& monitor : monitors) {
    const double left = monitor.x / scale;
    const double top = monitor.y / scale;
    box.left = std::min(box.left, left);
    box.top = std::min(box.top, top);
    box.right = std::max(box.right, left + monitor.width / scale);
    box.bottom = std::max(box.bottom, top + monitor.height / scale);
  }
  return box;
}

struct PixelBox {
  std::int64_t left, top, right, bottom;

  static PixelBox of(const host::Monitor& monitor) {
    return {monitor.x, monitor.y, std::int64_t{monitor.x} + monitor.width,
            std::int64_t{monitor.y} + monitor.height};
  }
  PixelBox with(const PixelBox& other) const {
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
  }
  bool bounded() const {
    const std::int64_t width = right - left;
    const std::int64_t height = bottom - top;
    return width <= kMostDesktopSide && height <= kMostDesktopSide &&
           width * height <= kMostDesktopArea;
  }
  // Twice the centre, in whole pixels.
  std::pair<std::int64_t, std::int64_t> centre2() const { return {left + right, top + bottom}; }
};

// The monitors the overlay covers: see compute_desktop_geometry.
std::vector<host::Monitor> covered_monitors(const std::vector<host::Monitor>& monitors,
                                            const std::optional<host::Monitor>& primary) {
  const PixelBox first = PixelBox::of(primary.value_or(monitors.front()));
  const auto [cx, cy] = first.centre2();
  const auto distance = [cx, cy](const host::Monitor& monitor) {
    const auto [x, y] = PixelBox::of(monitor).centre2();
    return (x - cx) * (x - cx) + (y - cy) * (y - cy);
  };
  std::vector<host::Monitor> nearest_first = monitors;
  std::stable_sort(
      nearest_first.begin(), nearest_first.end(),
      [&](const host::Monitor& a, const host::Monitor& b) { return distance(a) < distance(b); });
  std::vector<host::Monitor> covered;
  std::optional<PixelBox> box;
  for (const host::Monitor& monitor : nearest_first) {
    const PixelBox grown = box ? box->with(PixelBox::of(monitor)) : PixelBox::of(monitor);
    // The first is covered however large: it is where the overlay must be.
    if (box && !grown.bounded()) continue;
    box = grown;
    covered.push_back(monitor);
  }
  return covered;
}

Result<DesktopGeometry> primary_alone(const Result<std::optional<host::Monitor>>& primary) {
  if (!primary.ok()) return primary.error();
  if (!primary->has_value()) return AppError::monitor_not_found(std::string(kOverlayLabel));
  const host::Monitor& monitor = **primary;
  const double scale = usable_scale_factor(monitor.scale_factor);
  DesktopGeometry geometry;
  geometry.width = rounded(monitor.width / scale);
  geometry.height = rounded(monitor.height / scale);
  geometry.scale_factor = scale;
  geometry.primary_width = geometry.width;
  geometry.primary_height = geometry.height;
  geometry.menu_bar_height = 0;
  return geometry;
}

}  // namespace

double usable_scale_factor(double scale_factor) {
  return std::isfinite(scale_factor) && scale_factor > 0.01 ? scale_factor : 1.0;
}

Result<DesktopGeometry> compute_desktop_geometry(const MonitorReport& report) {
  if (!report.monitors.ok()) return report.monitors.error();
  if (report.monitors->empty()) return primary_alone(report.primary);

  // A failed primary query counts as having no primary monitor.
  const std::optional<host::Monitor> primary =
      report.primary.ok() ? *report.primary : std::optional<host::Monitor>();
  const std::vector<host::Monitor> monitors = covered_monitors(*report.monitors, primary);
  const double scale = desktop_factor(layout_of(monitors, primary));
  const Box box = bounding_box(monitors, scale);

  DesktopGeometry geometry;
  geometry.origin_x = rounded(box.left);
  geometry.origin_y = rounded(box.top);
  geometry.width = rounded(box.right - box.left);
  geometry.height = rounded(box.bottom - box.top);
  geometry.scale_factor = scale;
  geometry.menu_bar_height = 0;
  if (primary) {
    geometry.primary_offset_x = rounded(primary->x / scale - box.left);
    geometry.primary_offset_y = rounded(primary->y / scale - box.top);
    geometry.primary_width = rounded(primary->width / scale);
    geometry.primary_height = rounded(primary->height / scale);
  } else {
    geometry.primary_width = geometry.width;
    geometry.primary_height = geometry.height;
  }
  return geometry;
}

}  // namespace talmo::desktop
