// One complete sync cycle: bind the bookkeeping to the account, backfill old history once, push
// events, push cards, pull, and evaluate the achievements. While the signed-in account waits for
// the user's confirmation the cycle does none of it. The first error ends the cycle; the
// cycle neither retries nor logs (its caller does both). Callers hold the sync lock.
#pragma once

#include <string_view>

#include "sync/cycle_context.h"
#include "sync/sync_error.h"

namespace talmo::sync {

// Runs the steps in order for the account `email`. Errors: AwaitingConfirmation (nothing sent),
// else the first failing step's.
CycleStatus run_sync_cycle(const SyncContext& context, std::string_view email);

}  // namespace talmo::sync
