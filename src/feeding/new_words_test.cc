/*
 * Checks the path of a new word from offer to enrolment to session, and the quota figures shown
 * beside it. The fixture adds cards without a scheduling row; the tests then call the commands
 * through the pool and inspect srs_state, pet_state, sync_outbox and feeding_sessions directly.
 * Offers come in random order, so they are compared as sets or by size.
 */
#include "feeding/new_words.h"

#include <gtest/gtest.h>

#include <set>

#include "feeding/feeding_test_support.h"
#include "feeding/mastery.h"
#include "feeding/resolve_session.h"

namespace talmo::feeding {
namespace {

using testing::exec;

class NewWordsTest : public FeedingDbTest {
 protected:
  // Adds a card with no srs_state row. The uid is derived from the word, and the default deck is
  // one that the tests leave active and unarchived.
  std::int64_t unenrolled(const std::string& word, std::int64_t deck_id = 6) {
    return testing::add_card(
        *connection_, {.word = word, .deck_id = deck_id, .uid = "uid-" + word, .enrolled = false});
  }
  // Returns a set because the query shuffles its rows.
  std::set<std::int64_t> offered(std::int64_t count, const std::vector<std::int64_t>& exclude) {
    const Result<std::vector<UnlearnedCardPreview>> cards =
        get_unlearned_words(db_.pool(), count, exclude);
    EXPECT_TRUE(cards) << cards.error().message();
    std::set<std::int64_t> ids;
    // EXPECT_TRUE does not stop the test, so a failed result is replaced by an empty list and
    // never dereferenced.
    for (const UnlearnedCardPreview& card : cards ? *cards : std::vector<UnlearnedCardPreview>{}) {
      ids.insert(card.card_id);
    }
    return ids;
  }
};

TEST_F(NewWordsTest, OffersOnlyUnenrolledLiveCardsOfStudiedDecks) {
  exec(*connection_, "UPDATE decks SET is_active = 0 WHERE id = 1");
  exec(*connection_, "UPDATE decks SET is_archived = 1 WHERE id = 2");
  const std::int64_t a = unenrolled("a");
  const std::int64_t b = unenrolled("b");
  const std::int64_t c = unenrolled("c");
  // Live, unenrolled cards whose deck alone disqualifies them.
  unenrolled("inactive", 1);
  unenrolled("archived", 2);
  exec(*connection_, "UPDATE vocab_cards SET deleted_at = 'x' WHERE id = ?1",
       unenrolled("deleted"));
  due_review("enrolled");
  // A mastered card still has a scheduling row, so it counts as enrolled and is not offered.
  card("known", {.due_date = std::string(kPast), .mastered_at = "x"});

  EXPECT_EQ(offered(10, {}), (std::set<std::int64_t>{a, b, c}));
  EXPECT_EQ(offered(10, {a, b}), (std::set<std::int64_t>{c}));
  // Which two of the three cards come back is random, so only the size can be checked.
  EXPECT_EQ(offered(2, {}).size(), 2u);
  // Excluding one id raises the SQL limit to 1 even for these counts, so a candidate can be
  // fetched; the loop must still offer none. INT64_MIN also checks that a negative count is raised
  // to 0 before the limit is computed.
  for (const std::int64_t count : {std::int64_t{0}, std::int64_t{-1}, INT64_MIN}) {
    SCOPED_TRACE(count);
    EXPECT_TRUE(offered(count, {a}).empty());
  }
  // Adding the one excluded id to INT64_MAX would overflow, so this exercises the capped limit.
  EXPECT_EQ(offered(INT64_MAX, {a}), (std::set<std::int64_t>{b, c}));

  // Excluding a and b leaves c as the sole candidate, which makes the JSON text predictable
  // despite the random order.
  const Result<std::vector<UnlearnedCardPreview>> one = get_unlearned_words(db_.pool(), 1, {a, b});
  ASSERT_TRUE(one);
  EXPECT_EQ(Json(*one).dump(), R"([{"card_id":)" + std::to_string(c) +
                                   R"(,"word":"c","meaning":"meaning of c","example":null,)"
                                   R"("deck_id":6,"pinyin":null}])");
}

TEST_F(NewWordsTest, EnrolmentMakesCardsNewAndDueNowWithoutTouchingTheQuota) {
  const std::int64_t fresh = unenrolled("fresh");
  // Every field starts away from its New value, so the check below shows which are reset (state,
  // step, due date, mastery) and which are kept (reps 7, lapses 2).
  const std::int64_t known = card("known", {.due_date = std::string(kFuture),
                                            .state = 2,
                                            .learning_step = 2,
                                            .mastered_at = "x",
                                            .reps = 7,
                                            .lapses = 2});
  // Cap 5 with 3 taken today; enrolling two cards must leave the 3 as it is.
  set_quota(5, 3, kToday);
  ASSERT_TRUE(enroll_words_for_learning(db_.pool(), clock_, {fresh, known}));
  EXPECT_EQ(rows("SELECT card_id || ' ' || state || ' ' || learning_step || ' ' || due_date || ' ' "
                 "|| IFNULL(mastered_at, '-') || ' ' || reps || ' ' || lapses FROM srs_state "
                 "ORDER BY card_id"),
            (std::vector<std::string>{std::to_string(fresh) + " 0 0 2025-03-17T12:00:00Z - 0 0",
                                      std::to_string(known) + " 0 0 2025-03-17T12:00:00Z - 7 2"}));
  EXPECT_EQ(rows("SELECT new_cards_today FROM pet_state"), std::vector<std::string>{"3"});
  // The reset of a mastered card reaches other devices as the undoing of its mastery.
  EXPECT_EQ(rows("SELECT event_type || ' ' || card_uid FROM sync_outbox"),
            std::vector<std::string>{"unmaster uid-known"});
}

TEST_F(NewWordsTest, EnrolmentRefusesUnknownAndDeletedCards) {
  const std::int64_t first = unenrolled("first");
  const std::int64_t deleted = unenrolled("deleted");
  const std::int64_t last = unenrolled("last");
  exec(*connection_, "UPDATE vocab_cards SET deleted_at = 'x' WHERE id = ?1", deleted);
  struct Row {
    std::string name;
    std::int64_t refused;
  };
  // On the second pass the first card is already enrolled, so the pass also covers enrolling a
  // card again: its row is updated and the table still holds one row. The last card is never
  // reached in either pass.
  for (const Row& row : {Row{"deleted card", deleted}, Row{"unknown card", 4242}}) {
    SCOPED_TRACE(row.name);
    const Status enrolled =
        enroll_words_for_learning(db_.pool(), clock_, {first, row.refused, last});
    ASSERT_FALSE(enrolled);
    EXPECT_EQ(enrolled.error(), AppError::card_not_found(row.refused));
    // The cards before the refused one stay enrolled.
    EXPECT_EQ(rows("SELECT card_id FROM srs_state"),
              std::vector<std::string>{std::to_string(first)});
  }
}

TEST_F(NewWordsTest, NewWordSessionHoldsTheEnrolledCardsInOrder) {
  const std::int64_t x = unenrolled("x");
  const std::int64_t y = unenrolled("y");
  const std::int64_t z = unenrolled("z");
  ASSERT_TRUE(enroll_words_for_learning(db_.pool(), clock_, {x, z}));
  // The quota is used up, yet the session must still be built and the count must stay at 1.
  set_quota(1, 1, kToday);
  // y exists but is not enrolled and 999 is unknown, so both are skipped; z comes before x as
  // listed, not by id.
  Result<FeedingSessionResponse> reply = build_new_word_session(db_.pool(), clock_, {z, y, x, 999});
  ASSERT_TRUE(reply) << reply.error().message();
  EXPECT_EQ(shape(*reply), R"({"type":"due_review","session_id":"<id>","cards":["z","x"]})");
  EXPECT_EQ(rows("SELECT session_type || ' ' || source FROM feeding_sessions"),
            std::vector<std::string>{"due_review new_word"});
  EXPECT_EQ(rows("SELECT new_cards_today FROM pet_state"), std::vector<std::string>{"1"});

  // The newest open session is the one resumed next.
  const Result<FeedingSessionResponse> resumed = resolve_feeding_session(db_.pool(), clock_, "x");
  ASSERT_TRUE(resumed);
  EXPECT_EQ(std::get<DueReviewSession>(*resumed).session_id,
            std::get<DueReviewSession>(*reply).session_id);

  // With no enrolled card in the list the call still succeeds and stores a session without items,
  // the second one counted at the end of the test.
  reply = build_new_word_session(db_.pool(), clock_, {y});
  ASSERT_TRUE(reply);
  EXPECT_EQ(shape(*reply), R"({"type":"due_review","session_id":"<id>","cards":[]})");

  // A repeated card makes the call fail, and the count of 2 below shows that the session begun for
  // it was rolled back.
  const Result<FeedingSessionResponse> twice = build_new_word_session(db_.pool(), clock_, {x, x});
  ASSERT_FALSE(twice);
  EXPECT_EQ(twice.error().kind(), ErrorKind::kDatabase);
  EXPECT_EQ(rows("SELECT COUNT(*) FROM feeding_sessions"), std::vector<std::string>{"2"});
}

// Each case stores a cap, a count and its day, then expects {count for today, cap}. The clock
// stands at 2025-03-17, so a count stored for the 16th reads as 0.
TEST_F(NewWordsTest, PromptInfoCountsOnlyTodayAndReportsTheStoredCap) {
  struct Row {
    std::string name;
    std::int64_t cap;
    std::int64_t taken;
    std::string date;
    std::array<std::int64_t, 2> info;
  };
  const std::vector<Row> cases = {
      {"today's count", 10, 4, "2025-03-17", {4, 10}},
      {"a new day", 10, 4, "2025-03-16", {0, 10}},
      {"cap outside 1..30 as stored", 45, 0, "2025-03-17", {0, 45}},
  };
  for (const Row& row : cases) {
    SCOPED_TRACE(row.name);
    set_quota(row.cap, row.taken, row.date);
    const Result<std::array<std::int64_t, 2>> info = get_new_word_prompt_info(db_.pool(), clock_);
    ASSERT_TRUE(info);
    EXPECT_EQ(*info, row.info);
  }
  // The pair goes out as a plain JSON array, count first, with no keys.
  EXPECT_EQ(Json(std::array<std::int64_t, 2>{0, 45}).dump(), "[0,45]");
}

}  // namespace
}  // namespace talmo::feeding
