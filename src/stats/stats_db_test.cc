// The review statistics on a real database file, today pinned by a fake clock.
#include <gtest/gtest.h>

#include "stats/memory_strength.h"
#include "stats/review_dates.h"
#include "stats/review_streak.h"
#include "testing/fake_clock.h"
#include "testing/learning_rows.h"
#include "testing/migrated_db.h"
#include "time/format.h"

namespace talmo::stats {
namespace {

using testing::exec;

class StatsDbTest : public ::testing::Test {
 protected:
  StatsDbTest() {
    auto connection = db_.connection();
    card_ = testing::add_card(*connection, {.word = "reviewed"});
  }
  void review_at(const std::string& reviewed_at) {
    auto connection = db_.connection();
    exec(*connection, "INSERT INTO review_log (card_id, rating, reviewed_at) VALUES (?1, 3, ?2)",
         card_, reviewed_at);
  }
  std::int64_t streak() {
    const Result<std::int64_t> days = compute_review_streak(db_.pool(), clock_);
    EXPECT_TRUE(days) << days.error().message();
    return days ? *days : -1;
  }

  testing::MigratedDb db_;
  testing::FakeClock clock_{from_unix_millis(1741305600123)};  // 2025-03-07T00:00:00.123Z
  std::int64_t card_ = 0;
};

TEST_F(StatsDbTest, EmptyHistoryGivesZeros) {
  EXPECT_EQ(streak(), 0);
  const auto dates = get_review_dates(db_.pool(), clock_);
  ASSERT_TRUE(dates);
  EXPECT_TRUE(dates->empty());
  const auto strength = get_memory_strength(db_.pool());
  ASSERT_TRUE(strength);
  EXPECT_EQ(Json(*strength).dump(),
            R"({"new_learning":0,"budding":0,"fragile":0,"fair":0,"good":0,"strong":0,)"
            R"("mastered":0})");
}

TEST_F(StatsDbTest, StreakFollowsTheUtcDayOfTheClock) {
  // 06:30 at UTC+7 on the 7th is stored as the 6th in UTC; replayed rows carry milliseconds.
  review_at("2025-03-06T23:30:00Z");
  review_at("2025-03-06T08:00:00.250Z");
  review_at("2025-03-05T12:00:00Z");
  review_at("2025-03-04T00:00:00Z");
  EXPECT_EQ(streak(), 3);  // no review today yet: yesterday's run stands

  review_at("2025-03-07T00:00:00Z");
  EXPECT_EQ(streak(), 4);

  clock_.advance_days(1);  // the 8th: today unreviewed, yesterday reviewed
  EXPECT_EQ(streak(), 4);
  clock_.advance_days(1);  // the 9th: a whole day missed
  EXPECT_EQ(streak(), 0);

  clock_.set(from_unix_millis(1741305600123) - std::chrono::hours(48));  // the 5th
  EXPECT_EQ(streak(), 0);                                                // reviews after "today"
}

TEST_F(StatsDbTest, ReviewDatesCoverTheLastThirtyDaysOldestFirst) {
  review_at("2025-02-04T23:59:59Z");  // 31 days back: out
  review_at("2025-02-05T00:00:00Z");  // 30 days back, first second: in
  review_at("2025-03-07T00:00:00Z");
  review_at("2025-02-20T10:00:00.500Z");
  review_at("2025-03-07T00:00:00Z");
  review_at("2025-03-09T00:00:00Z");  // a clock running ahead
  review_at("not a time");            // unreadable: dropped
  const auto dates = get_review_dates(db_.pool(), clock_);
  ASSERT_TRUE(dates) << dates.error().message();
  EXPECT_EQ(*dates,
            (std::vector<std::string>{"2025-02-05", "2025-02-20", "2025-03-07", "2025-03-09"}));
}

TEST_F(StatsDbTest, MemoryStrengthPutsEachStudiedCardInOneBucket) {
  struct CardRow {
    const char* word;
    int state;
    double stability;
    int reps;
    bool mastered;
    std::int64_t deck_id;
  };
  constexpr std::int64_t kOwnDeck = 6;
  std::int64_t inactive_deck = 0;
  std::int64_t archived_deck = 0;
  {
    auto connection = db_.connection();
    exec(*connection, "INSERT INTO decks (name, level, is_active) VALUES ('off', 'custom', 0)");
    inactive_deck = connection->last_insert_rowid();
    exec(*connection, "INSERT INTO decks (name, level, is_archived) VALUES ('old', 'custom', 1)");
    archived_deck = connection->last_insert_rowid();
  }
  const std::vector<CardRow> rows = {
      {"learning", 1, 50.0, 2, false, kOwnDeck},         // new_learning whatever its stability
      {"relearning", 3, 200.0, 9, false, kOwnDeck},      // new_learning
      {"new but reviewed", 0, 0.0, 1, false, kOwnDeck},  // new_learning
      {"budding", 2, 2.99, 1, false, kOwnDeck},
      {"fragile at 3", 2, 3.0, 1, false, kOwnDeck},
      {"fair at 7", 2, 7.0, 1, false, kOwnDeck},
      {"good at 14", 2, 14.0, 1, false, kOwnDeck},
      {"strong at 30", 2, 30.0, 1, false, kOwnDeck},
      {"strong below 90", 2, 89.99, 1, false, kOwnDeck},
      {"mastered by stability", 2, 90.0, 1, false, kOwnDeck},
      {"marked, never reviewed", 0, 0.0, 0, true, kOwnDeck},
      {"marked in Review", 2, 1.0, 4, true, kOwnDeck},
      {"never reviewed", 0, 0.0, 0, false, kOwnDeck},       // out of scope
      {"inactive deck", 2, 100.0, 3, true, inactive_deck},  // out of scope
      {"archived deck", 2, 5.0, 3, false, archived_deck},   // out of scope
  };
  auto connection = db_.connection();
  for (const CardRow& row : rows) {
    const std::int64_t id =
        testing::add_card(*connection, {.word = row.word, .deck_id = row.deck_id});
    exec(*connection,
         "UPDATE srs_state SET state = ?2, stability = ?3, reps = ?4, "
         "mastered_at = CASE WHEN ?5 THEN '2025-03-01T00:00:00Z' END WHERE card_id = ?1",
         id, row.state, row.stability, row.reps, row.mastered ? 1 : 0);
  }
  const auto strength = get_memory_strength(db_.pool());
  ASSERT_TRUE(strength) << strength.error().message();
  EXPECT_EQ(*strength, (MemoryStrength{.new_learning = 3,
                                       .budding = 1,
                                       .fragile = 1,
                                       .fair = 1,
                                       .good = 1,
                                       .strong = 2,
                                       .mastered = 3}));
}

}  // namespace
}  // namespace talmo::stats
