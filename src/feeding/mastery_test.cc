/*
 * Runs the mastery commands against a test database and compares the stored rows as text. Each
 * test marks or unmarks cards through the pool, then reads the schedule from srs_state and the
 * queued changes from sync_outbox. The clock moves only when a test advances it, so the expected
 * timestamps are exact.
 */
#include "feeding/mastery.h"

#include <gtest/gtest.h>

#include "feeding/feeding_test_support.h"
#include "testing/log_capture.h"

namespace talmo::feeding {
namespace {

using std::chrono::minutes;
using testing::exec;

class MasteryTest : public FeedingDbTest {
 protected:
  // Gives the row as "state step due reps mastered". IFNULL matters because joining a NULL with ||
  // would turn the whole string into NULL.
  std::vector<std::string> schedule(std::int64_t id) {
    return rows(
        "SELECT state || ' ' || learning_step || ' ' || due_date || ' ' || reps || ' ' || "
        "IFNULL(mastered_at, '-') FROM srs_state WHERE card_id = " +
        std::to_string(id));
  }
  // Ordering by rowid lists the events as they were queued, even when two share a timestamp.
  std::vector<std::string> events() {
    return rows(
        "SELECT event_type || ' ' || card_uid || ' ' || IFNULL(rating, '-') || ' ' || "
        "IFNULL(reward_xp, '-') || ' ' || occurred_at FROM sync_outbox ORDER BY rowid");
  }
};

TEST_F(MasteryTest, MarkingKeepsTheScheduleAndUnmarkingRestoresIt) {
  const std::int64_t id = due_review("review", "2025-03-20T00:00:00Z");
  ASSERT_TRUE(mark_card_mastered(db_.pool(), clock_, id));
  EXPECT_EQ(schedule(id),
            std::vector<std::string>{"2 2 2025-03-20T00:00:00Z 3 2025-03-17T12:00:00Z"});
  // The minute tells a second marking from the first: mastered_at moves to 12:01 and a second
  // event is queued.
  clock_.advance(minutes(1));
  ASSERT_TRUE(mark_card_mastered(db_.pool(), clock_, id));
  EXPECT_EQ(schedule(id),
            std::vector<std::string>{"2 2 2025-03-20T00:00:00Z 3 2025-03-17T12:01:00Z"});
  ASSERT_TRUE(unmark_card_mastered(db_.pool(), clock_, id));
  EXPECT_EQ(schedule(id), std::vector<std::string>{"2 2 2025-03-20T00:00:00Z 3 -"});
  EXPECT_EQ(events(),
            (std::vector<std::string>{"master uid-review - - 2025-03-17T12:00:00.000Z",
                                      "master uid-review - - 2025-03-17T12:01:00.000Z",
                                      "unmaster uid-review - - 2025-03-17T12:01:00.000Z"}));
}

TEST_F(MasteryTest, MarkingAnUnenrolledCardMakesAMasteredNewRow) {
  const std::int64_t id =
      testing::add_card(*connection_, {.word = "picked", .uid = "uid-picked", .enrolled = false});
  ASSERT_TRUE(mark_card_mastered(db_.pool(), clock_, id));
  EXPECT_EQ(schedule(id),
            std::vector<std::string>{"0 0 2025-03-17T12:00:00Z 0 2025-03-17T12:00:00Z"});
  // Unmarking leaves the created row in place, so the card stays enrolled as New.
  ASSERT_TRUE(unmark_card_mastered(db_.pool(), clock_, id));
  EXPECT_EQ(schedule(id), std::vector<std::string>{"0 0 2025-03-17T12:00:00Z 0 -"});
}

TEST_F(MasteryTest, UnknownAndDeletedCardsAreRefusedAndNotBroughtBack) {
  const std::int64_t deleted = due_review("deleted");
  // Without its row, the zero count below also proves that a refused marking creates none.
  exec(*connection_, "DELETE FROM srs_state WHERE card_id = ?1", deleted);
  exec(*connection_, "UPDATE vocab_cards SET deleted_at = 'x' WHERE id = ?1", deleted);
  for (const std::int64_t id : {deleted, std::int64_t{4242}}) {
    SCOPED_TRACE(id);
    const Status marked = mark_card_mastered(db_.pool(), clock_, id);
    ASSERT_FALSE(marked);
    EXPECT_EQ(marked.error(), AppError::card_not_found(id));
  }
  EXPECT_EQ(rows("SELECT COUNT(*) FROM srs_state"), std::vector<std::string>{"0"});
  EXPECT_TRUE(events().empty());
}

TEST_F(MasteryTest, CardWithoutUidChangesItsFlagWithoutAnEvent) {
  const testing::LogCapture warnings("talmo_lib::commands::feeding");
  // The card gets no uid, so no event can name it, yet the flag must still be written.
  const std::int64_t id = testing::add_card(*connection_, {.word = "bare"});
  ASSERT_TRUE(mark_card_mastered(db_.pool(), clock_, id));
  EXPECT_EQ(rows("SELECT mastered_at FROM srs_state"),
            std::vector<std::string>{"2025-03-17T12:00:00Z"});
  EXPECT_TRUE(events().empty());
  EXPECT_EQ(warnings.lines(),
            "warning talmo_lib::commands::feeding: sync: mastery change of card " +
                std::to_string(id) + " skipped \u2014 no uid\n");
}

}  // namespace
}  // namespace talmo::feeding
