// Mastery: the user declares a card known, or takes that back; each change is also a sync event
// so that other devices rebuild the flag. Thread-safe as the pool is: each command borrows its own
// connection and writes the flag and its event in one transaction.
#pragma once

#include <cstdint>

#include "db/pool.h"
#include "error/result.h"
#include "sync/outbox.h"
#include "time/clock.h"

namespace talmo::feeding {

// Sets the card's mastered_at to now, creating a New row due now when the card has none (an
// existing schedule is kept), and queues a "master" event. Errors: CardNotFound for an unknown or
// deleted card (nothing written); Database.
Status mark_card_mastered(db::DbPool& pool, const Clock& clock, std::int64_t card_id);

// Clears the card's mastered_at, keeping its schedule, and queues an "unmaster" event (also when
// the card was not mastered). Errors: Database.
Status unmark_card_mastered(db::DbPool& pool, const Clock& clock, std::int64_t card_id);

// Queues the mastery event of `kind` (master or unmaster) for the card on the caller's
// transaction; a card without a uid logs a warning and queues nothing. Errors: Database.
Status set_card_mastered(db::Connection& connection, const Clock& clock, std::int64_t card_id,
                         sync::OutboxEventKind kind);

// Succeeds when the card exists and is not deleted. Errors: CardNotFound; Database.
Status require_live_card(db::Connection& connection, std::int64_t card_id);

}  // namespace talmo::feeding
