// What a pulled record must be for this device to take it: no more than a real device can send.
// Ids of a sane length, dates that parse and are not later than the service could have stamped
// them, a review's experience within the reward table, a known achievement key, a cursor that
// moves only over a page that held records, and card texts that pass the vocabulary store's own
// form and limits. A record that fails is refused, never trimmed. Pure, thread-safe.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sync/records.h"
#include "time/clock.h"

namespace talmo::sync {

// The longest event id, card uid or device hash taken (they are UUIDs and SHA-256 hex).
inline constexpr std::size_t kMaxPulledIdBytes = 128;
// How far past this device's clock a pulled date may lie: the service clamps what devices send
// to its own clock, which may run somewhat ahead of this one.
inline constexpr std::chrono::hours kPulledTimeSlack{24};
// The largest cursor the service can send exactly (its integers are JSON doubles).
inline constexpr std::int64_t kMaxPullCursor = (std::int64_t{1} << 53) - 1;

// Why no device could have written `event`, or nothing when it is sound.
std::optional<std::string> pulled_event_refusal(const PulledEvent& event, TimePoint now);

// Brings `card`'s texts to the store's form (NFC, trimmed, empty optionals absent) and returns
// why the card is refused, or nothing when it may be merged.
std::optional<std::string> pulled_card_refusal(PulledCard& card, TimePoint now);

// Why the page's `next_since` cannot follow `since`, or nothing: it never goes back and never
// past the largest cursor.
std::optional<std::string> pulled_cursor_refusal(std::int64_t since, const PullResult& page);

// The cursor to store after `page`: its `next_since`, except that a page holding no record
// leaves the cursor where it was, since it cannot have carried anything past it.
std::int64_t pulled_next_cursor(std::int64_t since, const PullResult& page);

}  // namespace talmo::sync
