// The review and pet commands over the database pool ("db").
#pragma once

#include <vector>

#include "commands/dispatcher.h"
#include "time/clock.h"

namespace talmo::commands {

// `clock` must outlive the commands.
std::vector<Command> learning_commands(const Clock& clock);

}  // namespace talmo::commands
