// One unit of work on the pool: borrow a connection, begin a write transaction, run the work and
// commit only when it succeeds, so a failure leaves nothing behind. Thread-safe as the pool is.
#pragma once

#include <type_traits>
#include <utility>

#include "db/pool.h"
#include "error/result.h"

namespace talmo::db {

// Returns what `work(connection)` returns (a Status or a Result<T>), after committing it; the
// borrowing, the BEGIN IMMEDIATE and the commit fail with Database, and a failed `work` is rolled
// back.
template <typename Work>
std::invoke_result_t<Work&, Connection&> in_transaction(DbPool& pool, Work work) {
  Result<PooledConnection> lease = pool.acquire();
  if (!lease) return std::move(lease).error();
  Result<Transaction> transaction = Transaction::begin(**lease);
  if (!transaction) return std::move(transaction).error();
  std::invoke_result_t<Work&, Connection&> outcome = work(**lease);
  if (!outcome) return outcome;
  if (Status committed = transaction->commit(); !committed) return std::move(committed).error();
  return outcome;
}

}  // namespace talmo::db
