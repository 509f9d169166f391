#include "pet/pet_state.h"

#include <algorithm>

namespace talmo::pet {
namespace {

nlohmann::ordered_json reason_json(const std::optional<NoCardReason>& reason) {
  if (!reason) return nullptr;
  return to_string(*reason);
}

}  // namespace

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

nlohmann::ordered_json to_json(const PetState& state) {
  nlohmann::ordered_json json;
  json["hunger_level"] = state.hunger_level;
  json["exp"] = state.exp;
  json["level"] = state.level;
  json["position_x"] = state.position_x;
  json["position_y"] = state.position_y;
  json["is_paused"] = state.is_paused;
  json["no_card_reason"] = reason_json(state.no_card_reason);
  return json;
}

nlohmann::ordered_json to_json(const DueCardReadyPayload& payload) {
  nlohmann::ordered_json json;
  json["has_due"] = payload.has_due;
  json["no_card_reason"] = reason_json(payload.no_card_reason);
  json["next_due_at"] =
      payload.next_due_at ? nlohmann::ordered_json(*payload.next_due_at) : nullptr;
  return json;
}

std::int64_t effective_new_card_cap(std::int64_t stored_cap) {
  return std::clamp(stored_cap, kMinNewCardCap, kMaxNewCardCap);
}

bool new_card_quota_exhausted(std::string_view new_cards_date, std::int64_t new_cards_today,
                              std::int64_t stored_cap, std::string_view today) {
  return new_cards_date == today && new_cards_today >= effective_new_card_cap(stored_cap);
}

}  // namespace talmo::pet
