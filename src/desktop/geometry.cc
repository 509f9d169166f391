#include "desktop/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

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
  const std::vector<host::Monitor>& monitors = *report.monitors;
  if (monitors.empty()) return primary_alone(report.primary);

  // A failed primary query counts as having no primary monitor.
  const std::optional<host::Monitor> primary =
      report.primary.ok() ? *report.primary : std::optional<host::Monitor>();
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
