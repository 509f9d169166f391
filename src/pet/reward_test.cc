/*
 * Checks the reward table, the level-up arithmetic and the feeding rule, each with a table of
 * named or traced rows. The cases gather around the limits: the ceilings of 80 and 100, the rescue
 * threshold of 40 and the exact cost of a level. A last test shows that xp still counts when
 * hunger is full.
 */
#include "pet/reward.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace talmo::pet {
namespace {

TEST(RewardTable, GivesHungerAndXpByRatingAndSource) {
  struct Row {
    std::uint8_t rating;
    std::string_view source;
    double hunger;
    std::int64_t xp;
  };
  // The source is matched exactly: "Practice" and "practice " with a trailing space both take the
  // larger rewards, just as "due" does.
  const std::vector<Row> rows = {
      {1, "practice", 1.0, 0},  {2, "practice", 2.0, 1},   {3, "practice", 4.0, 2},
      {4, "practice", 6.0, 3},  {1, "due", 2.0, 1},        {2, "due", 5.0, 3},
      {3, "due", 10.0, 6},      {4, "due", 15.0, 10},      {3, "due_review", 10.0, 6},
      {3, "Practice", 10.0, 6}, {3, "practice ", 10.0, 6},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.rating) + " " + std::string(row.source));
    const Result<PetReward> reward = reward_for_rating(row.rating, row.source);
    // Stops the test here on an error, because the next lines read through the result.
    ASSERT_TRUE(reward.ok());
    EXPECT_EQ(reward->hunger, row.hunger);
    EXPECT_EQ(reward->xp, row.xp);
  }
  // 0 and 5 are the nearest values outside the accepted range of 1 to 4.
  for (const std::uint8_t rating : {0, 5}) {
    const Result<PetReward> reward = reward_for_rating(rating, "due");
    ASSERT_FALSE(reward.ok());
    EXPECT_EQ(reward.error(), AppError::invalid_rating(rating));
  }
}

TEST(ExpGain, RaisesLevelsAtLevelTimesHundred) {
  struct Row {
    std::string name;
    ExpLevel before;
    std::int64_t gain;
    ExpLevel after;
  };
  // Level 1 costs 100, so 94 + 6 reaches level 2 with nothing left, while 95 + 10 leaves 5. Level
  // 3 costs 300, so 250 + 49 stays one short.
  const std::vector<Row> rows = {
      {"below the cost", {10, 1}, 6, {16, 1}},
      {"exactly the cost", {94, 1}, 6, {0, 2}},
      {"one level", {95, 1}, 10, {5, 2}},
      {"several levels", {0, 1}, 310, {10, 3}},
      {"cost grows with level", {250, 3}, 49, {299, 3}},
      {"no gain", {42, 4}, 0, {42, 4}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ExpLevel after = apply_exp_gain(row.before.exp, row.before.level, row.gain);
    EXPECT_EQ(after.exp, row.after.exp);
    EXPECT_EQ(after.level, row.after.level);
  }
}

TEST(FeedPet, CapsHungerAndRescuesAHungryPet) {
  struct Row {
    std::string name;
    std::string_view source;
    double hunger_before;
    srs::Rating rating;
    double hunger_after;
    double gained;
    bool applied;
    bool capped;
    bool rescued;
  };
  using srs::Rating;
  // A rescue needs both a hunger of at most 40 and a rating of Good or better: 40.0 is lifted to
  // 80, 40.1 only rises to 50.1, and Hard at 20 only adds its 5. The gained column holds the
  // table's part without the lift, so a starving pet goes from 0 to 80 with 15 gained.
  const std::vector<Row> rows = {
      {"due good near full", "due", 95.0, Rating::kGood, 100.0, 5.0, true, true, false},
      {"due easy at full", "due", 100.0, Rating::kEasy, 100.0, 0.0, false, true, false},
      {"practice easy near its ceiling", "practice", 78.0, Rating::kEasy, 80.0, 2.0, true, true,
       false},
      {"practice above its ceiling", "practice", 85.0, Rating::kHard, 85.0, 0.0, false, true,
       false},
      {"due good at the threshold", "due", 40.0, Rating::kGood, 80.0, 10.0, true, false, true},
      {"due good just above the threshold", "due", 40.1, Rating::kGood, 50.1, 10.0, true, false,
       false},
      {"due hard while hungry", "due", 20.0, Rating::kHard, 25.0, 5.0, true, false, false},
      {"practice good while hungry", "practice", 30.0, Rating::kGood, 80.0, 4.0, true, false, true},
      {"due easy while starving", "due", 0.0, Rating::kEasy, 80.0, 15.0, true, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const FedPet fed =
        feed_pet({.hunger_level = row.hunger_before, .exp = 0, .level = 1}, row.rating, row.source);
    // Sums such as 40.1 + 10.0 are rounded in binary, so these checks allow a tiny difference.
    EXPECT_DOUBLE_EQ(fed.after.hunger_level, row.hunger_after);
    EXPECT_DOUBLE_EQ(fed.outcome.hunger_gained, row.gained);
    EXPECT_EQ(fed.outcome.reward_applied, row.applied);
    EXPECT_EQ(fed.outcome.reward_capped, row.capped);
    EXPECT_EQ(fed.rescued, row.rescued);
  }
}

TEST(FeedPet, XpIsNeverLimitedByTheCeiling) {
  // Hunger is at its ceiling and gains nothing, but the 10 xp still turn 95 into 105, which pays
  // for level 2 and leaves 5.
  const FedPet fed =
      feed_pet({.hunger_level = 100.0, .exp = 95, .level = 1}, srs::Rating::kEasy, "due");
  EXPECT_EQ(fed.outcome.reward_xp, 10);
  EXPECT_EQ(fed.after.exp, 5);
  EXPECT_EQ(fed.after.level, 2);
}

}  // namespace
}  // namespace talmo::pet
