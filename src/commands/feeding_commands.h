// The feeding, new-word, mastery, quiz and pause commands over the database pool ("db").
#pragma once

#include <vector>

#include "commands/dispatcher.h"
#include "time/clock.h"

namespace talmo::commands {

// `clock` must outlive the commands.
std::vector<Command> feeding_commands(const Clock& clock);

}  // namespace talmo::commands
