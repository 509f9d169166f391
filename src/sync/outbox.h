// The sync outbox: learning events written in the same transaction as the change they record,
// kept for good as the replay source and flagged until pushed. Same thread rules as the
// connection passed in; nothing here logs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/sqlite.h"
#include "error/result.h"
#include "sync/records.h"
#include "time/clock.h"

namespace talmo::sync {

// The card event kinds; achievement events are written elsewhere.
enum class OutboxEventKind { kReview, kMaster, kUnmaster };

// "review", "master" or "unmaster".
std::string_view to_string(OutboxEventKind kind);

struct CardEvent {
  std::string event_id;  // random version-4 UUID text
  OutboxEventKind kind = OutboxEventKind::kReview;
  std::string card_uid;
  std::optional<std::int64_t> rating;
  std::optional<std::int64_t> reward_xp;
  std::string occurred_at;  // now_iso_millis form
};

// Inserts the event with needs_push = 1 and created_at = `now` ("%Y-%m-%dT%H:%M:%SZ").
// Errors: Database, also for a duplicate event id or a violated table constraint.
Status enqueue_card_event(db::Connection& connection, const CardEvent& event, TimePoint now);

// Returns the card's uid; nothing when the card does not exist or has none. Errors: Database.
Result<std::optional<std::string>> lookup_card_uid(db::Connection& connection,
                                                   std::int64_t card_id);

// What a card event records besides the card.
struct CardEventDetails {
  OutboxEventKind kind = OutboxEventKind::kReview;
  std::optional<std::int64_t> rating;
  std::optional<std::int64_t> reward_xp;
};

// Appends an event for card `card_id` under a new random id, occurring at `clock`'s time, when the
// card has a uid; returns that id, or nothing (and writes nothing) when the card has no uid or
// does not exist. Errors: Database.
Result<std::optional<std::string>> enqueue_event_for_card(db::Connection& connection,
                                                          const Clock& clock, std::int64_t card_id,
                                                          const CardEventDetails& details);

// Returns at most `limit` events still waiting for upload, in the order (occurred_at, event_id).
// Errors: Database.
Result<std::vector<SyncEvent>> read_pending_events(db::Connection& connection, std::int64_t limit);

// Clears the upload mark of each event, in one transaction. Errors: Database (nothing cleared).
Status mark_events_pushed(db::Connection& connection, const std::vector<std::string>& event_ids);

// The current UTC time as "%Y-%m-%dT%H:%M:%S.mmmZ": fixed width, so such texts sort in time.
std::string now_iso_millis(const Clock& clock);

}  // namespace talmo::sync
