/*
 * Exercises submit_review end to end against a migrated database, checking both the value it
 * returns and the rows it leaves behind. Each test prepares cards through the fixture's own
 * connection, calls submit(), which goes through the pool as production callers do, and then reads
 * the tables back as text. The clock stays at kNow throughout, so due dates and timestamps can be
 * compared exactly. Together the tests cover a full successful write, a card without a UID, a new
 * card, the reward ceiling, extreme scheduling values and failures that must leave no trace.
 */
#include "review/submit_review.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "db/query.h"
#include "testing/column_texts.h"
#include "testing/fake_clock.h"
#include "testing/learning_rows.h"
#include "testing/log_capture.h"
#include "testing/migrated_db.h"
#include "time/format.h"

namespace talmo::review {
namespace {

using std::chrono::days;
using std::chrono::hours;
using testing::column_texts;
using testing::exec;

// 2025-03-17T23:00:00.250Z: ten days and 23 hours after the cards' last review.
const TimePoint kNow = from_unix_millis(1742252400250);
// Together with kNow this gives 10 whole elapsed days; the remaining 23 hours are not rounded up
// to an eleventh.
constexpr std::string_view kLastReview = "2025-03-07T00:00:00Z";

// GoogleTest builds a new fixture for each TEST_F, so rows and counters do not carry over between
// tests, though they do between the table cases inside one test. db_ must be declared before
// connection_, which is initialised from it and has to be destroyed first.
class SubmitReviewTest : public ::testing::Test {
 protected:
  // A Review card (stability 10, difficulty 5) last reviewed ten days and 23 hours ago.
  std::int64_t review_card(std::optional<std::string> uid) {
    // The counter makes each word distinct ("w1", "w2"), so a test can add several cards without
    // two of them sharing a word.
    const std::int64_t id =
        testing::add_card(*connection_, {.word = "w" + std::to_string(++count_), .uid = uid});
    // Overwrites the scheduling row that add_card made. The values agree with each other: the due
    // date is last_review plus the 7 scheduled days, so at kNow the card is overdue. The stored
    // elapsed_days of 7 differs from the 10 a review computes, which shows whether the column was
    // rewritten.
    exec(*connection_,
         "UPDATE srs_state SET state = 2, learning_step = 2, stability = 10.0, difficulty = 5.0, "
         "elapsed_days = 7, scheduled_days = 7, reps = 4, due_date = '2025-03-14T00:00:00Z', "
         "last_review = ?1 WHERE card_id = ?2",
         kLastReview, id);
    return id;
  }

  // The callback counts into commits_, so a test can tell that it ran exactly once after a success
  // and not at all after a failure.
  Result<ReviewResult> submit(std::int64_t card_id, std::uint8_t rating) {
    return submit_review(db_.pool(), clock_, card_id, rating, [this] { ++commits_; });
  }

  std::vector<std::string> rows(std::string_view sql) { return column_texts(*connection_, sql); }

  // Every row the review may write, as text, to show that a failure leaves them all alone.
  std::vector<std::string> written_state() {
    // In SQL, joining text with NULL gives NULL, so the nullable last_review is wrapped in IFNULL;
    // otherwise a card without one would hide changes in its other columns. The ordering keeps two
    // snapshots comparable element by element.
    std::vector<std::string> all = rows(
        "SELECT card_id || state || due_date || stability || reps || IFNULL(last_review, '') "
        "FROM srs_state ORDER BY card_id");
    // A review only appends to the log and the outbox, so their row counts are enough to reveal a
    // stray write.
    for (const char* sql :
         {"SELECT hunger_level || exp || level || updated_at FROM pet_state",
          "SELECT COUNT(*) FROM review_log", "SELECT COUNT(*) FROM sync_outbox"}) {
      const std::vector<std::string> more = rows(sql);
      all.insert(all.end(), more.begin(), more.end());
    }
    return all;
  }

