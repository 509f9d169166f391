/*
 * Checks apply_pet_reward on a migrated database: a test seeds or deletes the pet row with plain
 * SQL, calls the function on the same connection, then compares the returned outcome or error, and
 * the row read back as one text.
 */
#include "pet/apply_reward.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/query.h"
#include "testing/column_texts.h"
#include "testing/learning_rows.h"
#include "testing/migrated_db.h"
#include "time/format.h"

namespace talmo::pet {
namespace {

const TimePoint kNow = from_unix_millis(1741305600000);  // 2025-03-07T00:00:00Z

class ApplyRewardTest : public ::testing::Test {
 protected:
  std::string pet_row() {
    return testing::column_texts(*connection_,
                                 "SELECT hunger_level || '|' || exp || '|' || level || '|' || "
                                 "updated_at FROM pet_state WHERE id = 1")
        .at(0);
  }

  testing::MigratedDb db_;
  // Initialised from db_, so it must stay declared after it; it is also released before db_ is
  // destroyed.
  db::PooledConnection connection_ = db_.connection();
};

TEST_F(ApplyRewardTest, WritesHungerExpLevelAndTheTime) {
  testing::exec(*connection_, "UPDATE pet_state SET hunger_level = 40.0, exp = 95, level = 1");
  // 95 + 6 = 101 XP raises level 1 to 2 and leaves 1. The stored hunger of 80.0 is not 40.0 +
  // 10.0, so the reported gain and the row are checked separately.
  const Result<PetRewardOutcome> outcome = apply_pet_reward(*connection_, kNow, "due", 3);
  ASSERT_TRUE(outcome) << outcome.error().message();
  EXPECT_EQ(outcome->hunger_gained, 10.0);
  EXPECT_EQ(outcome->reward_xp, 6);
  EXPECT_TRUE(outcome->reward_applied);
  EXPECT_FALSE(outcome->reward_capped);
  EXPECT_EQ(pet_row(), "80.0|1|2|2025-03-07T00:00:00Z");
}

TEST_F(ApplyRewardTest, InvalidRatingOrMissingRowWritesNothing) {
  const std::string before = pet_row();
  // The error must carry the refused rating, and the row's text, updated_at included, must stay as
  // it was.
  for (const std::uint8_t rating : {0, 5}) {
    const Result<PetRewardOutcome> refused = apply_pet_reward(*connection_, kNow, "due", rating);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), AppError::invalid_rating(rating));
  }
  EXPECT_EQ(pet_row(), before);

  testing::exec(*connection_, "DELETE FROM pet_state");
  const Result<PetRewardOutcome> missing = apply_pet_reward(*connection_, kNow, "due", 3);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), AppError::database(std::string(db::kNoRowsText)));
}

}  // namespace
}  // namespace talmo::pet
