// The review log (`review_log`): the append-only history of graded reviews. Same thread rules as
// the connection passed in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "db/sqlite.h"
#include "error/result.h"
#include "time/clock.h"

namespace talmo::review {

struct ReviewLogEntry {
  std::int64_t card_id = 0;
  std::uint8_t rating = 0;
  TimePoint reviewed_at;
  std::string source;  // 'due', 'early_practice', 'manual_practice' or 'new_word'
  std::optional<std::int64_t> elapsed_ms;  // the answer time the client measured
  std::optional<std::string> session_id;   // the feeding session of a feeding review
  double reward_hunger = 0.0;
  std::int64_t reward_xp = 0;
  // The outbox event the review was sent as; empty while the review has not been queued for sync.
  std::optional<std::string> sync_event_id;
};

// Appends the entry and returns its row id. Errors: Database (a rating outside 1..4, an unknown
// source, card or session, or a sync event id already logged violate the table's constraints).
Result<std::int64_t> append_review_log(db::Connection& connection, const ReviewLogEntry& entry);

}  // namespace talmo::review
