// The feeding session store: the sweep of stale sessions, the creation of a session with its
// frozen items and the loading of a session's open items. Every operation runs on the caller's
// open transaction, so a half-built session never becomes visible. Same thread rules as the
// connection passed in.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "db/sqlite.h"
#include "error/result.h"
#include "feeding/session_records.h"
#include "time/clock.h"

namespace talmo::feeding {

inline constexpr std::chrono::minutes kSessionLifetime{30};

// Reads a SessionCardRow from columns 0..7: card id, word, meaning, example, example_vi, due_date,
// reps, lapses.
SessionCardRow session_card_from_row(const db::Statement& row);

// Marks expired (expired_at = `now_text`) every session that is neither completed nor expired and
// whose expires_at is not later than `now_text` ("%Y-%m-%dT%H:%M:%SZ"). Errors: Database.
Status expire_stale_sessions(db::Connection& connection, std::string_view now_text);

// Inserts a session of `session_type` and `source` created at `now` and expiring 30 minutes
// later, with one item per row at positions 0, 1, ... in the rows' order; returns its new random
// id. No rows make a session without items. Errors: Database (also a card listed twice).
Result<std::string> create_feeding_session(db::Connection& connection, TimePoint now,
                                           const std::vector<SessionCardRow>& rows,
                                           std::string_view session_type, std::string_view source);

// How an item's card stands against the texts the item froze when its session was built.
enum class ItemCard {
  kCurrent,  // live, with the word and meaning the item asks about
  kGone,     // its row deleted, or marked deleted
  kChanged,  // live, but its word or meaning is no longer the frozen one
};

// The state of item `item_id`'s card. Errors: SessionItemNotFound; Database. Reads only.
Result<ItemCard> item_card(db::Connection& connection, std::int64_t item_id);

// Whether an unanswered item of the session has a card that is gone or changed, so that the
// session can no longer be answered as built. Errors: Database. Reads only.
Result<bool> has_outdated_item(db::Connection& connection, std::string_view session_id);

// Returns the session's unanswered items whose card row still exists, in position order.
// Errors: InvalidSessionState "session item row is missing id"; Database. Reads only.
Result<std::vector<FeedingCardPreview>> load_session_items(db::Connection& connection,
                                                           std::string_view session_id);

}  // namespace talmo::feeding
