// "resolve_feeding_session" and "get_next_due_time": which feeding session the pet plays now.
// The whole decision runs in one write transaction on a pooled connection, so the overlay and the
// settings window may both call it at once. Thread-safe as the pool is.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "db/pool.h"
#include "error/result.h"
#include "feeding/session_records.h"
#include "time/clock.h"

namespace talmo::feeding {

// Cards in one due-review or practice session, at most.
inline constexpr std::int64_t kSessionSize = 10;

inline constexpr std::string_view kEmptyVocabMessage =
    "I don't have any words to eat yet \U0001F63F Add some vocabulary to feed me.";

// Returns, in this order of preference: the newest open session with unanswered items (resumed
// as it is); a new due-review session of the due learning and review cards, topped up with due
// new cards within today's quota (which it consumes); a new practice session of not-yet-due cards,
// weakest first (source "manual_practice" for the trigger "manual", else "early_practice"); or
// why there is nothing to eat ("all_mastered", "empty_vocab", "no_cards_due"). Sweeps stale
// sessions and completes a spent open session on the way. Errors: InvalidSessionState for an
// open session or item without id; Database (also without the pet row). On error nothing is
// written.
Result<FeedingSessionResponse> resolve_feeding_session(db::DbPool& pool, const Clock& clock,
                                                       std::string_view trigger_source);

// Returns the earliest due date of the learning and review cards of the active decks (new and
// mastered cards left out), or nothing. Errors: Database. Reads only.
Result<std::optional<std::string>> get_next_due_time(db::DbPool& pool);

// The same on the caller's connection or transaction.
Result<std::optional<std::string>> load_next_due(db::Connection& connection);

// Returns the pet row's new-card cap clamped to 1..30. Errors: Database, also without the row.
Result<std::int64_t> load_new_card_cap(db::Connection& connection);

}  // namespace talmo::feeding
