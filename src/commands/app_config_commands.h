// "fetch_app_config" over the shared HTTP client ("client") and the service's base address
// ("account").
#pragma once

#include <vector>

#include "commands/dispatcher.h"

namespace talmo::commands {

std::vector<Command> app_config_commands();

}  // namespace talmo::commands
