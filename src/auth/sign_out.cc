/*
 * Ends the stored session in a fixed order: a sync cycle under the sync lock where one is due, the
 * sign-out request, removal of the vault entry, then the event. The returns before the removal
 * leave the session stored, so the user can try again or force it. With no session stored, only
 * the removal and the event remain.
 */
#include "auth/sign_out.h"

#include "logging/logging.h"
#include "sync/state.h"

namespace talmo::auth {
namespace {

Result<bool> awaiting_confirmation(db::DbPool& pool) {
  auto connection = pool.acquire();
  if (!connection) return std::move(connection).error();
  return sync::confirmation_pending(**connection);
}

}  // namespace

Status auth_logout(AccountServices& services, host::AppHandle& app, db::DbPool& pool, bool force) {
  const auto log = logging::logger("talmo_lib::commands::auth");
  const auto session = load_session(*services.vault);
  bool unconfirmed = false;
  // The flag is read only when a cycle might run, so a forced sign-out does not depend on the
  // database.
  if (!force && session) {
    const auto pending = awaiting_confirmation(pool);
    if (!pending) return pending.error();
    unconfirmed = *pending;
  }
  if (unconfirmed) {
    log->info("logout: {} was never confirmed on this device, nothing to sync", session->email);
  } else if (!force && session) {
    log->info("logout: forcing a sync cycle before clearing the session ({})", session->email);
    if (!wait_for_sync_lock(*services.sync, /*stamp_start=*/true, services.lock_wait)) {
      log->warn("logout: timed out waiting for the sync lock, aborting logout");
      return AppError::auth("device_busy_retry");
    }
    const auto failure = services.sync->run_cycle(*session);
    // Recorded before the failure returns, so a failed cycle counts too.
    services.sync->record_outcome(!failure.has_value());
    if (failure) {
      log->warn("sync before logout failed: {}", *failure);
      return AppError::auth("sync_pending");
    }
    log->info("logout: pre-logout sync succeeded, clearing session ({})", session->email);
  }
  if (force) log->info("logout: force=true, skipping pre-logout sync");
  // The result is dropped: an unreachable service must not keep the user signed in here.
  if (session) (void)services.client->post("/api/auth/logout", Json::object(), session->token);
  if (Status removed = delete_session_entry(*services.vault); !removed) return removed;
  emit_auth_changed(app, AuthStatus{false, std::nullopt});
  return {};
}

}  // namespace talmo::auth
