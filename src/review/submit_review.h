// "submit_review": grades one card outside a feeding session. In one transaction it schedules the
// card with FSRS-5 (never the learning steps), feeds the pet, appends the review log and queues
// the review for sync when the card has a uid. Thread-safe: each call borrows its own pooled
// connection, so two reviews of one card serialise in the database.
#pragma once

#include <cstdint>
#include <functional>

#include "db/pool.h"
#include "error/result.h"
#include "review/review_result.h"
#include "time/clock.h"

namespace talmo::review {

// Runs once after a review has committed, never after a failure: where the after-review sync
// request is made.
using AfterReviewCommitted = std::function<void()>;

// Returns the new schedule, the reward and the pet row after the review. Writes srs_state, the
// pet row, one review_log row (source 'due') and, for a card with a uid, one "review" outbox
// event whose id the log row carries; a card without a uid logs a warning, queues nothing and
// leaves the log row's event id empty. Errors: CardNotFound when the card has no scheduling row;
// InvalidRating; InvalidInput for a corrupt due_date; Database (also without the pet row). On any
// error nothing is written and `after_commit` is not called.
Result<ReviewResult> submit_review(db::DbPool& pool, const Clock& clock, std::int64_t card_id,
                                   std::uint8_t rating, const AfterReviewCommitted& after_commit);

}  // namespace talmo::review
