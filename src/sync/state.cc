#include "sync/state.h"

#include "db/query.h"

namespace talmo::sync {
namespace {

constexpr std::string_view kSelectState =
    "SELECT last_synced_usn, history_backfilled, account_email FROM sync_state WHERE id = 1";

}  // namespace

Result<SyncStateRow> load_sync_state(db::Connection& connection) {
  Result<db::Statement> query = db::query_required_row(connection, kSelectState);
  if (!query) return std::move(query).error();
  return SyncStateRow{.last_synced_usn = query->column_int64(0),
                      .history_backfilled = query->column_int64(1),
                      .account_email = query->column_optional_text(2)};
}

}  // namespace talmo::sync
