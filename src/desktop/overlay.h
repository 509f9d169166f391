// Placing the overlay window over the whole desktop at start-up, and again whenever the screens
// change, through the host's window interface. Runs on the UI thread (the host carries the window
// calls out there); writes the process-wide geometry cache.
#pragma once

#include "desktop/geometry.h"
#include "host/app_handle.h"

namespace talmo::desktop {

// Sent to every window when the screens changed, with the new "get_screen_size" reply.
inline constexpr std::string_view kScreenChangedEvent = "app://screen-changed";

// Reads the monitors of the "overlay" window, computes the geometry and stores it in the
// process-wide cache. Returns the stored record.
// Errors: WindowNotFound "overlay" without that window; otherwise those of
// compute_desktop_geometry. On an error the cache keeps its record.
Result<DesktopGeometry> refresh_desktop_geometry(host::AppHandle& app);

// Sizes and places the overlay over the bounding box of all monitors and makes it ignore the
// mouse, writing the "[PROBE]" lines before and after. Never fails: every refusal is logged under
// "talmo_lib::desktop" and the remaining steps still run (the mouse is ignored even when the
// geometry could not be computed); without an overlay window only the error is logged.
void configure_overlay_window(host::AppHandle& app);

// A screen came, went or changed its size: refreshes the geometry, places the overlay over the
// new box and sends kScreenChangedEvent. Refusals are logged as by configure_overlay_window; when
// the geometry cannot be computed nothing is sent, and without an overlay nothing is done.
void follow_screen_change(host::AppHandle& app);

}  // namespace talmo::desktop
