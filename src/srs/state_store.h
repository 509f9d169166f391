// Loading and writing a card's scheduling row (`srs_state`). Every caller runs load, step and
// apply_review on its own open transaction. Same thread rules as the connection passed in.
#pragma once

#include <cstdint>

#include "db/sqlite.h"
#include "error/result.h"
#include "srs/step.h"
#include "time/clock.h"

namespace talmo::srs {

// Returns the card's row. A last_review that is NULL or does not parse reads as `now`.
// Errors: SessionItemUnavailable when the card has no row; InvalidInput "corrupt due_date for card
// {id}: {text}" when due_date is neither RFC 3339 nor "%Y-%m-%d %H:%M:%S"; Database. Writes
// nothing.
Result<SrsStateRow> load_srs_state(db::Connection& connection, std::int64_t card_id, TimePoint now);

// Writes the step's row over the card's row (a card without a row is left alone and still
// succeeds). Errors: Database.
Status apply_review(db::Connection& connection, std::int64_t card_id, const SrsStepResult& result);

}  // namespace talmo::srs
