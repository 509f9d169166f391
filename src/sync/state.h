// The sync state row: the pull cursor, the one-time history backfill flag and the bound account.
// Same thread rules as the connection passed in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "db/sqlite.h"
#include "error/result.h"

namespace talmo::sync {

struct SyncStateRow {
  std::int64_t last_synced_usn = 0;
  std::int64_t history_backfilled = 0;  // 0 not yet, 1 done
  std::optional<std::string> account_email;
};

// Returns row 1. Errors: Database, also when the row is missing (it is never invented).
Result<SyncStateRow> load_sync_state(db::Connection& connection);

// Binds the sync bookkeeping to `email`: when the bound account is missing or another one (e-mails
// compared case-folded, as the service keys accounts), resets the cursor and the backfill flag so
// the account's history is pulled and backfilled afresh. Deletes nothing. Errors: Database.
Status check_sync_account(db::Connection& connection, std::string_view email);

// Stores the pull cursor the service handed out. Errors: Database.
Status save_pull_cursor(db::Connection& connection, std::int64_t next_since);

// True while sync waits for the user to confirm the signed-in account: no cycle pushes or pulls
// until then. Errors: Database.
Result<bool> confirmation_pending(db::Connection& connection);

// Sets or clears that wait. Errors: Database.
Status set_confirmation_pending(db::Connection& connection, bool pending);

}  // namespace talmo::sync
