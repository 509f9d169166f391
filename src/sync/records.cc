/*
 * Converts outgoing events and cards to JSON request bodies, and parsed reply JSON to typed
 * records. For a reply, FieldReader lines up either JSON form with a key table, the decoder reads
 * each position into its record, and checked() returns the record or the first error. Decoders of
 * whole replies pass an element decoder to list(), so one bad element fails the reply around it.
 * Encoders insert keys in the order they should appear, which works because Json keeps insertion
 * order.
 */
#include "sync/records.h"

#include <array>
#include <limits>
#include <string_view>

namespace talmo::sync {
namespace {

// Reads one record's fields by position, from either of its two JSON forms. The first problem is
// kept and every later read returns a default, so decoders read straight through and check once.
class FieldReader {
 public:
  // N comes from the key table, so the expected array length and the number of fields cannot drift
  // apart. The reader keeps pointers into `value`, which must outlive it.
  template <std::size_t N>
  FieldReader(const Json& value, std::string_view record,
              const std::array<std::string_view, N>& keys)
      : record_(record), keys_(keys.begin(), keys.end()), fields_(N, nullptr) {
    if (value.is_object()) {
      // Unknown keys are never looked at, and an absent key leaves its slot null; whether that is
      // an error is decided by the later read.
      for (std::size_t i = 0; i < N; ++i) {
        const auto found = value.find(std::string(keys[i]));
        if (found != value.end()) fields_[i] = &*found;
      }
    } else if (value.is_array()) {
      // Without names only the position identifies a value, so the length must match exactly and
      // an absent optional has to be sent as null. Three elements for PullResult give "PullResult:
      // expected 4 array elements, got 3".
      if (value.size() != N) {
        fail("expected " + std::to_string(N) + " array elements, got " +
             std::to_string(value.size()));
        return;
      }
      for (std::size_t i = 0; i < N; ++i) fields_[i] = &value[i];
    } else {
      fail("not an object or array");
    }
  }

  bool failed() const { return error_.has_value(); }
  // Call only when failed() is true; otherwise this dereferences an empty optional.
  AppError error() const { return *error_; }

  // The empty string stands in only after a failure has been recorded, so checked() never lets it
  // out as data.
  std::string text(std::size_t i) { return optional_text(i, true).value_or(std::string()); }
  std::optional<std::string> optional_text(std::size_t i, bool required = false) {
    const Json* field = present(i, required);
    if (!field) return std::nullopt;
    if (!field->is_string()) return wrong_type<std::string>(i, "text");
    return field->get<std::string>();
  }

  std::int64_t integer(std::size_t i) { return optional_integer(i, true).value_or(0); }
  std::optional<std::int64_t> optional_integer(std::size_t i, bool required = false) {
    const Json* field = present(i, required);
    if (!field) return std::nullopt;
    // Non-negative literals are held as unsigned, so ordinary values such as 7 come through here.
    // The bound is tested before the cast, because 9223372036854775808 would otherwise turn into
    // the lowest negative value.
    if (field->is_number_unsigned()) {
      const auto value = field->get<std::uint64_t>();
      if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return wrong_type<std::int64_t>(i, "64-bit integer");
      }
      return static_cast<std::int64_t>(value);
    }
    // Negative integers pass. A literal with a fraction or exponent is held as floating point, so
    // 3.0 and 1e2 are refused although their values are whole.
    if (!field->is_number_integer()) return wrong_type<std::int64_t>(i, "integer");
    return field->get<std::int64_t>();
  }

  bool boolean(std::size_t i) {
    const Json* field = present(i, true);
    if (!field) return false;
    if (!field->is_boolean()) return wrong_type<bool>(i, "bool").value_or(false);
    return field->get<bool>();
  }

  // Stops at the first element that `decode` rejects and adopts its error unchanged, so the
  // message names the inner record, as in "PulledCard: missing word", and not this list's key.
  template <typename T, typename Decode>
  std::vector<T> list(std::size_t i, Decode decode) {
    const Json* field = present(i, true);
    if (!field) return {};
    if (!field->is_array()) {
      // Called only to record the error; the type argument has no bearing on the discarded result.
      wrong_type<bool>(i, "list");
      return {};
    }
    std::vector<T> items;
    items.reserve(field->size());
    for (const Json& element : *field) {
      Result<T> item = decode(element);
      if (!item) {
        if (!failed()) error_ = std::move(item).error();
        return {};
      }
      items.push_back(std::move(item).value());
    }
    return items;
  }

 private:
  // The field when present and not null; a missing required one fails the record.
  const Json* present(std::size_t i, bool required) {
    // After a failure every read ends here, so a later field can neither add an error nor be
    // decoded.
    if (failed()) return nullptr;
    const Json* field = fields_[i];
    // Null counts as absent: "rating":null reads as no rating, while "events":null fails as
    // "missing events".
    if (field && !field->is_null()) return field;
    if (required) fail("missing " + std::string(keys_[i]));
    return nullptr;
  }
  // Returns an empty optional of the caller's type, so a read can record the error and return in
  // one statement.
  template <typename T>
  std::optional<T> wrong_type(std::size_t i, std::string_view expected) {
    fail(std::string(keys_[i]) + " is not " + std::string(expected));
    return std::nullopt;
  }
  void fail(const std::string& what) {
    if (!failed()) error_ = AppError::invalid_input(std::string(record_) + ": " + what);
  }

