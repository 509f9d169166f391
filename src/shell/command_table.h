// Every command the program answers so far; a name of the list without a handler here is
// rejected as not found.
#pragma once

#include <vector>

#include "commands/dispatcher.h"
#include "time/clock.h"

namespace talmo::shell {

// `clock` must outlive the table.
std::vector<commands::Command> command_table(const Clock& clock);

}  // namespace talmo::shell
