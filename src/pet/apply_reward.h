// Applying one review's reward to the pet row, inside the caller's transaction so the reward
// commits or rolls back with the review. Same thread rules as the connection passed in.
#pragma once

#include <cstdint>
#include <string_view>

#include "db/sqlite.h"
#include "error/result.h"
#include "pet/reward.h"
#include "time/clock.h"

namespace talmo::pet {

// Feeds the pet for `rating` (1..4) from review `source` (see feed_pet), writes hunger_level, exp,
// level and updated_at = `now` to row 1, and logs one "[REWARD]" line. Returns what the reward did.
// Errors: InvalidRating before anything is read; Database, also when row 1 is missing.
Result<PetRewardOutcome> apply_pet_reward(db::Connection& connection, TimePoint now,
                                          std::string_view source, std::uint8_t rating);

}  // namespace talmo::pet
