// The monitors as the X server lists them (RandR 1.5), by name, in native pixels, as last read.
// The toolkit keeps a screen's old size when a monitor changes without a single connected output
// behind it (an output the driver calls disconnected, or several outputs), and says nothing, so
// sizes and places are taken from X. UI thread only.
#pragma once

#include <QString>
#include <optional>

#include "desktop/screen_rect.h"

namespace talmo::shell {

// Reads the monitors again; none without an X server that lists them.
void reread_x11_monitors();

// The monitor named `name` as last read (read once first); nothing when X lists none of that name.
std::optional<desktop::ScreenRect> x11_monitor(const QString& name);

// Whether the X event `event` (from the toolkit's native event filter) tells of a change of the
// screen, an output or a CRTC.
bool is_randr_change(const void* event);

}  // namespace talmo::shell
