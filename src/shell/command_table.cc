#include "shell/command_table.h"

#include "commands/file_commands.h"
#include "commands/shell_commands.h"
#include "commands/window_commands.h"

namespace talmo::shell {

std::vector<commands::Command> command_table() {
  std::vector<commands::Command> table;
  for (auto group :
       {commands::window_commands(), commands::shell_commands(), commands::file_commands()}) {
    for (auto& command : group) table.push_back(std::move(command));
  }
  return table;
}

}  // namespace talmo::shell
