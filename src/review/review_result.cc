#include "review/review_result.h"

namespace talmo::review {

nlohmann::ordered_json to_json(const ReviewResult& result) {
  nlohmann::ordered_json json;
  json["next_due"] = result.next_due;
  json["scheduled_days"] = result.scheduled_days;
  json["new_stability"] = result.new_stability;
  json["new_difficulty"] = result.new_difficulty;
  json["pet_hunger_gained"] = result.pet_hunger_gained;
  json["reward_xp"] = result.reward_xp;
  json["pet_state"] = pet::to_json(result.pet_state);
  json["reward_applied"] = result.reward_applied;
  json["reward_capped"] = result.reward_capped;
  return json;
}

}  // namespace talmo::review
