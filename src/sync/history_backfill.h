// The one-time copy, per account binding, of local history that predates the outbox: every
// logged review of a card with a uid that has no event yet, and every mastered card, become
// outbox events waiting for upload. Practice reviews never sync and are left alone. Thread-safe:
// borrows its own pooled connection.
#pragma once

#include "db/pool.h"
#include "error/result.h"
#include "time/clock.h"

namespace talmo::sync {

// Does nothing once the history is backfilled; otherwise writes the events and the flag in one
// transaction. Errors: Database (nothing of the backfill stays).
Status backfill_history(db::DbPool& pool, const Clock& clock);

}  // namespace talmo::sync
