// Card history replay: a card's scheduling row and mastered mark rebuilt from all of its events
// in one fixed order (time text, creating device, event id), so every device that holds the same
// events reaches the same state. A review whose rating is not 1..4 is set aside with a warning
// instead of failing, so one bad event cannot stop every later sync. Thread-safe: each call
// borrows its own pooled connection.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/pool.h"
#include "srs/step.h"
#include "sync/sync_error.h"
#include "time/clock.h"

namespace talmo::sync {

struct ReplayEvent {
  std::string event_id;
  std::string event_type;
  std::optional<std::int64_t> rating;
  std::string occurred_at;  // as stored
};

struct FoldedCard {
  srs::SrsStateRow row;
  std::optional<TimePoint> mastered_at;
};

// The rating of a review as the scheduler takes it, or nothing when it is absent or not 1..4.
std::optional<std::uint8_t> valid_rating(std::optional<std::int64_t> rating);

// Folds `events`, already in replay order, from a New card that starts at the first parsable
// event's time (`now` when none parses). Events whose time does not parse are dropped; reviews
// without a valid rating are skipped with a warning naming `card_uid`.
FoldedCard fold_card_history(std::string_view card_uid, const std::vector<ReplayEvent>& events,
                             TimePoint now);

// Rebuilds the card's srs_state row (created when missing) and mastered_at from its outbox events,
// in one transaction. A uid no live card has, or a card without events, writes nothing.
// Errors: Local (Database); the card's row then stays as it was.
CycleStatus replay_card(db::DbPool& pool, const Clock& clock, std::string_view card_uid);

}  // namespace talmo::sync
