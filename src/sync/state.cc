#include "sync/state.h"

#include "db/query.h"
#include "text/same_email.h"

namespace talmo::sync {
namespace {

constexpr std::string_view kSelectState =
    "SELECT last_synced_usn, history_backfilled, account_email FROM sync_state WHERE id = 1";

constexpr std::string_view kRebind =
    "UPDATE sync_state SET last_synced_usn = 0, history_backfilled = 0, account_email = ?1, "
    "updated_at = strftime('%Y-%m-%dT%H:%M:%SZ','now') WHERE id = 1";

constexpr std::string_view kSaveCursor =
    "UPDATE sync_state SET last_synced_usn = ?1, "
    "updated_at = strftime('%Y-%m-%dT%H:%M:%SZ','now') WHERE id = 1";

constexpr std::string_view kSelectPending =
    "SELECT confirmation_pending FROM sync_state WHERE id = 1";

constexpr std::string_view kSetPending =
    "UPDATE sync_state SET confirmation_pending = ?1 WHERE id = 1";

}  // namespace

Result<SyncStateRow> load_sync_state(db::Connection& connection) {
  Result<db::Statement> query = db::query_required_row(connection, kSelectState);
  if (!query) return std::move(query).error();
  return SyncStateRow{.last_synced_usn = query->column_int64(0),
                      .history_backfilled = query->column_int64(1),
                      .account_email = query->column_optional_text(2)};
}

Status check_sync_account(db::Connection& connection, std::string_view email) {
  Result<SyncStateRow> state = load_sync_state(connection);
  if (!state) return std::move(state).error();
  if (state->account_email && text::same_email(*state->account_email, email)) return {};
  return db::run_statement(connection, kRebind, email);
}

Status save_pull_cursor(db::Connection& connection, std::int64_t next_since) {
  return db::run_statement(connection, kSaveCursor, next_since);
}

Result<bool> confirmation_pending(db::Connection& connection) {
  Result<db::Statement> query = db::query_required_row(connection, kSelectPending);
  if (!query) return std::move(query).error();
  return query->column_int64(0) != 0;
}

Status set_confirmation_pending(db::Connection& connection, bool pending) {
  return db::run_statement(connection, kSetPending, pending ? 1 : 0);
}

}  // namespace talmo::sync
