// The due-status check: whether a card waits for the pet now and, if not, why not and when the
// next one falls due. Reads only, without a transaction, so its queries may see changes made
// between them. Same thread rules as the connection passed in.
#pragma once

#include "db/sqlite.h"
#include "error/result.h"
#include "pet/pet_state.h"
#include "time/clock.h"

namespace talmo::pet {

// Decides, in this order: due reviews (learning or later, in active decks, not mastered) give
// has_due; an exhausted new-card quota gives "cap_exhausted" with the earliest pending due date;
// due new cards give has_due; no enrolled card gives "empty_vocab"; every card mastered gives
// "all_mastered"; otherwise "scheduled" with the earliest pending due date.
// Errors: Database, also when the pet row is missing.
Result<DueCardReadyPayload> compute_due_status(db::Connection& connection, const Clock& clock);

}  // namespace talmo::pet