  std::string_view record_;
  std::vector<std::string_view> keys_;
  // Runs parallel to keys_; a null pointer marks a key the object did not have.
  std::vector<const Json*> fields_;
  std::optional<AppError> error_;
};

template <typename T>
Result<T> checked(const FieldReader& reader, T record) {
  if (reader.failed()) return reader.error();
  return record;
}

// A key's index in these tables is both the number the decoder passes to the reader and its place
// in the array form. In kPulledEventKeys "occurredAt" is index 6, read by r.text(6), so moving a
// key means changing its decoder and the accepted array layout together.
constexpr std::array<std::string_view, 3> kPushResultKeys = {"accepted", "duplicates", "clamped"};
constexpr std::array<std::string_view, 3> kCardPushResultKeys = {"cardUid", "outcome",
                                                                 "heldByCardUid"};
constexpr std::array<std::string_view, 2> kCardsPushResultKeys = {"results", "clamped"};
constexpr std::array<std::string_view, 8> kPulledEventKeys = {
    "eventId", "eventType", "cardUid",    "achievementKey",
    "rating",  "rewardXp",  "occurredAt", "deviceIdHash"};
constexpr std::array<std::string_view, 10> kPulledCardKeys = {
    "cardUid", "word",      "meaning",   "example",   "pos",
    "pinyin",  "toneMarks", "exampleVi", "deletedAt", "clientUpdatedAt"};
constexpr std::array<std::string_view, 4> kPullResultKeys = {"events", "cards", "nextSince",
                                                             "hasMore"};

Result<CardPushResult> decode_card_push_result(const Json& value) {
  FieldReader r(value, "CardPushResult", kCardPushResultKeys);
  CardPushResult result{
      .card_uid = r.text(0), .outcome = r.text(1), .held_by_card_uid = r.optional_text(2)};
  return checked(r, std::move(result));
}

Result<PulledEvent> decode_pulled_event(const Json& value) {
  FieldReader r(value, "PulledEvent", kPulledEventKeys);
  // Braced initializers run left to right, so with several bad fields the error names the one with
  // the lowest index.
  PulledEvent event{.event_id = r.text(0),
                    .event_type = r.text(1),
                    .card_uid = r.optional_text(2),
                    .achievement_key = r.optional_text(3),
                    .rating = r.optional_integer(4),
                    .reward_xp = r.optional_integer(5),
                    .occurred_at = r.text(6),
                    .device_id_hash = r.text(7)};
  return checked(r, std::move(event));
}

Result<PulledCard> decode_pulled_card(const Json& value) {
  FieldReader r(value, "PulledCard", kPulledCardKeys);
  PulledCard card{.card_uid = r.text(0),
                  .word = r.text(1),
                  .meaning = r.text(2),
                  .example = r.optional_text(3),
                  .pos = r.optional_text(4),
                  .pinyin = r.optional_text(5),
                  .tone_marks = r.optional_text(6),
                  .example_vi = r.optional_text(7),
                  .deleted_at = r.optional_text(8),
                  .client_updated_at = r.text(9)};
  return checked(r, std::move(card));
}

// Leaves the key out instead of writing null. The place of the call among the other insertions
// sets the place of the key in the output.
template <typename T>
void put_optional(Json& object, const char* key, const std::optional<T>& value) {
  if (value) object[key] = *value;
}

}  // namespace

Json to_json(const SyncEvent& event) {
  Json json = {{"eventId", event.event_id}, {"eventType", event.event_type}};
  put_optional(json, "cardUid", event.card_uid);
  put_optional(json, "achievementKey", event.achievement_key);
  put_optional(json, "rating", event.rating);
  put_optional(json, "rewardXp", event.reward_xp);
  json["occurredAt"] = event.occurred_at;
  return json;
}

Json to_json(const SyncCard& card) {
  Json json = {{"cardUid", card.card_uid},
               {"word", card.word},
               {"language", card.language},
               {"meaning", card.meaning}};
  put_optional(json, "example", card.example);
  put_optional(json, "pos", card.pos);
  put_optional(json, "pinyin", card.pinyin);
  put_optional(json, "toneMarks", card.tone_marks);
  put_optional(json, "exampleVi", card.example_vi);
  put_optional(json, "deletedAt", card.deleted_at);
  json["clientUpdatedAt"] = card.client_updated_at;
  return json;
}

Json push_events_body(const std::vector<SyncEvent>& events) {
  // Starts as an explicit array so that no events gives {"events":[]}; a default Json would be
  // written as null.
  Json list = Json::array();
  for (const SyncEvent& event : events) list.push_back(to_json(event));
  return {{"events", std::move(list)}};
}

Json push_cards_body(const std::vector<SyncCard>& cards) {
  Json list = Json::array();
  for (const SyncCard& card : cards) list.push_back(to_json(card));
  return {{"cards", std::move(list)}};
}

// Json reads a braced list of string and value pairs as an object, so 7 becomes {"since":7}.
Json pull_body(std::int64_t since) { return {{"since", since}}; }

Result<PushResult> decode_push_result(const Json& value) {
  FieldReader r(value, "PushResult", kPushResultKeys);
  PushResult result{.accepted = r.integer(0), .duplicates = r.integer(1), .clamped = r.integer(2)};
  return checked(r, result);
}

Result<CardsPushResult> decode_cards_push_result(const Json& value) {
  FieldReader r(value, "CardsPushResult", kCardsPushResultKeys);
  // The results are decoded before `clamped` is read, so an error inside an element is reported
  // ahead of a missing "clamped".
  CardsPushResult result{.results = r.list<CardPushResult>(0, decode_card_push_result),
                         .clamped = r.integer(1)};
  return checked(r, std::move(result));
}

Result<PullResult> decode_pull_result(const Json& value) {
  FieldReader r(value, "PullResult", kPullResultKeys);
  PullResult result{.events = r.list<PulledEvent>(0, decode_pulled_event),
                    .cards = r.list<PulledCard>(1, decode_pulled_card),
                    .next_since = r.integer(2),
                    .has_more = r.boolean(3)};
  return checked(r, std::move(result));
}

}  // namespace talmo::sync
