/*
 * Exercises the session store on the fixture's database: sessions are built through
 * create_feeding_session, rows are then altered with plain SQL, and the outcome is read back
 * through the store or straight from the tables. The SQL edits put cards and sessions into the
 * states that loading and sweeping must tell apart.
 */
#include "feeding/session_store.h"

#include <gtest/gtest.h>

#include "feeding/feeding_test_support.h"

namespace talmo::feeding {
namespace {

using testing::exec;

class SessionStoreTest : public FeedingDbTest {
 protected:
  SessionCardRow row(std::int64_t id, const std::string& word) {
    return {.id = id,
            .word = word,
            .meaning = "m-" + word,
            .example = "ex-" + word,
            .example_vi = std::nullopt,
            .due_date = "d",
            .reps = 2,
            .lapses = 1};
  }
  std::string build(const std::vector<SessionCardRow>& rows) {
    const Result<std::string> id =
        create_feeding_session(*connection_, kTestNow, rows, kDueReviewType, kDueSource);
    // The error is only evaluated when the expectation fails, so a success never touches it.
    // ASSERT_TRUE cannot be used here because it needs a function returning void.
    EXPECT_TRUE(id) << id.error().message();
    return id ? *id : "";
  }
};

TEST_F(SessionStoreTest, ItemsKeepTheirSnapshotsAndTheirOrder) {
  const std::int64_t a = due_review("a");
  const std::int64_t b = due_review("b");
  const std::int64_t c = due_review("c");
  // The rows go in as c, a, b, so position order differs from the order in which the cards were
  // made.
  const std::string id = build({row(c, "c"), row(a, "a"), row(b, "b")});
  EXPECT_EQ(id.size(), 36u);
  exec(*connection_, "UPDATE vocab_cards SET word = 'edited', uk_audio = 'now.mp3' WHERE id = ?1",
       c);
  // A submitted item counts as answered, so loading skips a; b drops out because its card row is
  // deleted next.
  exec(*connection_, "UPDATE feeding_session_items SET submitted_at = 'x' WHERE card_id = ?1", a);
  exec(*connection_, "DELETE FROM vocab_cards WHERE id = ?1", b);

  const Result<std::vector<FeedingCardPreview>> items = load_session_items(*connection_, id);
  ASSERT_TRUE(items);
  ASSERT_EQ(items->size(), 1u);
  Json item = items->front();
  item.erase("session_item_id");
  // The word is still "c" although the card now says "edited", while uk_audio shows the card's new
  // value: question texts are frozen, audio is read live. Comparing the dump also checks field
  // order.
  EXPECT_EQ(item.dump(),
            R"({"card_id":)" + std::to_string(c) +
                R"(,"word":"c","meaning":"m-c","example":"ex-c","example_vi":null,)"
                R"("due_date":"d","reps":2,"lapses":1,"phon_br":null,"phon_n_am":null,)"
                R"("pos":null,"uk_audio":"now.mp3","us_audio":null,"image":null,)"
                R"("pinyin":null,"tone_marks":null})");
  EXPECT_EQ(rows("SELECT position FROM feeding_session_items ORDER BY position"),
            (std::vector<std::string>{"0", "1", "2"}));
}

TEST_F(SessionStoreTest, SweepExpiresOnlyOpenSessionsPastTheirEnd) {
  const std::string open = build({});
  const std::string completed = build({});
  const std::string expired = build({});
  exec(*connection_, "UPDATE feeding_sessions SET completed_at = 'done' WHERE id = ?1", completed);
  exec(*connection_, "UPDATE feeding_sessions SET expired_at = 'first' WHERE id = ?1", expired);
  // One second before the sessions end nothing is swept, so the open and the completed one both
  // still lack expired_at.
  ASSERT_TRUE(expire_stale_sessions(*connection_, "2025-03-17T12:29:59Z"));
  EXPECT_EQ(rows("SELECT COUNT(*) FROM feeding_sessions WHERE expired_at IS NULL"),
            std::vector<std::string>{"2"});
  // At the exact end time the open session expires; the completed one stays unmarked and the
  // earlier mark "first" is not overwritten.
  ASSERT_TRUE(expire_stale_sessions(*connection_, "2025-03-17T12:30:00Z"));
  EXPECT_EQ(rows("SELECT id || ' ' || IFNULL(expired_at, '-') FROM feeding_sessions ORDER BY "
                 "rowid"),
            (std::vector<std::string>{open + " 2025-03-17T12:30:00Z", completed + " -",
                                      expired + " first"}));
}

}  // namespace
}  // namespace talmo::feeding
