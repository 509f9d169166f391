// The shell's own small commands: get_screen_size, set_autostart, get_autostart, log_frontend and
// get_device_id.
#pragma once

#include <vector>

#include "commands/dispatcher.h"

namespace talmo::commands {

// The autostart commands take the AutostartEntry registered as managed state.
std::vector<Command> shell_commands();

}  // namespace talmo::commands
