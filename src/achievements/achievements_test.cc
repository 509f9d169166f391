// Achievements on a real database file: statistics reaching targets, the listing, and unlocking
// by key with its outbox event.
#include <gtest/gtest.h>

#include "achievements/achievement_status.h"
#include "achievements/evaluate_achievements.h"
#include "achievements/unlock_achievement.h"
#include "testing/column_texts.h"
#include "testing/fake_clock.h"
#include "testing/learning_rows.h"
#include "testing/migrated_db.h"
#include "time/format.h"

namespace talmo::achievements {
namespace {

using testing::exec;
using Keys = std::vector<std::string>;

constexpr std::int64_t kBuiltinDeck = 1;
// Cards put here count as custom words, unlike those in kBuiltinDeck.
constexpr std::int64_t kOwnDeck = 6;

// Gives each test its own migrated database, a clock that moves only when told to, and one
// built-in card to review. The helpers change rows directly through a connection, while evaluate
// and status_of call the code under test through the pool.
class AchievementsTest : public ::testing::Test {
 protected:
  AchievementsTest() {
    auto connection = db_.connection();
    // A built-in deck keeps this card out of the custom-word count, so reviewing it cannot unlock
    // custom_word_1.
    reviewed_card_ = testing::add_card(*connection, {.word = "built-in", .deck_id = kBuiltinDeck});
  }

  // `count` reviews of one built-in card on the UTC day `days_ago` days before the clock's.
  void review(int count, int days_ago = 0) {
    // The clock starts just after midnight UTC, so stepping back whole 24-hour spans lands at the
    // same time on earlier days, one day per step.
    const std::string at = format_timestamp(clock_.now() - std::chrono::hours(24 * days_ago));
    auto connection = db_.connection();
    for (int i = 0; i < count; ++i) {
      exec(*connection, "INSERT INTO review_log (card_id, rating, reviewed_at) VALUES (?1, 3, ?2)",
           reviewed_card_, at);
    }
  }
  std::int64_t add_own_card(const std::string& word, std::int64_t deck_id = kOwnDeck) {
    auto connection = db_.connection();
    return testing::add_card(*connection, {.word = word, .deck_id = deck_id});
  }
  void execute(const std::string& sql) {
    auto connection = db_.connection();
    // A failed ASSERT leaves only this helper, not the test that called it; the SQL text is
    // printed to show which statement broke.
    ASSERT_TRUE(connection->execute(sql)) << sql;
  }
  std::vector<std::string> texts(const std::string& sql) {
    auto connection = db_.connection();
    return testing::column_texts(*connection, sql);
  }
  Keys evaluate() {
    auto keys = evaluate_achievements(db_.pool(), clock_);
    EXPECT_TRUE(keys) << keys.error().message();
    // The marker keeps a failed call from comparing equal to an expected empty list.
    return keys ? *keys : Keys{"<error>"};
  }
  AchievementStatus status_of(const std::string& key) {
    auto statuses = get_achievements(db_.pool(), clock_);
    EXPECT_TRUE(statuses);
    for (const AchievementStatus& status :
         statuses ? *statuses : std::vector<AchievementStatus>{}) {
      if (status.key == key) return status;
    }
    ADD_FAILURE() << "no status for " << key;
    return {};
  }

