#include "shell/command_table.h"

#include "commands/achievements_commands.h"
#include "commands/app_config_commands.h"
#include "commands/auth_commands.h"
#include "commands/feeding_commands.h"
#include "commands/file_commands.h"
#include "commands/learning_commands.h"
#include "commands/share_commands.h"
#include "commands/shell_commands.h"
#include "commands/stats_commands.h"
#include "commands/sync_commands.h"
#include "commands/tts_commands.h"
#include "commands/update_commands.h"
#include "commands/vocab_commands.h"
#include "commands/window_commands.h"

namespace talmo::shell {

std::vector<commands::Command> command_table(const Clock& clock) {
  std::vector<commands::Command> table;
  for (auto group :
       {commands::learning_commands(clock), commands::feeding_commands(clock),
        commands::vocab_commands(clock), commands::stats_commands(clock),
        commands::achievements_commands(clock), commands::window_commands(),
        commands::shell_commands(), commands::file_commands(), commands::auth_commands(),
        commands::app_config_commands(), commands::share_commands(), commands::sync_commands(),
        commands::update_commands(), commands::tts_commands()}) {
    for (auto& command : group) table.push_back(std::move(command));
  }
  return table;
}

}  // namespace talmo::shell
