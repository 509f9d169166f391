#include "desktop/overlay.h"

#include <optional>
#include <string>

#include "desktop/geometry_cache.h"
#include "desktop/probe_lines.h"
#include "desktop/screen_size.h"
#include "logging/logging.h"

namespace talmo::desktop {
namespace {

std::size_t monitor_count(host::Window& window) {
  const auto monitors = window.available_monitors();
  return monitors.ok() ? monitors->size() : 0;
}

bool visible(host::Window& window) {
  const Result<bool> answer = window.is_visible();
  return answer.ok() && *answer;
}

// Refreshes the geometry and covers it with the overlay; every refusal is logged. Nothing when the
// geometry could not be computed.
std::optional<DesktopGeometry> place_overlay(host::AppHandle& app, host::Window& overlay) {
  const auto log = logging::logger("talmo_lib::desktop");
  const Result<DesktopGeometry> geometry = refresh_desktop_geometry(app);
  if (!geometry.ok()) {
    log->error("calculate desktop geometry: {}", geometry.error().message());
    return std::nullopt;
  }
  log->info("{}", geometry_probe_line(*geometry));
  if (const Status sized = overlay.set_size(geometry->width, geometry->height); !sized) {
    log->error("resize overlay: {}", sized.error().cause());
  }
  if (const Status moved = overlay.set_position(geometry->origin_x, geometry->origin_y); !moved) {
    log->error("reposition overlay: {}", moved.error().cause());
  }
  return *geometry;
}

}  // namespace

Result<DesktopGeometry> refresh_desktop_geometry(host::AppHandle& app) {
  const auto overlay = app.window(kOverlayLabel);
  if (!overlay) return AppError::window_not_found(std::string(kOverlayLabel));
  return refresh_desktop_geometry(
      MonitorReport{overlay->available_monitors(), overlay->primary_monitor()});
}

void configure_overlay_window(host::AppHandle& app) {
  const auto log = logging::logger("talmo_lib::desktop");
  const auto overlay = app.window(kOverlayLabel);
  if (!overlay) {
    log->error("overlay window not found");
    return;
  }
  log->info("{}", configure_overlay_probe_line(monitor_count(*overlay), visible(*overlay)));

  place_overlay(app, *overlay);

  if (const Status ignored = overlay->set_ignore_cursor_events(true); !ignored) {
    log->error("set_ignore_cursor_events: {}", ignored.error().cause());
  }
  log->info("{}", configure_overlay_done_probe_line(visible(*overlay)));
}

void follow_screen_change(host::AppHandle& app) {
  const auto overlay = app.window(kOverlayLabel);
  if (!overlay) return;
  const std::optional<DesktopGeometry> geometry = place_overlay(app, *overlay);
  if (geometry) app.emit_event(kScreenChangedEvent, to_json(screen_size(*geometry)));
}

}  // namespace talmo::desktop
