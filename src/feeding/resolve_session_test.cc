/*
 * Drives resolve_feeding_session and get_next_due_time against a test database and a clock the
 * tests move by hand, starting at 2025-03-17T12:00:00Z. A test arranges cards, quota and sessions
 * through the fixture or raw SQL, resolves one or more times, then compares the reply's shape and
 * the rows left behind. State carries over between calls within one test: an open session changes
 * what the next call returns, so the order of resolving, answering items and advancing the clock
 * is part of each scenario.
 */
#include "feeding/resolve_session.h"

#include <gtest/gtest.h>

#include <functional>

#include "feeding/feeding_test_support.h"

namespace talmo::feeding {
namespace {

using testing::exec;

// Kept apart from the gtest fixture so that a table-driven test can construct a fresh database for
// each row; ResolveSessionTest mixes the same helpers into TEST_F cases.
struct ResolveDb : FeedingDb {
  Result<FeedingSessionResponse> resolve(std::string_view trigger = "hungry_pet") {
    return resolve_feeding_session(db_.pool(), clock_, trigger);
  }
  // Uses EXPECT, since ASSERT cannot be used in a function that returns a value. A failed call
  // yields "", which matches none of the expected shapes, so the comparison in the caller fails as
  // well.
  std::string resolved_shape(std::string_view trigger = "hungry_pet") {
    const Result<FeedingSessionResponse> reply = resolve(trigger);
    EXPECT_TRUE(reply) << reply.error().message();
    return reply ? shape(*reply) : "";
  }
  // Joins the count of new cards and the day it belongs to. Without a set_quota call or a taken
  // new card this reads "0 1970-01-01", so that text in an expectation means the quota was not
  // written.
  std::vector<std::string> quota() {
    return rows("SELECT new_cards_today || ' ' || new_cards_date FROM pet_state");
  }
};

class ResolveSessionTest : public ::testing::Test, public ResolveDb {};

TEST(ResolveSession, RepliesByWhatTheDecksHold) {
  // One scenario: arrange fills a fresh database, reply is the expected shape of the answer, and
  // quota_after is what quota() must read once the call has returned.
  struct Row {
    std::string name;
    std::function<void(ResolveDb&)> arrange;
    std::string reply;
    std::string quota_after;
  };
  const std::vector<Row> cases = {
      {"due reviews first, then new cards under the cap",
       [](ResolveDb& t) {
         // Cap 5 with 3 used today leaves 2 new cards. The four reviews take 4 of the 10 places,
         // so 6 are free, but the quota admits only n0 and n1; the count then reads 3 + 2 = 5. The
         // new cards fall due an hour before the reviews, which shows that the kind of card
         // outranks the due date.
         t.set_quota(5, 3, kToday);
         for (int i = 0; i < 6; ++i)
           t.due_new("n" + std::to_string(i), "2025-03-17T10:0" + std::to_string(i) + ":00Z");
         for (int i = 0; i < 4; ++i)
           t.due_review("r" + std::to_string(i), "2025-03-17T11:0" + std::to_string(i) + ":00Z");
       },
       R"({"type":"due_review","session_id":"<id>","cards":["r0","r1","r2","r3","n0","n1"]})",
       "5 2025-03-17"},
      {"yesterday's count leaves today's quota free",
       [](ResolveDb& t) {
         // The count of 5 belongs to the day before, so it weighs as 0 today. Taking one card
         // stores 1 under the new date rather than 6.
         t.set_quota(5, 5, "2025-03-16");
         t.due_new("fresh");
       },
       R"({"type":"due_review","session_id":"<id>","cards":["fresh"]})", "1 2025-03-17"},
      {"a stored cap of 0 lets one new card in",
       [](ResolveDb& t) {
         // The cap is clamped to 1..30, so a stored 0 acts as 1: "a", the earlier of the two, gets
         // in and "b" waits.
         t.set_quota(0, 0, kToday);
         t.due_new("a", "2025-03-17T10:00:00Z");
         t.due_new("b", "2025-03-17T10:01:00Z");
       },
       R"({"type":"due_review","session_id":"<id>","cards":["a"]})", "1 2025-03-17"},
      {"cap exhausted with only new cards due",
       [](ResolveDb& t) {
         // All 5 are used, so the new card cannot be served and the count stays at 5. next_due_at
         // is null because new cards are left out of the next due date.
         t.set_quota(5, 5, kToday);
         t.due_new("waiting");
       },
       R"({"type":"no_cards_due","next_due_at":null,"cap_exhausted":true})", "5 2025-03-17"},
      {"nothing due: practice",
       [](ResolveDb& t) { t.card("later", {.due_date = std::string(kFuture), .state = 2}); },
       R"({"type":"practice","session_id":"<id>","cards":["later"],"reason":"no_due_cards"})",
       "0 1970-01-01"},
      {"no enrolled card in an active deck",
       [](ResolveDb& t) {
         // Each card is overdue and would be served if its deck counted. One deck is inactive and
         // the other archived, so each condition is tested on its own.
         exec(*t.connection_, "UPDATE decks SET is_active = 0 WHERE id = 1");
         exec(*t.connection_, "UPDATE decks SET is_archived = 1 WHERE id = 2");
         t.card("inactive", {.due_date = std::string(kPast), .state = 2}, 1);
         t.card("archived", {.due_date = std::string(kPast), .state = 2}, 2);
       },
       "{\"type\":\"empty_vocab\",\"message\":\"I don't have any words to eat yet "
       "\U0001F63F Add some vocabulary to feed me.\"}",
       "0 1970-01-01"},
      {"every card mastered",
       [](ResolveDb& t) {
         // known1 is overdue and known2 is not due yet, but the mastered mark keeps both out of
         // due review and practice. They also give no next due date, hence the null.
         t.card("known1", {.due_date = std::string(kPast), .state = 2, .mastered_at = "x"});
         t.card("known2", {.due_date = std::string(kFuture), .mastered_at = "x"});
       },
       R"({"type":"all_mastered","total_mastered":2,"next_due_at":null})", "0 1970-01-01"},
  };
  for (const Row& row : cases) {
    SCOPED_TRACE(row.name);
    ResolveDb test;
    row.arrange(test);
    // Must run before the quota is read, since this call is what consumes it.
    EXPECT_EQ(test.resolved_shape(), row.reply);
    EXPECT_EQ(test.quota(), std::vector<std::string>{row.quota_after});
  }
}

TEST_F(ResolveSessionTest, TenDueReviewsFillTheSessionWithoutTouchingTheQuota) {
  // Starting at 10 keeps names and minutes at two digits, so text order equals time order. Twelve
  // cards run from r10 to r21; the session holds 10, so r20 and r21 wait and no place is left for
  // the new card.
  for (int i = 0; i < 12; ++i)
    due_review("r" + std::to_string(10 + i), "2025-03-17T10:" + std::to_string(10 + i) + ":00Z");
  due_new("new");
  EXPECT_EQ(resolved_shape(),
            R"({"type":"due_review","session_id":"<id>","cards":["r10","r11","r12","r13","r14",)"
            R"("r15","r16","r17","r18","r19"]})");
  EXPECT_EQ(quota(), std::vector<std::string>{"0 1970-01-01"});
  // The expiry lies 30 minutes after creation; the tests that advance the clock by 29 and 30
  // minutes rest on this.
  EXPECT_EQ(rows("SELECT source || ' ' || session_type || ' ' || created_at || ' ' || expires_at "
                 "FROM feeding_sessions"),
            std::vector<std::string>{"due due_review 2025-03-17T12:00:00Z 2025-03-17T12:30:00Z"});
}

TEST_F(ResolveSessionTest, OpenSessionIsResumedWithItsUnansweredItems) {
  due_review("a", "2025-03-17T10:00:00Z");
  due_review("b", "2025-03-17T10:01:00Z");
  due_new("c");
  const Result<FeedingSessionResponse> first = resolve();
  ASSERT_TRUE(first);
  const std::string id = std::get<DueReviewSession>(*first).session_id;
  // Position 0 is "a", the earliest due review. Any non-null submitted_at counts as answered, so
  // 'x' will do.
  exec(*connection_,
       "UPDATE feeding_session_items SET submitted_at = 'x' WHERE session_id = ?1 AND position = 0",
       id);
  // Cards that fall due later wait until the session is over.
  due_review("d");
  // One minute short of the expiry at 12:30, so the sweep leaves the session open.
  clock_.advance(std::chrono::minutes(29));
  // The trigger matters only when a practice session is built; here it must not disturb the open
  // due-review session.
  const Result<FeedingSessionResponse> again = resolve("manual");
  ASSERT_TRUE(again);
  EXPECT_EQ(std::get<DueReviewSession>(*again).session_id, id);
  EXPECT_EQ(shape(*again), R"({"type":"due_review","session_id":"<id>","cards":["b","c"]})");
  // Still 1, charged for "c" when the session was built; resuming charges nothing.
  EXPECT_EQ(quota(), std::vector<std::string>{"1 2025-03-17"});
  EXPECT_EQ(rows("SELECT COUNT(*) FROM feeding_sessions"), std::vector<std::string>{"1"});
}

// The replacement asks the same open words as they are now: a card that fell due meanwhile waits,
// and a new card already taken is neither charged again nor held back by the spent quota.
TEST(ResolveSession,
     OpenSessionAskingAboutAWordEditedOrDeletedSinceIsReplacedByItsOpenWordsAsTheyAreNow) {
  // Each row applies its changes to an open session asking a, b and c, then gives the cards the
  // replacement must ask and the meaning its first card must carry.
  const struct {
    std::string name;
    std::vector<std::string> change;
    std::string asked;
    std::string first_meaning;
  } cases[] = {
      {"meaning edited",
       {"UPDATE vocab_cards SET meaning = 'fresh' WHERE word = 'a'"},
       R"({"type":"due_review","session_id":"<id>","cards":["a","b","c"]})",
       "fresh"},
      {"new card's meaning edited",
       {"UPDATE vocab_cards SET meaning = 'fresh' WHERE word = 'c'"},
       R"({"type":"due_review","session_id":"<id>","cards":["a","b","c"]})",
       "meaning of a"},
      {"card deleted",
       {"UPDATE vocab_cards SET deleted_at = 'x' WHERE word = 'a'",
        "DELETE FROM srs_state WHERE card_id = (SELECT id FROM vocab_cards WHERE word = 'a')"},
       R"({"type":"due_review","session_id":"<id>","cards":["b","c"]})",
       "meaning of b"},
      {"one word answered, another edited",
       {"UPDATE feeding_session_items SET submitted_at = 'x' WHERE front_snapshot = 'a'",
        "UPDATE vocab_cards SET meaning = 'fresh' WHERE word = 'b'"},
       R"({"type":"due_review","session_id":"<id>","cards":["b","c"]})",
       "fresh"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    ResolveDb test;
    // The single new-card place goes to "c" in the first session. A replacement built by the
    // ordinary choice would find the quota spent and drop "c".
    test.set_quota(1, 0, kToday);
    test.due_review("a", "2025-03-17T10:00:00Z");
    test.due_review("b", "2025-03-17T10:01:00Z");
    test.due_new("c");
    const Result<FeedingSessionResponse> first = test.resolve();
    ASSERT_TRUE(first);
    const std::string id = std::get<DueReviewSession>(*first).session_id;
    // Sets a source that this call would not pick by itself, so that finding it on the replacement
    // proves it was carried over from the old session.
    exec(*test.connection_, "UPDATE feeding_sessions SET source = 'new_word'");
    for (const std::string& sql : row.change) exec(*test.connection_, sql);
    test.due_review("fell due meanwhile");
    // Gives the two sessions different creation times, and the old one an expired_at of 12:01 that
    // can be told from its creation at 12:00.
    test.clock_.advance(std::chrono::minutes(1));

    const Result<FeedingSessionResponse> again = test.resolve();
    ASSERT_TRUE(again) << again.error().message();
    EXPECT_NE(std::get<DueReviewSession>(*again).session_id, id);
    EXPECT_EQ(shape(*again), row.asked);
    // Shows that the replacement froze the texts anew instead of copying the old snapshots.
    EXPECT_EQ(std::get<DueReviewSession>(*again).cards.at(0).meaning, row.first_meaning);
    EXPECT_EQ(test.quota(), std::vector<std::string>{"1 2025-03-17"});
    // Sorts the replaced session first; the id term would decide if both had the same creation
    // time.
    EXPECT_EQ(test.rows("SELECT IFNULL(expired_at, '-') || ' ' || source FROM feeding_sessions "
                        "ORDER BY created_at, id = '" +
                        id + "' DESC"),
              (std::vector<std::string>{"2025-03-17T12:01:00Z new_word", "- new_word"}));
    // Asked again, the replacement is resumed as it stands.
    const Result<FeedingSessionResponse> resumed = test.resolve();
    ASSERT_TRUE(resumed);
    EXPECT_EQ(std::get<DueReviewSession>(*resumed).session_id,
              std::get<DueReviewSession>(*again).session_id);
  }
}

TEST_F(ResolveSessionTest, PracticeSessionWithAnEditedWordIsReplacedByAPracticeSession) {
  due_review("a", "2025-03-24T00:00:00Z");
  due_review("b", std::string(kFuture));
  ASSERT_EQ(resolved_shape("manual"),
            R"({"type":"practice","session_id":"<id>","cards":["a","b"],"reason":"no_due_cards"})");
  // Changes nothing but the letter case, which the word column ignores when comparing, and must
  // still count as an edit.
  exec(*connection_, "UPDATE vocab_cards SET word = 'A' WHERE word = 'a'");
  EXPECT_EQ(resolved_shape(),
            R"({"type":"practice","session_id":"<id>","cards":["A","b"],"reason":"no_due_cards"})");
  // The second call came with the trigger "hungry_pet", which would give early_practice for a
  // fresh session. The source of the replaced session is kept instead.
  EXPECT_EQ(rows("SELECT source FROM feeding_sessions WHERE expired_at IS NULL"),
            std::vector<std::string>{"manual_practice"});
}

TEST_F(ResolveSessionTest, SessionWhoseEveryOpenWordWasDeletedMakesWayForANewOne) {
  due_review("a", "2025-03-17T10:00:00Z");
  ASSERT_TRUE(resolve());
  exec(*connection_, "UPDATE vocab_cards SET deleted_at = 'x' WHERE word = 'a'");
  exec(*connection_,
       "DELETE FROM srs_state WHERE card_id = (SELECT id FROM vocab_cards WHERE word = 'a')");
  // With no open word left there is nothing to carry into a replacement, so the ordinary choice
  // runs and serves this card.
  due_review("b");
  EXPECT_EQ(resolved_shape(), R"({"type":"due_review","session_id":"<id>","cards":["b"]})");
}

TEST_F(ResolveSessionTest, OpenPracticeSessionIsResumedEvenWhenCardsFallDue) {
  card("later", {.due_date = std::string(kFuture), .state = 2});
  const Result<FeedingSessionResponse> practice = resolve();
  ASSERT_TRUE(practice);
  // A fresh choice would prefer this due review to practice, but an open session with unanswered
  // items comes first.
  due_review("now_due");
  const Result<FeedingSessionResponse> again = resolve();
  ASSERT_TRUE(again);
  EXPECT_EQ(std::get<PracticeSession>(*again).session_id,
            std::get<PracticeSession>(*practice).session_id);
}

TEST_F(ResolveSessionTest, SpentAndStaleSessionsAreClosedBeforeANewOneIsBuilt) {
  due_review("a");
  const Result<FeedingSessionResponse> spent = resolve();
  ASSERT_TRUE(spent);
  const std::string spent_id = std::get<DueReviewSession>(*spent).session_id;
  // Answers the items without touching srs_state, so "a" is still due and can fill the next
  // session.
  exec(*connection_, "UPDATE feeding_session_items SET submitted_at = 'x'");
  const Result<FeedingSessionResponse> next = resolve();
  ASSERT_TRUE(next);
  const std::string next_id = std::get<DueReviewSession>(*next).session_id;
  EXPECT_NE(next_id, spent_id);
  EXPECT_EQ(
      rows("SELECT IFNULL(completed_at, '-') FROM feeding_sessions WHERE id = '" + spent_id + "'"),
      std::vector<std::string>{"2025-03-17T12:00:00Z"});

  // Lands exactly on the second session's expiry, 12:30. The sweep compares with <=, so the
  // session is already stale at that instant.
  clock_.advance(std::chrono::minutes(30));
  const Result<FeedingSessionResponse> after_expiry = resolve();
  ASSERT_TRUE(after_expiry);
  EXPECT_NE(std::get<DueReviewSession>(*after_expiry).session_id, next_id);
  EXPECT_EQ(
      rows("SELECT IFNULL(expired_at, '-') FROM feeding_sessions WHERE id = '" + next_id + "'"),
      std::vector<std::string>{"2025-03-17T12:30:00Z"});
}

TEST_F(ResolveSessionTest, PracticePutsWeakCardsFirstAndNamesTheTrigger) {
  // Not due yet; 2025-03-19T12:00:00Z is the edge of "soon".
  card("plain", {.due_date = "2025-03-18T00:00:00Z"});  // never reviewed, yet due soon
  card("reviewed", {.due_date = "2025-03-30T00:00:00Z",
                    .state = 2,
                    .reps = 2,
                    .last_review = "2025-03-10T00:00:00Z"});
  card("untouched", {.due_date = "2025-03-29T00:00:00Z"});
  card("lapsed", {.due_date = "2025-04-02T00:00:00Z", .state = 2, .reps = 5, .lapses = 1});
  card("hard", {.due_date = "2025-04-01T00:00:00Z", .state = 2, .reps = 5, .difficulty = 7.0});
  const std::int64_t low = card("low", {.due_date = "2025-04-03T00:00:00Z", .state = 2, .reps = 5});
  const std::int64_t old_low =
      card("old_low", {.due_date = "2025-04-04T00:00:00Z", .state = 2, .reps = 5});
  card("soon", {.due_date = "2025-03-19T12:00:00Z", .state = 2, .reps = 5});
  // The clock reads 2025-03-17T12:00:00Z, so the rating of 2 for "low" is exactly seven days old
  // and still counts as weak. The rating of 1 for "old_low" is one second older and no longer
  // counts, and its recent 4 is not a low rating.
  exec(*connection_,
       "INSERT INTO review_log (card_id, rating, reviewed_at) VALUES (?1, 2, "
       "'2025-03-10T12:00:00Z'), "
       "(?2, 1, '2025-03-10T11:59:59Z'), (?2, 4, '2025-03-16T00:00:00Z')",
       low, old_low);
  // The weak cards hard, lapsed and low lead despite their April dates; plain and soon follow as
  // due soon; then come reviewed and old_low. The never reviewed "untouched" is last, although its
  // date is a day before that of "reviewed".
  EXPECT_EQ(resolved_shape("manual"),
            R"({"type":"practice","session_id":"<id>","cards":["hard","lapsed","low","plain",)"
            R"("soon","reviewed","old_low","untouched"],"reason":"no_due_cards"})");
  EXPECT_EQ(rows("SELECT source FROM feeding_sessions"),
            std::vector<std::string>{"manual_practice"});

  // Spends the open session; otherwise the next call would resume it and no second source would be
  // stored.
  exec(*connection_, "UPDATE feeding_session_items SET submitted_at = 'x'");
  // The trigger is matched exactly, so the capital letter makes this an early_practice session.
  ASSERT_TRUE(resolve("Manual"));
  EXPECT_EQ(rows("SELECT source FROM feeding_sessions ORDER BY rowid"),
            (std::vector<std::string>{"manual_practice", "early_practice"}));
}

TEST_F(ResolveSessionTest, FailureLeavesEverySweepAndQuotaUndone) {
  due_new("n");
  // Expired at 10:30, so the sweep would stamp it at 12:00. Finding it still open afterwards shows
  // that the failure rolled the sweep back.
  exec(*connection_,
       "INSERT INTO feeding_sessions (id, session_type, created_at, expires_at, source) "
       "VALUES ('stale', 'due_review', '2025-03-17T10:00:00Z', '2025-03-17T10:30:00Z', 'due')");
  // Without the pet row the new-card cap cannot be read, which makes the call fail with a database
  // error.
  exec(*connection_, "DELETE FROM pet_state");
  const Result<FeedingSessionResponse> reply = resolve();
  ASSERT_FALSE(reply);
  EXPECT_EQ(reply.error(), AppError::database(std::string(db::kNoRowsText)));
  EXPECT_EQ(rows("SELECT IFNULL(expired_at, 'open') FROM feeding_sessions"),
            std::vector<std::string>{"open"});
}

TEST_F(ResolveSessionTest, NextDueTimeCountsOnlyLearningAndReviewCards) {
  due_new("new_only");
  Result<std::optional<std::string>> next = get_next_due_time(db_.pool());
  ASSERT_TRUE(next);
  EXPECT_EQ(*next, std::nullopt);
  due_review("later", "2025-03-20T00:00:00Z");
  // Due two days before "later", so it would win if the mastered mark set below did not exclude
  // it.
  due_review("known", "2025-03-18T00:00:00Z");
  exec(*connection_,
       "UPDATE srs_state SET mastered_at = 'x' WHERE card_id = (SELECT id FROM "
       "vocab_cards WHERE word = 'known')");
  next = get_next_due_time(db_.pool());
  ASSERT_TRUE(next);
  EXPECT_EQ(*next, "2025-03-20T00:00:00Z");
}

}  // namespace
}  // namespace talmo::feeding
