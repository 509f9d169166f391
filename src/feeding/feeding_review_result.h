// SubmitFeedingReviewResponse: the reply of "submit_feeding_review". Plain value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/json.h"
#include "pet/pet_state.h"

namespace talmo::feeding {

struct SubmitFeedingReviewResponse {
  std::string session_id;
  std::string session_type;  // "due_review" or "practice"
  bool duplicate = false;    // the item had been submitted before; the rest is what was stored
  double reward_hunger = 0.0;
  std::int64_t reward_xp = 0;
  bool reward_applied = false;
  bool reward_capped = false;
  pet::PetState pet_state;
  bool completed = false;                      // the session has no open item left
  std::optional<std::string> next_due;         // absent for practice
  std::optional<std::int64_t> scheduled_days;  // absent for practice
};

// {session_id, session_type, duplicate, reward_hunger, reward_xp, reward_applied, reward_capped,
// pet_state, completed, next_due, scheduled_days} in that order.
void to_json(Json& json, const SubmitFeedingReviewResponse& response);

}  // namespace talmo::feeding
