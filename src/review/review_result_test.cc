/*
 * Pins the exact JSON text of a review result, so a renamed, reordered or dropped member fails the
 * test.
 */
#include "review/review_result.h"

#include <gtest/gtest.h>

namespace talmo::review {
namespace {

TEST(ReviewResultJson, KeepsTheFieldOrderWithThePetStateInside) {
  // Values are chosen to be exact in binary, such as 3.5 and 5.25, so their text has no rounding
  // digits.
  const ReviewResult result{.next_due = "2025-03-10T00:00:00Z",
                            .scheduled_days = 3,
                            .new_stability = 3.5,
                            .new_difficulty = 5.25,
                            .pet_hunger_gained = 10.0,
                            .reward_xp = 6,
                            .pet_state = {.hunger_level = 90.0,
                                          .exp = 6,
                                          .level = 1,
                                          .position_x = 100,
                                          .position_y = 100,
                                          .is_paused = false,
                                          .no_card_reason = std::nullopt},
                            .reward_applied = true,
                            .reward_capped = false};
  // Whole doubles keep their ".0" (10.0, 90.0) while integers print without it, and an empty
  // no_card_reason is written as null instead of being left out.
  EXPECT_EQ(Json(result).dump(),
            R"({"next_due":"2025-03-10T00:00:00Z","scheduled_days":3,"new_stability":3.5,)"
            R"("new_difficulty":5.25,"pet_hunger_gained":10.0,"reward_xp":6,)"
            R"("pet_state":{"hunger_level":90.0,"exp":6,"level":1,"position_x":100,)"
            R"("position_y":100,"is_paused":false,"no_card_reason":null},)"
            R"("reward_applied":true,"reward_capped":false})");
}

}  // namespace
}  // namespace talmo::review
