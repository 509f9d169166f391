/*
 * Formats the diagnostic lines from values the caller has already read, so nothing here touches a
 * window.
 */
#include "desktop/probe_lines.h"

#include <fmt/format.h>

#include "desktop/saturate.h"

namespace talmo::desktop {

std::string configure_overlay_probe_line(std::size_t monitor_count, bool visible_before) {
  return fmt::format("[PROBE] configure_overlay_window: monitor_count={} visible_before={}",
                     monitor_count, visible_before);
}

std::string geometry_probe_line(const DesktopGeometry& geometry) {
  // Converted before the comparison, so the mark goes by the printed numbers: a width of 1920.4
  // prints as 1920 and counts as the default.
  const std::uint32_t width = saturate_to_u32(geometry.width);
  const std::uint32_t height = saturate_to_u32(geometry.height);
  // These are logical units: a single 3840x2160 monitor at factor 2 also gives 1920x1080 and is
  // marked.
  const bool looks_default = width == 1920 && height == 1080;
  return fmt::format("[PROBE] geometry: {}x{}{} origin=({},{})", width, height,
                     looks_default ? " (FALLBACK?)" : "", saturate_to_i32(geometry.origin_x),
                     saturate_to_i32(geometry.origin_y));
}

std::string configure_overlay_done_probe_line(bool visible_after) {
  return fmt::format("[PROBE] configure_overlay_window done: visible_after={}", visible_after);
}

std::string window_probe_line(int wait_ms, std::size_t monitors, bool overlay_visible,
                              bool settings_visible) {
  return fmt::format("[PROBE] T+{}ms: monitors={} overlay_visible={} settings_visible={}", wait_ms,
                     monitors, overlay_visible, settings_visible);
}

}  // namespace talmo::desktop
