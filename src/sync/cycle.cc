/*
 * Chains the sync steps so that each starts only if the one before succeeded. Binding comes first
 * because a change of account resets the bookkeeping that backfill and pull read.
 */
#include "sync/cycle.h"

#include "achievements/evaluate_achievements.h"
#include "sync/history_backfill.h"
#include "sync/pull.h"
#include "sync/push.h"
#include "sync/state.h"

namespace talmo::sync {
namespace {

CycleStatus bind_account(const SyncContext& context, std::string_view email) {
  if (CycleStatus current = ensure_account_current(context); !current) return current;
  // The lease ends when this function returns, before the later steps borrow connections of their
  // own.
  Result<db::PooledConnection> lease = context.pool.acquire();
  if (!lease) return std::move(lease).error();
  // Nothing local goes to, and nothing comes from, an account the user has not yet seen.
  Result<bool> pending = confirmation_pending(**lease);
  if (!pending) return std::move(pending).error();
  if (*pending) return SyncCycleError::awaiting_confirmation();
  if (Status bound = check_sync_account(**lease, email); !bound) return std::move(bound).error();
  return {};
}

}  // namespace

CycleStatus run_sync_cycle(const SyncContext& context, std::string_view email) {
  if (CycleStatus bound = bind_account(context, email); !bound) return bound;
  // Runs before the push, so events queued here leave in this same cycle.
  if (Status backfilled = backfill_history(context.pool, context.clock); !backfilled) {
    return std::move(backfilled).error();
  }
  if (CycleStatus pushed = push_events(context); !pushed) return pushed;
  if (CycleStatus pushed = push_cards(context); !pushed) return pushed;
  if (CycleStatus pulled = pull_changes(context); !pulled) return pulled;
  // The account may have changed while the requests above were under way, so it is checked again
  // before achievements are evaluated for it.
  if (CycleStatus current = ensure_account_current(context); !current) return current;
  if (auto evaluated = achievements::evaluate_achievements(context.pool, context.clock);
      !evaluated) {
    return std::move(evaluated).error();
  }
  return {};
}

}  // namespace talmo::sync
