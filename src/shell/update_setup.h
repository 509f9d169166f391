// Registers the update states: the pending release and the update services (feed endpoints and
// public key from the build settings, the private download file under the application-data
// folder, the program-file installer and the restart). UI thread, once at setup.
#pragma once

#include <filesystem>

#include "commands/managed_states.h"

namespace talmo::shell {

void register_update_states(commands::ManagedStates& states, const std::filesystem::path& app_data);

// Ends a download in progress, so quitting never waits for it.
void stop_update_downloads(const commands::ManagedStates& states);

}  // namespace talmo::shell
