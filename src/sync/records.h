// The JSON records exchanged with the sync endpoints: what the device writes (compact, keys in a
// fixed order, absent optionals left out) and the strict reading of the service's replies (an
// object with keys in any order or an array of the values in key order; a missing required key,
// a wrong JSON type, a fraction where an integer belongs or an integer outside 64 bits rejects the
// whole reply). Pure functions over values, thread-safe.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "error/result.h"
#include "host/json.h"

namespace talmo::sync {

struct SyncEvent {
  std::string event_id;
  std::string event_type;  // "review", "master", "unmaster" or "achievement"
  std::optional<std::string> card_uid;
  std::optional<std::string> achievement_key;
  std::optional<std::int64_t> rating;
  std::optional<std::int64_t> reward_xp;
  std::string occurred_at;
};

struct SyncCard {
  std::string card_uid;
  std::string word;
  std::string language;  // "zh" or "en"
  std::string meaning;
  std::optional<std::string> example;
  std::optional<std::string> pos;
  std::optional<std::string> pinyin;
  std::optional<std::string> tone_marks;
  std::optional<std::string> example_vi;
  std::optional<std::string> deleted_at;
  std::string client_updated_at;
};

struct PushResult {
  std::int64_t accepted = 0;
  std::int64_t duplicates = 0;
  std::int64_t clamped = 0;
};

struct CardPushResult {
  std::string card_uid;
  std::string outcome;  // "conflict" is the one the device acts on
  std::optional<std::string> held_by_card_uid;
};

struct CardsPushResult {
  std::vector<CardPushResult> results;
  std::int64_t clamped = 0;
};

struct PulledEvent {
  std::string event_id;
  std::string event_type;
  std::optional<std::string> card_uid;
  std::optional<std::string> achievement_key;
  std::optional<std::int64_t> rating;
  std::optional<std::int64_t> reward_xp;
  std::string occurred_at;
  std::string device_id_hash;
};

struct PulledCard {
  std::string card_uid;
  std::string word;
  std::string meaning;
  std::optional<std::string> example;
  std::optional<std::string> pos;
  std::optional<std::string> pinyin;
  std::optional<std::string> tone_marks;
  std::optional<std::string> example_vi;
  std::optional<std::string> deleted_at;
  std::string client_updated_at;
};

struct PullResult {
  std::vector<PulledEvent> events;
  std::vector<PulledCard> cards;
  std::int64_t next_since = 0;
  bool has_more = false;
};

// The records as the device writes them.
Json to_json(const SyncEvent& event);
Json to_json(const SyncCard& card);

// Request bodies: {"events":[...]}, {"cards":[...]}, {"since":n}.
Json push_events_body(const std::vector<SyncEvent>& events);
Json push_cards_body(const std::vector<SyncCard>& cards);
Json pull_body(std::int64_t since);

// Reading a reply record from its parsed JSON. Errors: InvalidInput naming the record and the
// offending key.
Result<PushResult> decode_push_result(const Json& value);
Result<CardsPushResult> decode_cards_push_result(const Json& value);
Result<PullResult> decode_pull_result(const Json& value);

}  // namespace talmo::sync