  testing::MigratedDb db_;
  testing::FakeClock clock_{from_unix_millis(1741305600123)};  // 2025-03-07T00:00:00.123Z
  std::int64_t reviewed_card_ = 0;
};

TEST_F(AchievementsTest, TargetsReachedAtOnceUnlockInTableOrderOnce) {
  // Day 0 gets 94 reviews and the six days before it one each: 94 + 6 = 100, enough for review_50
  // and feed_100 but not review_250.
  for (int day = 0; day < 7; ++day) review(day == 0 ? 94 : 1, day);  // streak 7, 100 reviews
  execute("UPDATE srs_state SET mastered_at = '2025-03-01T00:00:00Z'");
  execute("UPDATE pet_state SET level = 5");
  add_own_card("mine");

  // feed_100 comes after level_5 although it counts reviews, because the result follows the table
  // and not the kind of rule.
  EXPECT_EQ(evaluate(), (Keys{"streak_3", "streak_7", "master_1", "review_50", "level_5",
                              "feed_100", "custom_word_1"}));
  EXPECT_EQ(evaluate(), Keys{});
  EXPECT_EQ(texts("SELECT COUNT(*) FROM sync_outbox"), Keys{"0"});  // automatic unlocks stay local
}

TEST_F(AchievementsTest, TargetsReachedOneByOne) {
  // `unlocked` lists only the keys that are new in that step, since earlier unlocks stay recorded.
  struct Step {
    const char* name;
    std::function<void()> change;
    Keys unlocked;
  };
  // The steps share one database, so their order matters. Reviews add up as 1 + 1 + 1 + 46 + 1 =
  // 50, which puts the fourth step one short of review_50 and the fifth exactly on it.
  const std::vector<Step> steps = {
      {"nothing yet", [] {}, {}},
      {"streak 2",
       [&] {
         review(1, 0);
         review(1, 1);
       },
       {}},
      {"streak 3", [&] { review(1, 2); }, {"streak_3"}},
      {"49 reviews", [&] { review(46); }, {}},
      {"50 reviews", [&] { review(1); }, {"review_50"}},
      {"level 4", [&] { execute("UPDATE pet_state SET level = 4"); }, {}},
      {"level 20 at once",
       [&] { execute("UPDATE pet_state SET level = 20"); },
       {"level_5", "level_10", "level_20"}},
      {"a deleted own card",
       [&] {
         // The card is added and marked deleted within one step, before evaluate runs, so it is
         // never counted as live.
         execute("UPDATE vocab_cards SET deleted_at = '2025-03-01T00:00:00Z' WHERE id = " +
                 std::to_string(add_own_card("gone")));
       },
       {}},
      {"an own card in an archived deck",
       [&] {
         // is_builtin is not given, so the deck counts as the learner's own through the column's
         // default.
         execute("INSERT INTO decks (id, name, level, is_archived) VALUES (90, 'old', 'custom', 1)");
         add_own_card("kept", 90);
       },
       {"custom_word_1"}},
      {"a mastered card of an inactive deck",
       [&] {
         // The mastered count does not look at decks, so switching this one off must not hide its
         // card.
         execute("UPDATE decks SET is_active = 0 WHERE id = 1");
         // Marks every srs_state row, yet the few cards here stay short of the 10 that master_10
         // needs.
         execute("UPDATE srs_state SET mastered_at = '2025-03-01T00:00:00Z'");
       },
       {"master_1"}},
      {"the streak broken", [&] { clock_.advance_days(5); }, {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    EXPECT_EQ(evaluate(), step.unlocked);
  }
}

TEST_F(AchievementsTest, ListingShowsEveryEntryWithCappedProgress) {
  for (int day = 0; day < 3; ++day) review(1, day);
  ASSERT_EQ(evaluate(), Keys{"streak_3"});
  // Read back from the table because the unlock time comes from the database, not from the fake
  // clock, and cannot be written as a constant.
  const std::string unlocked_at = texts("SELECT unlocked_at FROM achievement_unlocks").at(0);
  clock_.advance_days(2);
  review(1);  // a day missed: the streak falls to 1; 4 reviews
  execute("DELETE FROM pet_state");

  const auto statuses = get_achievements(db_.pool(), clock_);
  ASSERT_TRUE(statuses) << statuses.error().message();
  ASSERT_EQ(statuses->size(), 29u);
  EXPECT_EQ(statuses->front().key, "streak_3");
  EXPECT_EQ(statuses->back().key, "comeback");
  // The unlock outlives the streak that earned it: progress drops to 1 of 3 while unlocked_at
  // stays set.
  EXPECT_EQ(Json(statuses->front()).dump(),
            R"({"key":"streak_3","tier":"bronze","hidden":false,"unlocked_at":")" + unlocked_at +
                R"(","progress":1,"target":3})");
  EXPECT_EQ(Json(status_of("comeback")).dump(),
            R"({"key":"comeback","tier":"gold","hidden":true,"unlocked_at":null,"progress":0,)"
            R"("target":1})");
  EXPECT_EQ(status_of("review_50").progress, 4);
  EXPECT_EQ(status_of("level_5").progress, 1);  // no pet row reads as level 1

  review(60);  // reached, not evaluated: full progress, still locked
  // 4 earlier reviews plus 60 make 64, which the listing caps at the target of 50.
  const AchievementStatus reached = status_of("review_50");
  EXPECT_EQ(reached.progress, 50);
  EXPECT_EQ(reached.unlocked_at, std::nullopt);
  // Listing review_50 at full progress must not have recorded it.
  EXPECT_EQ(texts("SELECT key FROM achievement_unlocks"), Keys{"streak_3"});
}

TEST_F(AchievementsTest, UnlockByKeyWritesOneOutboxEventOnce) {
  // One manual and one automatic entry; streak_3 is unlocked here without a single review, since a
  // request does not check the target.
  for (const char* key : {"import_csv", "streak_3"}) {
    SCOPED_TRACE(key);
    const Result<bool> first = unlock_achievement(db_.pool(), clock_, key);
    ASSERT_TRUE(first) << first.error().message();
    EXPECT_TRUE(*first);
    const Result<bool> again = unlock_achievement(db_.pool(), clock_, key);
    ASSERT_TRUE(again);
    EXPECT_FALSE(*again);
  }
  // Two rows for four calls show that the repeats queued nothing. The '-' stands for a null
  // card_uid, and 36 is the length of a UUID in text form.
  EXPECT_EQ(texts("SELECT event_type || ' ' || achievement_key || ' ' || "
                  "COALESCE(card_uid, '-') || ' ' || occurred_at || ' ' || needs_push || ' ' || "
                  "length(event_id) FROM sync_outbox ORDER BY achievement_key"),
            (Keys{"achievement import_csv - 2025-03-07T00:00:00.123Z 1 36",
                  "achievement streak_3 - 2025-03-07T00:00:00.123Z 1 36"}));
  for (int day = 0; day < 3; ++day) review(1, day);
  EXPECT_EQ(evaluate(), Keys{});  // streak_3 already unlocked by hand
}

TEST_F(AchievementsTest, UnknownKeyIsRefusedAndWritesNothing) {
  // Near misses in case, a trailing space and a trailing newline show that keys are neither folded
  // nor trimmed before the lookup.
  for (const std::string key : {"IMPORT_CSV", "", "import_csv ", "no such badge", "streak_3\n"}) {
    SCOPED_TRACE(key);
    const Result<bool> unlocked = unlock_achievement(db_.pool(), clock_, key);
    ASSERT_FALSE(unlocked);
    EXPECT_EQ(unlocked.error().kind(), ErrorKind::kInvalidInput);
    EXPECT_EQ(unlocked.error().message(), "invalid input: unknown achievement key: " + key);
  }
  EXPECT_EQ(texts("SELECT (SELECT COUNT(*) FROM achievement_unlocks) || ' ' || "
                  "(SELECT COUNT(*) FROM sync_outbox)"),
            Keys{"0 0"});
}

}  // namespace
}  // namespace talmo::achievements
