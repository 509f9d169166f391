/*
 * Runs load_srs_state and apply_review against a migrated test database. The fixture overwrites a
 * card's scheduling row with raw SQL, so a stored time can hold text that format_timestamp would
 * not produce, such as "yesterday". Loading is checked field by field and on two refusals; writing
 * is checked by reading the row back as one joined string.
 */
#include "srs/state_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/column_texts.h"
#include "testing/learning_rows.h"
#include "testing/migrated_db.h"
#include "time/format.h"

namespace talmo::srs {
namespace {

using testing::exec;

const TimePoint kNow = from_unix_millis(1741305600000);  // 2025-03-07T00:00:00Z

class SrsStateStoreTest : public ::testing::Test {
 protected:
  // A card whose scheduling row holds distinct values in every column.
  std::int64_t add_reviewed_card(std::string_view due, std::optional<std::string> last_review) {
    // The counter gives each card of a test its own word (card1, card2, ...), since one test may
    // add several.
    const std::int64_t id =
        testing::add_card(*connection_, {.word = "card" + std::to_string(++n_)});
    // This relies on add_card having made the scheduling row: for a card added with `.enrolled =
    // false` there is no row, and the UPDATE would change nothing.
    exec(*connection_,
         "UPDATE srs_state SET due_date = ?1, stability = 4.5, difficulty = 6.25, "
         "elapsed_days = 3, scheduled_days = 7, reps = 9, lapses = 2, state = 3, "
         "learning_step = 2, last_review = ?2 WHERE card_id = ?3",
         due, last_review, id);
    return id;
  }

  // Keep db_ declared before connection_: the connection is drawn from it, and members are
  // destroyed in reverse order, so the connection goes first.
  testing::MigratedDb db_;
  db::PooledConnection connection_ = db_.connection();
  int n_ = 0;
};

TEST_F(SrsStateStoreTest, LoadsEveryColumn) {
  const std::int64_t id = add_reviewed_card("2025-03-10T08:00:00Z", "2025-03-03T08:00:00Z");
  const Result<SrsStateRow> row = load_srs_state(*connection_, id, kNow);
  ASSERT_TRUE(row) << row.error().message();
  EXPECT_EQ(row->state, 3);
  EXPECT_EQ(row->learning_step, 2);
  // 4.5 and 6.25 are exact in binary, so the doubles can be compared without a tolerance.
  EXPECT_EQ(row->stability, 4.5);
  EXPECT_EQ(row->difficulty, 6.25);
  EXPECT_EQ(row->elapsed_days, 3);
  EXPECT_EQ(row->scheduled_days, 7);
  EXPECT_EQ(row->reps, 9);
  EXPECT_EQ(row->lapses, 2);
  EXPECT_EQ(format_timestamp(row->due), "2025-03-10T08:00:00Z");
  EXPECT_EQ(format_timestamp(row->last_review), "2025-03-03T08:00:00Z");
}

TEST_F(SrsStateStoreTest, ReadsStoredTimeForms) {
  struct Row {
    std::string name;
    std::string due;
    std::optional<std::string> last_review;
    std::string due_read;
    TimePoint last_review_read;
  };
  // The first row covers two forms at once: a due date with a space and no zone is taken as UTC,
  // and an offset is applied, so midnight at +02:00 reads as 2023-12-31T22:00:00Z, which is
  // 1704060000000 ms. The other two rows differ only in why last_review has no usable value.
  const std::vector<Row> rows = {
      {"space form is UTC", "2024-01-02 03:04:05", "2024-01-01T00:00:00+02:00",
       "2024-01-02T03:04:05Z", from_unix_millis(1704060000000)},
      {"missing last review is now", "2024-01-02T03:04:05Z", std::nullopt, "2024-01-02T03:04:05Z",
       kNow},
      {"unreadable last review is now", "2024-01-02T03:04:05Z", "yesterday", "2024-01-02T03:04:05Z",
       kNow},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::int64_t id = add_reviewed_card(row.due, row.last_review);
    const Result<SrsStateRow> loaded = load_srs_state(*connection_, id, kNow);
    ASSERT_TRUE(loaded) << loaded.error().message();
    EXPECT_EQ(format_timestamp(loaded->due), row.due_read);
    EXPECT_EQ(loaded->last_review, row.last_review_read);
  }
}

TEST_F(SrsStateStoreTest, RefusesAMissingRowAndACorruptDueDate) {
  // Not enrolled means the card exists but has no srs_state row, which is the case load_srs_state
  // reports as unavailable.
  const std::int64_t unenrolled =
      testing::add_card(*connection_, {.word = "unenrolled", .enrolled = false});
  const Result<SrsStateRow> missing = load_srs_state(*connection_, unenrolled, kNow);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), AppError::session_item_unavailable());

  const std::int64_t corrupt = add_reviewed_card("next tuesday", std::nullopt);
  const Result<SrsStateRow> refused = load_srs_state(*connection_, corrupt, kNow);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().kind(), ErrorKind::kInvalidInput);
  // The "invalid input: " prefix is not part of the text load_srs_state builds; it comes from the
  // error's message().
  EXPECT_EQ(refused.error().message(), "invalid input: corrupt due_date for card " +
                                           std::to_string(corrupt) + ": next tuesday");
}

TEST_F(SrsStateStoreTest, ApplyReviewWritesOnlyThatCardsRow) {
  const std::int64_t reviewed = testing::add_card(*connection_, {.word = "reviewed"});
  const std::int64_t other = testing::add_card(*connection_, {.word = "other"});
  // The odd milliseconds show that stored times drop the fraction instead of rounding: 999 ms past
  // midnight on day 11 is still written as 2025-03-18T00:00:00Z.
  const SrsStepResult step{
      .row = {.state = 2,
              .learning_step = 2,
              .stability = 3.5,
              .difficulty = 5.75,
              .elapsed_days = 4,
              .scheduled_days = 11,
              .reps = 5,
              .lapses = 1,
              .due = kNow + std::chrono::days(11) + std::chrono::milliseconds(999),
              .last_review = kNow + std::chrono::milliseconds(500)},
      .interval_days = 11,
      .graduated = false};
  ASSERT_TRUE(apply_review(*connection_, reviewed, step));

  // Joins the row into one string so a single comparison covers every written column. IFNULL is
  // needed because in SQL a NULL operand makes the whole concatenation NULL.
  const auto stored = [&](std::int64_t id) {
    return testing::column_texts(
        *connection_,
        "SELECT state || '|' || learning_step || '|' || due_date || '|' || stability || '|' || "
        "difficulty || '|' || elapsed_days || '|' || scheduled_days || '|' || reps || '|' || "
        "lapses || '|' || IFNULL(last_review, 'NULL') FROM srs_state WHERE card_id = " +
            std::to_string(id));
  };
  EXPECT_EQ(
      stored(reviewed),
      std::vector<std::string>{"2|2|2025-03-18T00:00:00Z|3.5|5.75|4|11|5|1|2025-03-07T00:00:00Z"});
  // The second card still has state 0 and learning_step 0, where the step would have written
  // "2|2|", so the WHERE clause held the update to one card.
  EXPECT_EQ(stored(other)[0].substr(0, 4), "0|0|");

  const std::int64_t unenrolled =
      testing::add_card(*connection_, {.word = "unenrolled", .enrolled = false});
  EXPECT_TRUE(apply_review(*connection_, unenrolled, step));
  // An empty result shows that the write succeeded without inserting a row for the card.
  EXPECT_TRUE(stored(unenrolled).empty());
}

}  // namespace
}  // namespace talmo::srs
