// Commands that act on the program's windows: open_settings_window, set_cursor_passthrough,
// set_overlay_key_window, set_overlay_view. The window work runs on the UI thread (the functions
// below are called there) and the command replies from it.
#pragma once

#include <vector>

#include "commands/dispatcher.h"

namespace talmo::commands {

// Shows and focuses "settings" and broadcasts "settings://open-vocab" {action} ("vocab" when
// absent). WindowNotFound without a settings window; Window when the shell refuses.
Status open_settings_window(host::AppHandle& app, const std::optional<std::string>& action);

// Switches the overlay's click-through; nothing when there is no overlay. Window when refused.
Status set_cursor_passthrough(host::AppHandle& app, bool passthrough);

// Shows the overlay's web view only inside `rect` of the overlay, which the shell fits into the
// overlay; nothing when there is no overlay. InvalidInput when a side is below 1; Window when
// refused.
Status set_overlay_view(host::AppHandle& app, const host::ContentRect& rect);

std::vector<Command> window_commands();

}  // namespace talmo::commands
