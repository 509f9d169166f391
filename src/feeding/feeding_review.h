// "submit_feeding_review": grades one item of a feeding session. Thread-safe: each call borrows
// its own pooled connection and decides everything inside one write transaction, so two
// submissions of one item at once grade it once (the later one gets the duplicate reply).
#pragma once

#include <cstdint>
#include <optional>

#include "db/pool.h"
#include "error/result.h"
#include "feeding/feeding_review_result.h"
#include "time/clock.h"

namespace talmo::feeding {

// Returns the reward, the schedule and the pet row after grading item `item_id` with `rating`.
// An item answered before gets what was stored then (duplicate true), whatever the session's
// state and the new rating. Otherwise it schedules the card with the learning steps and FSRS-5
// (due-review sessions only), feeds the pet, appends a review-log row with the session's source
// and, for a due-review card with a uid, one "review" outbox event whose id the row carries,
// marks the item answered and completes the session when no open item is left.
// Errors: SessionItemNotFound; SessionExpired (the session's expired_at is then set and kept);
// InvalidSessionState "session is already completed"; InvalidRating; SessionItemUnavailable when
// the card (deleted included) or its scheduling row is gone; SessionItemStale when the card's word
// or meaning is no longer the one the item asked about; InvalidInput for a corrupt due_date;
// SessionNotFound; PetNotFound; Database. Apart from the expiry mark, a failure writes nothing.
Result<SubmitFeedingReviewResponse> process_feeding_review(db::DbPool& pool, const Clock& clock,
                                                           std::int64_t item_id,
                                                           std::uint8_t rating,
                                                           std::optional<std::int64_t> elapsed_ms);

}  // namespace talmo::feeding
