// The download step of a sync cycle: pages of other devices' (and this device's) events and user
// cards are pulled from the stored cursor on, kept in the outbox, merged, replayed, turned into
// review history and pet experience, and only then is the cursor moved, so a page pulled twice
// changes nothing the second time. A starter card that events name and this device lacks (its own
// wizard choice copied other words) is made here first (missing_cards.h), also for events that
// earlier pulls stored. An event no device could have written (unknown type, missing
// card or key, a review without a rating 1..4) is set aside with a warning instead of stopping
// every later cycle. The loop ends when the service says no more, when the cursor stops moving,
// or after kMaxPullPages pages (the next cycle goes on from there). Log target
// talmo_lib::sync::pull. Used by one cycle at a time.
#pragma once

#include <vector>

#include "db/sqlite.h"
#include "error/result.h"
#include "sync/cycle_context.h"
#include "sync/records.h"

namespace talmo::sync {

inline constexpr int kMaxPullPages = 1000;

// Pulls and folds pages until done. Errors: the request's, Local, AccountChanged; what earlier
// pages committed stays, the failing page is pulled again next time.
CycleStatus pull_changes(const SyncContext& context);

// Keeps each pulled event in the outbox (needs_push 0); an event already there only takes the
// pulled device hash. One transaction. Errors: Database.
Status store_pulled_events(db::Connection& connection, const std::vector<PulledEvent>& events);

// Adds each review of a live local card to the review log (source 'due') unless its event is
// logged already, and gives the pet the experience of the reviews added. One transaction.
// Errors: Database.
Status apply_pulled_reviews(db::Connection& connection, const std::vector<PulledEvent>& reviews);

}  // namespace talmo::sync
