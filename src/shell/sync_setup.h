// Starts sync at setup: registers the sync trigger and status states and the runner, hands the
// runner's lock and cycle to the account services, and starts the periodic scheduler. Needs the
// account states registered first. UI thread, once.
#pragma once

#include <memory>

#include "db/pool.h"
#include "shell/shell_state.h"

namespace talmo::shell {

void start_sync(ShellState& state, std::shared_ptr<db::DbPool> pool);

}  // namespace talmo::shell
