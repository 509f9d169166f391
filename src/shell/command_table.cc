#include "shell/command_table.h"

#include "commands/window_commands.h"

namespace talmo::shell {

std::vector<commands::Command> command_table() {
  std::vector<commands::Command> table;
  for (auto& command : commands::window_commands()) table.push_back(std::move(command));
  return table;
}

}  // namespace talmo::shell
