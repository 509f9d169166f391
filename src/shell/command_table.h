// Every command the program answers so far; a name of the list without a handler here is
// rejected as not found.
#pragma once

#include <vector>

#include "commands/dispatcher.h"

namespace talmo::shell {

std::vector<commands::Command> command_table();

}  // namespace talmo::shell
