/*
 * Writes a review's result as a JSON object, nesting the pet state.
 */
#include "review/review_result.h"

namespace talmo::review {

void to_json(Json& json, const ReviewResult& result) {
  // Members are assigned one at a time because their order here is the order in the output.
  json = Json::object();
  json["next_due"] = result.next_due;
  json["scheduled_days"] = result.scheduled_days;
  json["new_stability"] = result.new_stability;
  json["new_difficulty"] = result.new_difficulty;
  json["pet_hunger_gained"] = result.pet_hunger_gained;
  json["reward_xp"] = result.reward_xp;
  json["pet_state"] = result.pet_state;
  json["reward_applied"] = result.reward_applied;
  json["reward_capped"] = result.reward_capped;
}

}  // namespace talmo::review
