// ReviewResult: the reply of "submit_review". Plain value, thread-safe.
#pragma once

#include <cstdint>
#include <string>

#include "host/json.h"

#include "pet/pet_state.h"

namespace talmo::review {

struct ReviewResult {
  std::string next_due;  // "%Y-%m-%dT%H:%M:%SZ"
  std::int64_t scheduled_days = 0;
  double new_stability = 0.0;
  double new_difficulty = 0.0;
  double pet_hunger_gained = 0.0;
  std::int64_t reward_xp = 0;
  pet::PetState pet_state;
  bool reward_applied = false;
  bool reward_capped = false;
};

// {next_due, scheduled_days, new_stability, new_difficulty, pet_hunger_gained, reward_xp,
// pet_state, reward_applied, reward_capped} in that order.
void to_json(Json& json, const ReviewResult& result);

}  // namespace talmo::review
