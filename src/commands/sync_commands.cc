/*
 * Reports the latest sync status to the page and lets other commands ask the sync runner for work.
 * The status command is rejected if its state cannot be read, whereas the two request functions
 * skip a missing runner silently.
 */
#include "commands/sync_commands.h"

#include "sync/runner.h"
#include "sync/status.h"

namespace talmo::commands {

std::vector<Command> sync_commands() {
  return {
      {"get_sync_status",
       [](CommandContext& c) {
         const auto status = c.args.state<sync::SyncStatusState>("status");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         // One copy is taken, so the test and the conversion see the same value; before a first
         // status exists the reply is a successful null.
         const std::optional<sync::SyncStatus> latest = status->get();
         return Reply::success(latest ? sync::to_json(*latest) : Json(nullptr));
       }},
  };
}

void request_sync(const CommandContext& context, std::string_view reason) {
  if (const auto runner = context.args.optional_state<sync::SyncRunner>()) {
    runner->request_sync(reason);
  }
}

void schedule_sync_after_review(const CommandContext& context) {
  if (const auto runner = context.args.optional_state<sync::SyncRunner>()) {
    runner->schedule_sync_after_review();
  }
}

}  // namespace talmo::commands
