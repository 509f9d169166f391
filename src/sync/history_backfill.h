// Local history that predates the outbox becomes outbox events waiting for upload: every logged
// review of a card with a uid that has no event yet (on every call, so a review logged before its
// card had a uid still goes out), and once per account binding every mastered card. Practice
// reviews never sync and are left alone. Thread-safe: borrows its own pooled connection.
#pragma once

#include "db/pool.h"
#include "error/result.h"
#include "time/clock.h"

namespace talmo::sync {

// Queues the reviews still without an event and, when the history is not yet backfilled, the
// mastered cards and the flag, all in one transaction. Errors: Database (nothing of it stays).
Status backfill_history(db::DbPool& pool, const Clock& clock);

}  // namespace talmo::sync
