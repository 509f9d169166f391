/*
 * Drives the grading of session items against a migrated database and checks both the reply and
 * the rows left behind. A test adds cards, opens a session through the fixture, submits item ids
 * in position order, then reads the tables over the fixture's own connection. Cards must exist
 * before the session opens, since its items are drawn from them, and edits made afterwards play
 * the part of changes during a session. Time moves when a test advances the fake clock.
 */
#include "feeding/feeding_review.h"

#include <gtest/gtest.h>

#include <thread>

#include "feeding/feeding_test_support.h"
#include "feeding/resolve_session.h"
#include "testing/log_capture.h"

namespace talmo::feeding {
namespace {

using std::chrono::minutes;
using std::chrono::seconds;
using testing::exec;

class FeedingReviewTest : public FeedingDbTest {
 protected:
  // Resolves a session and returns its item ids in position order.
  std::vector<std::int64_t> open_session(std::string_view trigger = "hungry_pet") {
    const Result<FeedingSessionResponse> reply =
        resolve_feeding_session(db_.pool(), clock_, trigger);
    // EXPECT is used because gtest's ASSERT macros need a void function; the error text is
    // evaluated when the check fails.
    EXPECT_TRUE(reply) << reply.error().message();
    std::vector<std::int64_t> items;
    // There is no filter on the session, so the ids are right as long as the test has opened a
    // single one; item 0 is then the first card asked.
    for (const std::string& id : rows("SELECT id FROM feeding_session_items ORDER BY position")) {
      items.push_back(std::stoll(id));
    }
    return items;
  }
  Result<SubmitFeedingReviewResponse> submit(std::int64_t item, std::uint8_t rating,
                                             std::optional<std::int64_t> elapsed_ms = {}) {
    return process_feeding_review(db_.pool(), clock_, item, rating, elapsed_ms);
  }
  // Every row a submission may write, as text.
  std::vector<std::string> written_state() {
    std::vector<std::string> all;
    // Nullable columns go through IFNULL because in SQL NULL || text is NULL, which would hide the
    // other stamps of the row.
    for (const char* sql :
         {"SELECT card_id || state || due_date || reps || learning_step FROM srs_state",
          "SELECT hunger_level || exp || updated_at FROM pet_state",
          "SELECT COUNT(*) FROM review_log", "SELECT COUNT(*) FROM sync_outbox",
          "SELECT IFNULL(submitted_at, '-') || IFNULL(completed_at, '-') || "
          "IFNULL(expired_at, '-') FROM feeding_session_items i JOIN feeding_sessions s ON "
          "s.id = i.session_id"}) {
      const std::vector<std::string> more = rows(sql);
      all.insert(all.end(), more.begin(), more.end());
    }
    return all;
  }
};

TEST_F(FeedingReviewTest, DueReviewItemsAreScheduledLoggedQueuedAndCompleteTheSession) {
  // Due at 10:00 against 11:00 for the new card, and added just before it, so the assertions below
  // can expect it as the first item and as card id fresh - 1.
  due_review("review", "2025-03-17T10:00:00Z");
  const std::int64_t fresh = due_new("fresh");
  const std::vector<std::int64_t> items = open_session();
  ASSERT_EQ(items.size(), 2u);
  // From 50, two rewards of 10 hunger give the 70 expected below, and two of 6 xp give 12.
  exec(*connection_, "UPDATE pet_state SET hunger_level = 50.0");

  const Result<SubmitFeedingReviewResponse> first = submit(items[0], 3, 1234);
  ASSERT_TRUE(first) << first.error().message();
  EXPECT_FALSE(first->completed);
  EXPECT_FALSE(first->duplicate);

  // A New card at the first learning step rated Good waits four hours at the second step.
  clock_.advance(seconds(5));
  const Result<SubmitFeedingReviewResponse> last = submit(items[1], 3);
  ASSERT_TRUE(last) << last.error().message();
  Json reply = *last;
  reply["session_id"] = "<id>";
  EXPECT_EQ(reply.dump(),
            R"({"session_id":"<id>","session_type":"due_review","duplicate":false,)"
            R"("reward_hunger":10.0,"reward_xp":6,"reward_applied":true,"reward_capped":false,)"
            R"("pet_state":{"hunger_level":70.0,"exp":12,"level":1,"position_x":100,)"
            R"("position_y":100,"is_paused":false,"no_card_reason":null},"completed":true,)"
            R"("next_due":"2025-03-17T16:00:05Z","scheduled_days":0})");
  EXPECT_EQ(rows("SELECT state || ' ' || learning_step || ' ' || due_date FROM srs_state WHERE "
                 "card_id = " +
                 std::to_string(fresh)),
            std::vector<std::string>{"0 1 2025-03-17T16:00:05Z"});
  EXPECT_EQ(rows("SELECT IFNULL(completed_at, '-') || ' ' || IFNULL(expired_at, '-') FROM "
                 "feeding_sessions"),
            std::vector<std::string>{"2025-03-17T12:00:05Z -"});
  // The session join has no condition because one session exists, while the outbox row is found
  // through the card's uid, "uid-" plus the word. The two comparisons print 1 when the log row
  // carries that session's id and that event's id.
  EXPECT_EQ(rows("SELECT r.card_id || ' ' || r.rating || ' ' || IFNULL(r.elapsed_ms, 'NULL') || "
                 "' ' || r.source || ' ' || (r.session_id = s.id) || ' ' || r.reward_hunger || "
                 "' ' || r.reward_xp || ' ' || (r.sync_event_id = o.event_id) FROM review_log r "
                 "JOIN feeding_sessions s JOIN sync_outbox o ON o.card_uid = 'uid-' || "
                 "(SELECT word FROM vocab_cards WHERE id = r.card_id) ORDER BY r.id"),
            (std::vector<std::string>{std::to_string(fresh - 1) + " 3 1234 due 1 10.0 6 1",
                                      std::to_string(fresh) + " 3 NULL due 1 10.0 6 1"}));
  // Joining on the card works because each card has one log row here; the 1 after the rating then
  // says that the item points at that row. The last 0 is reward_capped.
  EXPECT_EQ(rows("SELECT i.submitted_at || ' ' || i.rating || ' ' || (i.review_log_id = r.id) || "
                 "' ' || i.reward_hunger || ' ' || i.reward_xp || ' ' || i.next_due || ' ' || "
                 "i.scheduled_days || ' ' || i.reward_capped FROM feeding_session_items i JOIN "
                 "review_log r ON r.card_id = i.card_id WHERE i.id = " +
                 std::to_string(items[1])),
            std::vector<std::string>{"2025-03-17T12:00:05Z 3 1 10.0 6 2025-03-17T16:00:05Z 0 0"});
  EXPECT_EQ(rows("SELECT event_type || ' ' || rating || ' ' || reward_xp FROM sync_outbox"),
            (std::vector<std::string>{"review 3 6", "review 3 6"}));
}

TEST_F(FeedingReviewTest, PracticeItemFeedsFromThePracticeTableAndLeavesTheScheduleAlone) {
  // Due on 25 March with the clock pinned at 17 March, so no card is due and the session becomes a
  // practice one.
  card("later", {.due_date = std::string(kFuture), .state = 2, .reps = 4});
  const std::vector<std::int64_t> items = open_session();
  ASSERT_EQ(items.size(), 1u);
  exec(*connection_, "UPDATE pet_state SET hunger_level = 50.0");
  const std::vector<std::string> schedule_before = rows("SELECT due_date || reps FROM srs_state");

  const Result<SubmitFeedingReviewResponse> reply = submit(items[0], 3);
  ASSERT_TRUE(reply) << reply.error().message();
  EXPECT_EQ(reply->session_type, "practice");
  // Good pays 4 hunger and 2 xp in practice, against 10 and 6 for the same rating in a due review.
  EXPECT_EQ(reply->reward_hunger, 4.0);
  EXPECT_EQ(reply->reward_xp, 2);
  EXPECT_EQ(reply->next_due, std::nullopt);
  EXPECT_EQ(reply->scheduled_days, std::nullopt);
  EXPECT_EQ(rows("SELECT due_date || reps FROM srs_state"), schedule_before);
  EXPECT_EQ(rows("SELECT source || ' ' || IFNULL(sync_event_id, 'NULL') FROM review_log"),
            std::vector<std::string>{"early_practice NULL"});
  EXPECT_EQ(rows("SELECT COUNT(*) FROM sync_outbox"), std::vector<std::string>{"0"});
}

TEST_F(FeedingReviewTest, CardWithoutUidIsLoggedWithoutAnEventId) {
  const testing::LogCapture warnings("talmo_lib::commands::feeding");
  // Built with add_card directly, as the fixture's own builders give each card a uid.
  const std::int64_t id = testing::add_card(*connection_, {.word = "bare"});
  testing::set_schedule(
      *connection_, id,
      {.due_date = std::string(kPast), .state = 2, .stability = 5.0, .difficulty = 5.0});
  const std::vector<std::int64_t> items = open_session();
  // A card without a uid is still graded; what falls away is the outbox event, so the log row
  // keeps a NULL event id.
  ASSERT_TRUE(submit(items.at(0), 4));
  EXPECT_EQ(rows("SELECT IFNULL(sync_event_id, 'NULL') FROM review_log"),
            std::vector<std::string>{"NULL"});
  EXPECT_EQ(rows("SELECT COUNT(*) FROM sync_outbox"), std::vector<std::string>{"0"});
  EXPECT_EQ(warnings.lines(),
            "warning talmo_lib::commands::feeding: sync: feeding review of card " +
                std::to_string(id) + " skipped \u2014 no uid\n");
}

TEST_F(FeedingReviewTest, RepeatedSubmissionGetsTheFirstAnswerWhateverHappenedSince) {
  due_review("a");
  // A second open item keeps the session from completing, which is why the repeated answer reports
  // completed as false.
  due_review("b", "2025-03-17T11:30:00Z");
  const std::vector<std::int64_t> items = open_session();
  const Result<SubmitFeedingReviewResponse> first = submit(items[0], 4);
  ASSERT_TRUE(first);
  clock_.advance(minutes(45));  // the session has expired meanwhile
  // Rating 9 is out of range and the session is 45 minutes old, yet neither error comes back: a
  // stored answer is looked up before the expiry and rating checks.
  const Result<SubmitFeedingReviewResponse> again = submit(items[0], 9, 50);
  ASSERT_TRUE(again) << again.error().message();
  EXPECT_TRUE(again->duplicate);
  EXPECT_EQ(again->reward_hunger, first->reward_hunger);
  EXPECT_EQ(again->reward_xp, first->reward_xp);
  EXPECT_EQ(again->reward_applied, first->reward_applied);
  EXPECT_EQ(again->reward_capped, first->reward_capped);
  EXPECT_EQ(again->next_due, first->next_due);
  EXPECT_EQ(again->scheduled_days, first->scheduled_days);
  EXPECT_FALSE(again->completed);
  EXPECT_EQ(rows("SELECT COUNT(*) FROM review_log"), std::vector<std::string>{"1"});
}

TEST_F(FeedingReviewTest, TwoSubmissionsOfOneItemAtOnceGradeItOnce) {
  due_review("a");
  const std::vector<std::int64_t> items = open_session();
  // Both start as errors, so the success checks after the joins can pass only if each thread
  // stored a reply.
  Result<SubmitFeedingReviewResponse> left = AppError::session_expired();
  Result<SubmitFeedingReviewResponse> right = AppError::session_expired();
  std::thread one([&] { left = submit(items.at(0), 3); });
  std::thread two([&] { right = submit(items.at(0), 3); });
  one.join();
  two.join();
  ASSERT_TRUE(left) << left.error().message();
  ASSERT_TRUE(right) << right.error().message();
  EXPECT_NE(left->duplicate, right->duplicate);
  EXPECT_EQ(rows("SELECT COUNT(*) FROM review_log"), std::vector<std::string>{"1"});
  EXPECT_EQ(rows("SELECT COUNT(*) FROM sync_outbox"), std::vector<std::string>{"1"});
  // due_review starts the card at 3 reps, so one grading gives 4 and a second would raise it
  // further.
  EXPECT_EQ(rows("SELECT reps FROM srs_state"), std::vector<std::string>{"4"});
}

TEST_F(FeedingReviewTest, LateSubmissionExpiresTheSessionOnce) {
  due_review("a");
  due_review("b", "2025-03-17T11:30:00Z");
  const std::vector<std::int64_t> items = open_session();
  const std::vector<std::string> before = written_state();
  clock_.advance(minutes(30) + seconds(1));
  const Result<SubmitFeedingReviewResponse> late = submit(items[0], 3);
  ASSERT_FALSE(late);
  EXPECT_EQ(late.error(), AppError::session_expired());
  clock_.advance(minutes(5));
  // The other item is refused at 12:35:01 too, and the mark must still show the first refusal's
  // time.
  ASSERT_FALSE(submit(items[1], 3));
  EXPECT_EQ(rows("SELECT expired_at FROM feeding_sessions"),
            std::vector<std::string>{"2025-03-17T12:30:01Z"});
  EXPECT_EQ(rows("SELECT COUNT(*) FROM review_log"), std::vector<std::string>{"0"});
  EXPECT_NE(written_state(), before);  // only the expiry mark
}

TEST_F(FeedingReviewTest, RefusalsWriteNothing) {
  // Due times rise by a minute so that the items come out in this order, which the table below
  // relies on by index.
  const std::int64_t gone_card = due_review("gone");
  const std::int64_t unscheduled = due_review("unscheduled", "2025-03-17T11:01:00Z");
  due_review("kept", "2025-03-17T11:02:00Z");
  const std::vector<std::int64_t> items = open_session();
  ASSERT_EQ(items.size(), 3u);
  exec(*connection_, "DELETE FROM vocab_cards WHERE id = ?1", gone_card);
  exec(*connection_, "DELETE FROM srs_state WHERE card_id = ?1", unscheduled);
  struct Row {
    std::string name;
    std::int64_t item;
    std::uint8_t rating;
    std::string arrange;
    AppError error;
  };
  // Order matters: arrange statements are not undone between cases. With the pet row already
  // deleted, the last case still reports the completed session, so that state is checked before
  // the missing pet is reported; swapped, the completed session would hide the missing pet row.
  const std::vector<Row> cases = {
      {"unknown item", 999, 3, "", AppError::session_item_not_found(999)},
      {"rating 0", items[2], 0, "", AppError::invalid_rating(0)},
      {"rating 5", items[2], 5, "", AppError::invalid_rating(5)},
      {"card row gone", items[0], 3, "", AppError::session_item_unavailable()},
      {"scheduling row gone", items[1], 3, "", AppError::session_item_unavailable()},
      {"no pet row", items[2], 3, "DELETE FROM pet_state",
       AppError::database(std::string(db::kNoRowsText))},
      {"session completed", items[2], 3, "UPDATE feeding_sessions SET completed_at = 'x'",
       AppError::invalid_session_state("session is already completed")},
  };
  for (const Row& row : cases) {
    SCOPED_TRACE(row.name);
    if (!row.arrange.empty()) exec(*connection_, row.arrange);
    // Taken after arrange, so that its own change is not counted as a write by the refused
    // submission.
    const std::vector<std::string> before = written_state();
    const Result<SubmitFeedingReviewResponse> reply = submit(row.item, row.rating);
    ASSERT_FALSE(reply);
    EXPECT_EQ(reply.error(), row.error);
    EXPECT_EQ(written_state(), before);
  }
}

TEST_F(FeedingReviewTest, AnswerAboutAWordEditedOrDeletedSinceIsRefusedAndWritesNothing) {
  const std::int64_t edited = due_review("edited");
  const std::int64_t deleted = due_review("deleted", "2025-03-17T11:01:00Z");
  const std::int64_t recased = due_review("recased", "2025-03-17T11:02:00Z");
  const std::vector<std::int64_t> items = open_session();
  ASSERT_EQ(items.size(), 3u);
  // The edits come after the session has stored its snapshots of the texts, which is what the card
  // is checked against.
  exec(*connection_, "UPDATE vocab_cards SET meaning = 'new meaning' WHERE id = ?1", edited);
  exec(*connection_, "UPDATE vocab_cards SET deleted_at = 'x' WHERE id = ?1", deleted);
  // Only the first letter's case changes, and that already counts as another word.
  exec(*connection_, "UPDATE vocab_cards SET word = 'Recased' WHERE id = ?1", recased);
  const struct {
    std::string name;
    std::int64_t item;
    AppError error;
  } cases[] = {
      {"meaning edited", items[0], AppError::session_item_stale(items[0])},
      {"card marked deleted", items[1], AppError::session_item_unavailable()},
      {"word edited in case only", items[2], AppError::session_item_stale(items[2])},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const std::vector<std::string> before = written_state();
    const Result<SubmitFeedingReviewResponse> reply = submit(row.item, 3);
    ASSERT_FALSE(reply);
    EXPECT_EQ(reply.error(), row.error);
    EXPECT_EQ(written_state(), before);
  }

  // Edited back to the texts asked about: the question holds again.
  exec(*connection_, "UPDATE vocab_cards SET meaning = 'meaning of edited' WHERE id = ?1", edited);
  // Guards the arrangement: if the restored text did not equal the stored snapshot, the submission
  // below would fail for a reason unrelated to the rule being tested.
  ASSERT_EQ(rows("SELECT back_snapshot FROM feeding_session_items WHERE id = " +
                 std::to_string(items[0])),
            std::vector<std::string>{"meaning of edited"});
  const Result<SubmitFeedingReviewResponse> reply = submit(items[0], 3);
  ASSERT_TRUE(reply) << reply.error().message();
  // A single row, for this card, shows that the refused attempt left the item open and that the
  // three refusals logged nothing.
  EXPECT_EQ(rows("SELECT card_id FROM review_log"),
            std::vector<std::string>{std::to_string(edited)});
}

}  // namespace
}  // namespace talmo::feeding
