/*
 * Writes the pet's state and the due-card status as JSON and decides whether the day's new cards
 * are used up. Both object writers pass their optional reason on to the NoCardReason overload,
 * which takes its text from to_string, so the words sent out live in one switch. The quota rule
 * clamps the stored cap before comparing and counts nothing from another date.
 */
#include "pet/pet_state.h"

#include <algorithm>

namespace talmo::pet {
std::string_view to_string(NoCardReason reason) {
  switch (reason) {
    case NoCardReason::kCapExhausted:
      return "cap_exhausted";
    case NoCardReason::kAllMastered:
      return "all_mastered";
    case NoCardReason::kEmptyVocab:
      return "empty_vocab";
    case NoCardReason::kScheduled:
      return "scheduled";
  }
  return {};  // unreachable: every reason is handled above
}

void to_json(Json& json, NoCardReason reason) { json = to_string(reason); }

void to_json(Json& json, const PetState& state) {
  json = Json::object();
  json["hunger_level"] = state.hunger_level;
  json["exp"] = state.exp;
  json["level"] = state.level;
  json["position_x"] = state.position_x;
  json["position_y"] = state.position_y;
  json["is_paused"] = state.is_paused;
  json["no_card_reason"] = state.no_card_reason;
}

void to_json(Json& json, const DueCardReadyPayload& payload) {
  json = Json::object();
  json["has_due"] = payload.has_due;
  json["no_card_reason"] = payload.no_card_reason;
  json["next_due_at"] = payload.next_due_at;
}

std::int64_t effective_new_card_cap(std::int64_t stored_cap) {
  return std::clamp(stored_cap, kMinNewCardCap, kMaxNewCardCap);
}

std::int64_t new_cards_taken_today(std::string_view new_cards_date, std::int64_t new_cards_today,
                                   std::string_view today) {
  return new_cards_date == today ? new_cards_today : 0;
}

bool new_card_quota_exhausted(std::string_view new_cards_date, std::int64_t new_cards_today,
                              std::int64_t stored_cap, std::string_view today) {
  // Dates are compared as plain text, so both must use the same format. The clamp lifts a stored
  // cap of 0 to 1: one card taken today uses up the quota, none taken does not.
  return new_cards_date == today && new_cards_today >= effective_new_card_cap(stored_cap);
}

}  // namespace talmo::pet
