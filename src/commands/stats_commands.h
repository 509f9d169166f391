// The review-statistics commands over the database pool ("db"): streak, review days, memory
// strength.
#pragma once

#include <vector>

#include "commands/dispatcher.h"
#include "time/clock.h"

namespace talmo::commands {

// `clock` must outlive the commands.
std::vector<Command> stats_commands(const Clock& clock);

}  // namespace talmo::commands
