/*
 * Works out what one graded review does to the pet. The rating and source pick a fixed reward;
 * feed_pet then fits its hunger under the source's ceiling, applies the rescue and passes the xp
 * to apply_exp_gain. Nothing is stored here: the caller gets the new values together with what was
 * gained.
 */
#include "pet/reward.h"

#include <algorithm>

namespace talmo::pet {
namespace {

bool is_practice(std::string_view source) { return source == kPracticeSource; }

PetReward reward_for(srs::Rating rating, std::string_view source) {
  const bool practice = is_practice(source);
  switch (rating) {
    case srs::Rating::kAgain:
      return practice ? PetReward{1.0, 0} : PetReward{2.0, 1};
    case srs::Rating::kHard:
      return practice ? PetReward{2.0, 1} : PetReward{5.0, 3};
    case srs::Rating::kGood:
      return practice ? PetReward{4.0, 2} : PetReward{10.0, 6};
    case srs::Rating::kEasy:
      return practice ? PetReward{6.0, 3} : PetReward{15.0, 10};
  }
  return {};  // unreachable: every rating is handled above
}

}  // namespace

Result<PetReward> reward_for_rating(std::uint8_t rating, std::string_view source) {
  Result<srs::Rating> parsed = srs::parse_rating(rating);
  if (!parsed) return std::move(parsed).error();
  return reward_for(*parsed, source);
}

ExpLevel apply_exp_gain(std::int64_t exp, std::int64_t level, std::int64_t gain) {
  exp += gain;
  std::int64_t cost = level * kExpPerLevel;
  while (exp >= cost) {
    exp -= cost;
    level += 1;
    // Keeps cost equal to level times 100. From level 1 with 0 exp, a gain of 310 pays 100, then
    // 200, and stops at level 3 with 10 left.
    cost += kExpPerLevel;
  }
  return {exp, level};
}

FedPet feed_pet(const PetVitals& before, srs::Rating rating, std::string_view source) {
  const PetReward reward = reward_for(rating, source);
  const double ceiling = is_practice(source) ? kRewardHungerCeilingPractice : kRewardHungerCeiling;
  // The inner max keeps a pet already above the ceiling from losing hunger: practice at 85 gives
  // max(80 - 85, 0), so nothing is added.
  const double gained = std::min(reward.hunger, std::max(ceiling - before.hunger_level, 0.0));
  const bool was_hungry = before.hunger_level <= kHungryRescueThreshold;
  // Relies on the ratings being ordered, with Good and Easy highest.
  const bool rescued = was_hungry && rating >= srs::Rating::kGood;
  double hunger = before.hunger_level + gained;
  // The lift is not part of gained: 40 plus 10 becomes 80, yet the outcome reports 10.
  if (rescued) hunger = std::max(hunger, kHungryRescueFloor);
  const ExpLevel grown = apply_exp_gain(before.exp, before.level, reward.xp);
  return FedPet{
      .after = {.hunger_level = hunger, .exp = grown.exp, .level = grown.level},
      .outcome = {.hunger_gained = gained,
                  .reward_xp = reward.xp,
                  .reward_applied = gained > 0.0,
                  .reward_capped = reward.hunger > gained},
      .was_hungry = was_hungry,
      .rescued = rescued,
  };
}

}  // namespace talmo::pet
