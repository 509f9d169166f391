/*
 * Runs the pet commands against a migrated database and a clock fixed at kNow. The commands take
 * their connections from db_.pool(), while the fixture prepares rows and reads columns through its
 * own connection_, so a value seen there has really been stored. The last test deletes the pet row
 * and checks how each command answers.
 */
#include "pet/pet_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/query.h"
#include "testing/column_texts.h"
#include "testing/fake_clock.h"
#include "testing/learning_rows.h"
#include "testing/migrated_db.h"
#include "time/format.h"

namespace talmo::pet {
namespace {

using testing::exec;

const TimePoint kNow = from_unix_millis(1741348800000);  // 2025-03-07T12:00:00Z

class PetCommandsTest : public ::testing::Test {
 protected:
  // The name is pasted into the SELECT, so a whole SQL expression works too, as the position test
  // uses.
  std::string column(std::string_view name) {
    return testing::column_texts(*connection_,
                                 "SELECT " + std::string(name) + " FROM pet_state WHERE id = 1")
        .at(0);
  }

  testing::MigratedDb db_;
  // Declared after db_ because it is initialised from it, and so released first.
  db::PooledConnection connection_ = db_.connection();
  testing::FakeClock clock_{kNow};
};

TEST_F(PetCommandsTest, FreshDatabaseHoldsTheStartingPet) {
  const Result<PetState> state = get_pet_state(db_.pool(), clock_);
  ASSERT_TRUE(state) << state.error().message();
  // Comparing the dumped text also fixes the key names, their order and the notation 80.0.
  EXPECT_EQ(Json(*state).dump(),
            R"({"hunger_level":80.0,"exp":0,"level":1,"position_x":100,"position_y":100,)"
            R"("is_paused":false,"no_card_reason":"empty_vocab"})");
  // A day long before the clock's, so the quota does not hold and the reason above comes out as
  // empty_vocab.
  EXPECT_EQ(column("new_cards_date"), "1970-01-01");
  EXPECT_EQ(*get_new_card_cap_setting(db_.pool()), 10);
}

TEST_F(PetCommandsTest, GetPetStateHasNoReasonWhileACardIsDue) {
  const std::int64_t id = testing::add_card(*connection_, {.word = "due"});
  // State 2 and a due time one hour before kNow make this a due review, which settles the status
  // before the quota is looked at.
  exec(*connection_,
       "UPDATE srs_state SET state = 2, due_date = '2025-03-07T11:00:00Z' "
       "WHERE card_id = ?1",
       id);
  const Result<PetState> state = get_pet_state(db_.pool(), clock_);
  ASSERT_TRUE(state);
  EXPECT_EQ(state->no_card_reason, std::nullopt);
}

TEST_F(PetCommandsTest, SavesThePositionAsGiven) {
  // A negative x and a large y show that neither is clamped.
  ASSERT_TRUE(save_pet_position(db_.pool(), clock_, -40, 1900));
  EXPECT_EQ(column("position_x || ',' || position_y || ' ' || updated_at"),
            "-40,1900 2025-03-07T12:00:00Z");
}

TEST_F(PetCommandsTest, SatiateLiftsToEightyButNeverLowers) {
  struct Row {
    double before;
    double after;
  };
  for (const Row& row : std::vector<Row>{{55.0, 80.0}, {92.5, 92.5}, {80.0, 80.0}}) {
    SCOPED_TRACE(row.before);
    // The marker 'old' proves that the time is stamped even when the hunger stays at 92.5 or 80.0.
    exec(*connection_, "UPDATE pet_state SET hunger_level = ?1, updated_at = 'old'", row.before);
    const Result<PetState> state = satiate_pet(db_.pool(), clock_);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->hunger_level, row.after);
    // satiate_pet does not compute the due status, so the reason stays empty.
    EXPECT_EQ(state->no_card_reason, std::nullopt);
    // std::to_string gives 80.000000; passing it through SELECT lets the database write it as it
    // writes the column, 80.0.
    EXPECT_EQ(column("hunger_level"),
              testing::column_texts(*connection_, "SELECT " + std::to_string(row.after)).at(0));
    EXPECT_EQ(column("updated_at"), "2025-03-07T12:00:00Z");
  }
}

TEST_F(PetCommandsTest, StoresAndReadsTheCapClamped) {
  struct Row {
    std::int64_t given;
    std::int64_t stored;
  };
  for (const Row& row : std::vector<Row>{{0, 1}, {-3, 1}, {12, 12}, {30, 30}, {45, 30}}) {
    SCOPED_TRACE(row.given);
    ASSERT_TRUE(set_new_card_cap(db_.pool(), row.given));
    EXPECT_EQ(column("new_card_cap"), std::to_string(row.stored));
  }
  // Written directly to get past the clamp in set_new_card_cap, so that the clamp on reading is
  // what gives 1.
  exec(*connection_, "UPDATE pet_state SET new_card_cap = 0");
  EXPECT_EQ(*get_new_card_cap_setting(db_.pool()), 1);
}

TEST_F(PetCommandsTest, MissingPetRow) {
  exec(*connection_, "DELETE FROM pet_state");
  EXPECT_EQ(get_pet_state(db_.pool(), clock_).error(), AppError::pet_not_found());
  EXPECT_EQ(satiate_pet(db_.pool(), clock_).error(), AppError::pet_not_found());
  EXPECT_EQ(get_new_card_cap_setting(db_.pool()).error(),
            AppError::database(std::string(db::kNoRowsText)));
  // The two plain updates match no row and still succeed, unlike the three commands above, which
  // need to read one.
  EXPECT_TRUE(save_pet_position(db_.pool(), clock_, 1, 2));
  EXPECT_TRUE(set_new_card_cap(db_.pool(), 5));
}

}  // namespace
}  // namespace talmo::pet
