/*
 * Answers with a single query whether an outbox event or a changed card still waits for upload.
 * EXISTS yields 0 or 1 and needs just one matching row, so nothing is counted, and empty tables
 * give false.
 */
#include "auth/unpushed_data.h"

#include "db/query.h"

namespace talmo::auth {
namespace {

constexpr std::string_view kHasUnpushedData =
    "SELECT EXISTS (SELECT 1 FROM sync_outbox WHERE needs_push = 1) "
    "OR EXISTS (SELECT 1 FROM vocab_cards WHERE sync_dirty = 1)";

}  // namespace

Result<bool> has_unpushed_data(db::DbPool& pool) {
  auto connection = pool.acquire();
  if (!connection) return std::move(connection).error();
  auto pending = db::query_integer(**connection, kHasUnpushedData);
  if (!pending) return std::move(pending).error();
  return *pending != 0;
}

}  // namespace talmo::auth
