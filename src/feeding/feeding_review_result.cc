/*
 * Turns the reply for a graded item into JSON, naming each key by hand; the review test compares
 * the dumped text of a whole reply, so a renamed or reordered key breaks it.
 */
#include "feeding/feeding_review_result.h"

namespace talmo::feeding {

void to_json(Json& json, const SubmitFeedingReviewResponse& response) {
  json =
      Json{{"session_id", response.session_id},        {"session_type", response.session_type},
           {"duplicate", response.duplicate},          {"reward_hunger", response.reward_hunger},
           {"reward_xp", response.reward_xp},          {"reward_applied", response.reward_applied},
           {"reward_capped", response.reward_capped},  {"pet_state", response.pet_state},
           {"completed", response.completed},          {"next_due", response.next_due},
           {"scheduled_days", response.scheduled_days}};
}

}  // namespace talmo::feeding
