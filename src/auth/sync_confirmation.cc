/*
 * Reads and clears the wait for confirmation by combining the session in the vault with a flag in
 * the database. Both functions look at the session first, so a flag that is set while nobody is
 * signed in reads as nothing to confirm and stays set.
 */
#include "auth/sync_confirmation.h"

#include "logging/logging.h"
#include "sync/state.h"
#include "text/same_email.h"

namespace talmo::auth {

Result<bool> sync_confirmation_pending(const AccountServices& services, db::DbPool& pool) {
  if (!load_session(*services.vault)) return false;
  auto connection = pool.acquire();
  if (!connection) return std::move(connection).error();
  return sync::confirmation_pending(**connection);
}

Status confirm_sync_account(AccountServices& services, db::DbPool& pool, const std::string& email) {
  const auto session = load_session(*services.vault);
  if (!session) return AppError::auth("not_logged_in");
  if (!text::same_email(session->email, email)) return AppError::auth("account_changed");
  {
    // The connection goes out of scope before the sync request, and the request follows only a
    // cleared flag, since a run that still found it set would be held.
    auto connection = pool.acquire();
    if (!connection) return std::move(connection).error();
    if (Status cleared = sync::set_confirmation_pending(**connection, false); !cleared) {
      return cleared;
    }
  }
  logging::logger("talmo_lib::commands::auth")
      ->info("sync confirmed by the user for {}", session->email);
  services.sync->request_sync("account_confirmed");
  return {};
}

}  // namespace talmo::auth
