// "check_for_update" and "install_update" over the pending release ("pending"), the update
// services ("updater") and the shared HTTP client ("client"). Progress of a download goes out as
// "app://update-progress".
#pragma once

#include <vector>

#include "commands/dispatcher.h"

namespace talmo::commands {

std::vector<Command> update_commands();

}  // namespace talmo::commands