  testing::MigratedDb db_;
  db::PooledConnection connection_ = db_.connection();
  testing::FakeClock clock_{kNow};
  int commits_ = 0;
  int count_ = 0;
};

// Follows one successful review through each table it touches, so a write dropped from the
// transaction shows up here.
TEST_F(SubmitReviewTest, GoodReviewWritesScheduleRewardLogAndEventTogether) {
  const std::int64_t id = review_card("uid-good");
  const Result<ReviewResult> result = submit(id, 3);
  ASSERT_TRUE(result) << result.error().message();

  // FSRS-5 worked vector: 10 elapsed days, Good -> 23 days.
  EXPECT_EQ(result->next_due, "2025-04-09T23:00:00Z");
  // Counting 23 days from 17 March gives 9 April, and the due time keeps the review's 23:00 but
  // not its milliseconds.
  EXPECT_EQ(result->scheduled_days, 23);
  EXPECT_NEAR(result->new_stability, 34.1921752353, 1e-9);
  EXPECT_NEAR(result->new_difficulty, 4.9598188420, 1e-9);
  // The pet ends at 90 after gaining 10, so it started at 80 and the ceiling of 100 plays no part
  // here.
  EXPECT_EQ(result->pet_hunger_gained, 10.0);
  EXPECT_EQ(result->reward_xp, 6);
  EXPECT_TRUE(result->reward_applied);
  EXPECT_FALSE(result->reward_capped);
  EXPECT_EQ(Json(result->pet_state).dump(),
            R"({"hunger_level":90.0,"exp":6,"level":1,"position_x":100,"position_y":100,)"
            R"("is_paused":false,"no_card_reason":null})");
  EXPECT_EQ(commits_, 1);

  // reps goes from 4 to 5 and elapsed_days from 7 to 10, while learning_step keeps the 2 that
  // review_card stored.
  EXPECT_EQ(rows("SELECT state || '|' || learning_step || '|' || due_date || '|' || reps || '|' "
                 "|| elapsed_days || '|' || scheduled_days || '|' || last_review FROM srs_state"),
            std::vector<std::string>{"2|2|2025-04-09T23:00:00Z|5|10|23|2025-03-17T23:00:00Z"});
  EXPECT_EQ(rows("SELECT updated_at FROM pet_state"),
            std::vector<std::string>{"2025-03-17T23:00:00Z"});

  // The event id is not known beforehand, so it is read from the outbox and then expected in the
  // log row, which proves that the two are linked.
  const std::vector<std::string> event_ids = rows("SELECT event_id FROM sync_outbox");
  ASSERT_EQ(event_ids.size(), 1u);
  // elapsed_ms and session_id are expected to be NULL because the review took place outside a
  // feeding session; IFNULL keeps them from turning the whole joined text into NULL.
  EXPECT_EQ(
      rows("SELECT card_id || '|' || rating || '|' || reviewed_at || '|' || "
           "IFNULL(elapsed_ms, 'NULL') || '|' || source || '|' || "
           "IFNULL(session_id, 'NULL') || '|' || reward_hunger || '|' || reward_xp || '|' "
           "|| sync_event_id FROM review_log"),
      std::vector<std::string>{std::to_string(id) +
                               "|3|2025-03-17T23:00:00Z|NULL|due|NULL|10.0|6|" + event_ids[0]});
  // The event keeps the clock's milliseconds (.250Z), whereas the log and the schedule store whole
  // seconds.
  EXPECT_EQ(rows("SELECT event_type || '|' || card_uid || '|' || rating || '|' || reward_xp || "
                 "'|' || occurred_at || '|' || needs_push FROM sync_outbox"),
            std::vector<std::string>{"review|uid-good|3|6|2025-03-17T23:00:00.250Z|1"});
}

TEST_F(SubmitReviewTest, CardWithoutUidIsReviewedButNotQueued) {
  // The capture has to exist before the review runs, or the warning would be missed.
  const testing::LogCapture warnings("talmo_lib::commands::vocab");
  const std::int64_t id = review_card(std::nullopt);
  ASSERT_TRUE(submit(id, 3));
  EXPECT_EQ(rows("SELECT COUNT(*) FROM sync_outbox"), std::vector<std::string>{"0"});
  EXPECT_EQ(rows("SELECT IFNULL(sync_event_id, 'NULL') FROM review_log"),
            std::vector<std::string>{"NULL"});
  EXPECT_EQ(warnings.lines(), "warning talmo_lib::commands::vocab: sync: review of card " +
                                  std::to_string(id) + " skipped \u2014 no uid assigned\n");
  // A missing UID only skips the queueing; the review still commits, so the callback still runs.
  EXPECT_EQ(commits_, 1);
}

TEST_F(SubmitReviewTest, NewCardFollowsFsrsNotTheLearningSteps) {
  const std::int64_t id = testing::add_card(*connection_, {.word = "new", .uid = "uid-new"});
  // A non-default learning step makes the check meaningful: it must come back as 1, neither
  // advanced nor used to choose the interval.
  exec(*connection_, "UPDATE srs_state SET learning_step = 1 WHERE card_id = ?1", id);
  const Result<ReviewResult> result = submit(id, 3);
  ASSERT_TRUE(result);
  // Ten minutes after kNow. An interval shorter than a day is reported as 0 scheduled days.
  EXPECT_EQ(result->next_due, "2025-03-17T23:10:00Z");
  EXPECT_EQ(result->scheduled_days, 0);
  EXPECT_EQ(rows("SELECT state || '|' || learning_step FROM srs_state"),
            std::vector<std::string>{"1|1"});
}

TEST_F(SubmitReviewTest, RewardIsCappedAtTheCeiling) {
  // `applied` and `capped` are independent: a partly cut reward sets both.
  struct Row {
    std::string name;
    double hunger;
    std::uint8_t rating;
    double gained;
    double hunger_after;
    bool applied;
    bool capped;
  };
  // Good is worth 10 hunger. From 95 only 5 fit below 100, so the gain is 5 and the reward is both
  // applied and capped. From 40 the sum would be 50, but the level is raised to 80 while the
  // reported gain stays 10. A full pet gains 0, so nothing counts as applied.
  const std::vector<Row> cases = {
      {"full pet, Easy", 100.0, 4, 0.0, 100.0, false, true},
      {"nearly full, Good", 95.0, 3, 5.0, 100.0, true, true},
      {"hungry pet, Good is lifted to 80", 40.0, 3, 10.0, 80.0, true, false},
  };
  for (const Row& row : cases) {
    SCOPED_TRACE(row.name);
    // The cases share one pet row, so each sets its own starting level rather than inheriting the
    // previous result.
    exec(*connection_, "UPDATE pet_state SET hunger_level = ?1", row.hunger);
    const Result<ReviewResult> result = submit(review_card("uid-" + row.name), row.rating);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->pet_hunger_gained, row.gained);
    EXPECT_EQ(result->pet_state.hunger_level, row.hunger_after);
    EXPECT_EQ(result->reward_applied, row.applied);
    EXPECT_EQ(result->reward_capped, row.capped);
    // The log grows with each case, so only the newest row is compared. The expected number also
    // goes through SQLite, which turns "10.000000" into the same "10.0" text that the stored
    // column yields.
    EXPECT_EQ(rows("SELECT reward_hunger FROM review_log ORDER BY id DESC LIMIT 1"),
              std::vector<std::string>{
                  column_texts(*connection_, "SELECT " + std::to_string(row.gained))});
  }
}

// The card's stored scheduling values, and whether each is a finite number in range.
std::vector<std::string> stored_range(db::Connection& connection, std::int64_t id) {
  // SQLite reads 9e999 as infinity, so the upper bound rejects an infinite stability. Each range
  // test yields 1 or 0, and typeof shows that both values are stored as real numbers.
  return column_texts(connection,
                      "SELECT typeof(stability) || typeof(difficulty) || '|' || "
                      "(stability >= 0.01 AND stability < 9e999) || "
                      "(difficulty BETWEEN 1 AND 10) FROM srs_state WHERE card_id = " +
                          std::to_string(id));
}

// Two real columns, then 1 for stability in range and 1 for difficulty in range.
const std::vector<std::string> kInRange = {"realreal|11"};

// Because the clock never moves, each review after a card's first happens with zero elapsed days.
// Repeating that is what drives stability towards its lower limit, where an unbounded formula
// could leave the valid range.
TEST_F(SubmitReviewTest, CardReviewedAgainAThousandTimesInOneDayIsStillReviewed) {
  const struct {
    const char* name;
    std::vector<std::uint8_t> cycle;
  } cases[] = {
      {"Again", {1}},
      {"Again then Good, the lapse formula each time", {1, 3}},
      {"Hard", {2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::int64_t id = review_card("uid-" + std::string(c.name));
    for (int review = 0; review < 1000; ++review) {
      // Cycles through the ratings: with {1, 3}, even-numbered reviews are Again and odd-numbered
      // ones Good.
      const Result<ReviewResult> result = submit(id, c.cycle[review % c.cycle.size()]);
      ASSERT_TRUE(result) << "review " << review << ": " << result.error().message();
    }
    const Result<ReviewResult> good = submit(id, 3);
    ASSERT_TRUE(good) << good.error().message();
    EXPECT_GE(good->new_stability, 0.01);
    EXPECT_EQ(stored_range(*connection_, id), kInRange);
  }
}

TEST_F(SubmitReviewTest, CardStoredOutOfRangeIsMendedByItsNextReview) {
  // NULL cannot be stored in the column and reads as 0.
  for (const char* stored : {"0.0", "-2.5", "1e-320", "9e999", "-9e999"}) {
    SCOPED_TRACE(stored);
    const std::int64_t id = review_card("uid-" + std::string(stored));
    // The value is spliced in as SQL text so that SQLite itself parses literals such as 9e999.
    exec(*connection_,
         "UPDATE srs_state SET stability = " + std::string(stored) +
             ", difficulty = 0 WHERE card_id = ?1",
         id);
    // The first rating has to mend the row; the other three show that it stays in range whichever
    // rating follows.
    for (const std::uint8_t rating : {3, 1, 2, 4}) {
      const Result<ReviewResult> result = submit(id, rating);
      ASSERT_TRUE(result) << result.error().message();
      EXPECT_EQ(stored_range(*connection_, id), kInRange);
    }
  }
}

// Each case must fail with its exact error and leave the tables as they were, including failures
// found only after the card was read.
TEST_F(SubmitReviewTest, FailuresWriteNothing) {
  const std::int64_t reviewable = review_card("uid-ok");
  const std::int64_t unenrolled =
      testing::add_card(*connection_, {.word = "unenrolled", .uid = "uid-x", .enrolled = false});
  const std::int64_t corrupt = review_card("uid-corrupt");
  exec(*connection_, "UPDATE srs_state SET due_date = 'soon' WHERE card_id = ?1", corrupt);
  struct Row {
    std::string name;
    std::int64_t card_id;
    std::uint8_t rating;
    bool drop_pet_row;
    AppError error;
  };
  // The case without a pet row must stay last: it deletes the row and nothing restores it, so a
  // later case would fail for the wrong reason.
  const std::vector<Row> cases = {
      {"unknown card", 424242, 3, false, AppError::card_not_found(424242)},
      {"card without a scheduling row", unenrolled, 3, false, AppError::card_not_found(unenrolled)},
      {"rating 5", reviewable, 5, false, AppError::invalid_rating(5)},
      {"rating 0", reviewable, 0, false, AppError::invalid_rating(0)},
      {"corrupt due date", corrupt, 3, false,
       AppError::invalid_input("corrupt due_date for card " + std::to_string(corrupt) + ": soon")},
      {"no pet row", reviewable, 3, true, AppError::database(std::string(db::kNoRowsText))},
  };
  for (const Row& row : cases) {
    SCOPED_TRACE(row.name);
    if (row.drop_pet_row) exec(*connection_, "DELETE FROM pet_state");
    // Taken after the pet row is deleted, so the comparison sees only what submit_review did.
    const std::vector<std::string> before = written_state();
    const Result<ReviewResult> result = submit(row.card_id, row.rating);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), row.error);
    EXPECT_EQ(written_state(), before);
  }
  EXPECT_EQ(commits_, 0);
}

}  // namespace
}  // namespace talmo::review
