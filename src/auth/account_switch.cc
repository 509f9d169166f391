#include "auth/account_switch.h"

#include "auth/unpushed_data.h"
#include "db/query.h"
#include "logging/logging.h"
#include "sync/state.h"
#include "text/same_email.h"

namespace talmo::auth {
namespace {

constexpr std::string_view kWipeStatements[] = {
    "DELETE FROM feeding_sessions",
    "DELETE FROM feeding_session_items",
    "DELETE FROM review_log",
    "DELETE FROM srs_state",
    "DELETE FROM sync_outbox",
    "DELETE FROM achievement_unlocks",
    "DELETE FROM vocab_cards WHERE deck_id IN (SELECT id FROM decks WHERE is_builtin = 0)",
    "UPDATE pet_state SET hunger_level = 80.0, exp = 0, level = 1, new_cards_today = 0, "
    "new_cards_date = '1970-01-01', is_paused = 0, paused_at_ms = NULL WHERE id = 1",
};
constexpr std::string_view kRebind =
    "UPDATE sync_state SET last_synced_usn = 0, history_backfilled = 0, account_email = ?1 "
    "WHERE id = 1";

// Binds the data to `email`, or to no account when it is absent.
Status wipe_and_rebind(db::DbPool& pool, const std::optional<std::string>& email) {
  auto connection = pool.acquire();
  if (!connection) return std::move(connection).error();
  auto transaction = db::Transaction::begin(**connection);
  if (!transaction) return std::move(transaction).error();
  for (const auto sql : kWipeStatements) {
    if (Status done = db::run_statement(**connection, sql); !done) return done;
  }
  if (Status done = db::run_statement(**connection, kRebind, email); !done) return done;
  return transaction->commit();
}

// Pushes what waits for upload with the stored session. Success when nothing waits or the cycle
// succeeded.
Status push_pending(db::DbPool& pool, SyncAccess& sync, host::CredentialVault& vault) {
  const auto log = logging::logger("talmo_lib::commands::auth");
  auto pending = has_unpushed_data(pool);
  if (!pending) return std::move(pending).error();
  if (!*pending) return {};
  const auto session = load_session(vault);
  if (!session) {
    log->warn("account switch guard: unpushed data and no session to push it with");
    return AppError::auth("sync_pending");
  }
  if (const auto failure = sync.run_cycle(*session)) {
    log->warn("account switch guard: sync of unpushed data failed: {}", *failure);
    return AppError::auth("sync_pending");
  }
  return {};
}

}  // namespace

Status discard_unsynced_data(db::DbPool& pool, SyncAccess& sync, host::CredentialVault& vault,
                             const LockWait& wait) {
  const auto log = logging::logger("talmo_lib::commands::auth");
  if (load_session(vault)) return AppError::auth("sync_pending");
  if (!wait_for_sync_lock(sync, /*stamp_start=*/false, wait)) {
    return AppError::auth("device_busy_retry");
  }
  Status outcome = wipe_and_rebind(pool, std::nullopt);
  sync.release();
  if (outcome) log->warn("unsynced data of the signed-out account discarded at the user's request");
  return outcome;
}

Status account_switch_guard(db::DbPool& pool, SyncAccess& sync, host::CredentialVault& vault,
                            const std::string& email, const LockWait& wait) {
  const auto log = logging::logger("talmo_lib::commands::auth");
  std::optional<std::string> bound;
  {
    auto connection = pool.acquire();
    if (!connection) return std::move(connection).error();
    auto row = sync::load_sync_state(**connection);
    if (!row) return std::move(row).error();
    bound = row->account_email;
  }
  if (!bound) {
    log->info("account switch guard: no prior account bound, nothing to wipe (first login: {})",
              email);
    return {};
  }
  if (text::same_email(*bound, email)) {
    log->info("account switch guard: same account ({}) re-authenticating, no wipe", email);
    return {};
  }
  log->info("account switch guard: {} -> {}, wiping local learning state", *bound, email);
  if (!wait_for_sync_lock(sync, /*stamp_start=*/false, wait)) {
    log->warn("account switch guard: timed out waiting for the sync lock, aborting login");
    return AppError::auth("device_busy_retry");
  }
  Status outcome = push_pending(pool, sync, vault);
  if (outcome) outcome = wipe_and_rebind(pool, email);
  sync.release();
  if (!outcome) {
    if (outcome.error().kind() == ErrorKind::kDatabase) {
      log->error("account switch guard: wipe FAILED for {}: {}", email, outcome.error().message());
    }
    return outcome;
  }
  log->info("account switch guard: wipe complete for {}", email);
  return {};
}

}  // namespace talmo::auth
