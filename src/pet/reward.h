// The pet's reward for one graded review: the reward table, the hunger ceiling with the hungry
// rescue, and the level-up rule. Pure functions over values, thread-safe; applying a reward to the
// pet row is pet/apply_reward.h.
#pragma once

#include <cstdint>
#include <string_view>

#include "error/result.h"
#include "srs/rating.h"

namespace talmo::pet {

inline constexpr double kRewardHungerCeilingPractice = 80.0;
inline constexpr double kRewardHungerCeiling = 100.0;
inline constexpr double kHungryRescueThreshold = 40.0;
inline constexpr double kHungryRescueFloor = 80.0;
inline constexpr std::int64_t kExpPerLevel = 100;

// The review source whose rewards are the smaller practice column; every other text takes the
// other.
inline constexpr std::string_view kPracticeSource = "practice";

struct PetReward {
  double hunger = 0.0;
  std::int64_t xp = 0;
};

struct PetRewardOutcome {
  double hunger_gained = 0.0;  // hunger actually added under the ceiling
  std::int64_t reward_xp = 0;  // the reward's xp, never reduced
  bool reward_applied = false;
  bool reward_capped = false;  // the ceiling cut the reward's hunger
};

struct ExpLevel {
  std::int64_t exp = 0;
  std::int64_t level = 1;
};

struct PetVitals {
  double hunger_level = 0.0;
  std::int64_t exp = 0;
  std::int64_t level = 1;
};

struct FedPet {
  PetVitals after;
  PetRewardOutcome outcome;
  bool was_hungry = false;  // the hunger before was at or below the rescue threshold
  bool rescued = false;     // hungry and answered Good or Easy: the rescue floor applies
};

// Returns the table's reward for `rating` (1..4) and the review `source`. Errors: InvalidRating.
Result<PetReward> reward_for_rating(std::uint8_t rating, std::string_view source);

// Returns exp and level after gaining `gain` xp: level L needs L x 100 exp to reach L + 1, and one
// gain may raise several levels.
ExpLevel apply_exp_gain(std::int64_t exp, std::int64_t level, std::int64_t gain);

// Returns the pet after one review's reward: hunger rises up to the source's ceiling (never
// lowered), a hungry pet answering Good or Easy is lifted to the rescue floor, and xp is never
// limited.
FedPet feed_pet(const PetVitals& before, srs::Rating rating, std::string_view source);

}  // namespace talmo::pet
