// "get_sync_status" and the sync requests other commands make after they succeed. Both find the
// sync runner and status among the managed states; while sync is not set up they do nothing.
#pragma once

#include <string_view>
#include <vector>

#include "commands/dispatcher.h"

namespace talmo::commands {

std::vector<Command> sync_commands();

// Asks for a sync run with `reason` ("pet_interaction"); returns at once.
void request_sync(const CommandContext& context, std::string_view reason);
// Arms the after-review sync request.
void schedule_sync_after_review(const CommandContext& context);

}  // namespace talmo::commands
