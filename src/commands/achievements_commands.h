// The achievement commands over the database pool ("db"): list, evaluate, unlock by key.
#pragma once

#include <vector>

#include "commands/dispatcher.h"
#include "time/clock.h"

namespace talmo::commands {

// `clock` must outlive the commands.
std::vector<Command> achievements_commands(const Clock& clock);

}  // namespace talmo::commands
