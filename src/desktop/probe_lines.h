// The texts of the start-up "[PROBE]" diagnostics about the windows, written at level info by the
// overlay's configuration and by the window probe task. Pure.
#pragma once

#include <cstddef>
#include <string>

#include "desktop/geometry.h"

namespace talmo::desktop {

// "[PROBE] configure_overlay_window: monitor_count=2 visible_before=false"
std::string configure_overlay_probe_line(std::size_t monitor_count, bool visible_before);

// "[PROBE] geometry: 3840x1080 origin=(-1920,0)". The size adds " (FALLBACK?)" when it equals the
// built-in default 1920x1080, which may be real or a sign that the monitors were not read.
std::string geometry_probe_line(const DesktopGeometry& geometry);

// "[PROBE] configure_overlay_window done: visible_after=true"
std::string configure_overlay_done_probe_line(bool visible_after);

// "[PROBE] T+1000ms: monitors=1 overlay_visible=true settings_visible=false", `wait_ms` being the
// wait that preceded the probe, not the time since start.
std::string window_probe_line(int wait_ms, std::size_t monitors, bool overlay_visible,
                              bool settings_visible);

}  // namespace talmo::desktop
