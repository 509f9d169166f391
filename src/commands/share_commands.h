// "create_share_link" over the shared HTTP client ("client").
#pragma once

#include <vector>

#include "commands/dispatcher.h"

namespace talmo::commands {

std::vector<Command> share_commands();

}  // namespace talmo::commands
