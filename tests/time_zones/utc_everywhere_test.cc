// Every time the core stores, sends or compares is UTC whatever TZ says: each action runs under
// zones east and west of Greenwich (whole, fractional and extreme offsets) and must write the same
// texts and give the same reply as under UTC. A database written under one zone keeps its
// sessions and due cards when the program starts again under another.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "achievements/unlock_achievement.h"
#include "feeding/feeding_review.h"
#include "feeding/resolve_session.h"
#include "review/submit_review.h"
#include "stats/review_streak.h"
#include "testing/column_texts.h"
#include "testing/fake_clock.h"
#include "testing/learning_rows.h"
#include "testing/migrated_db.h"
#include "testing/scoped_time_zone.h"
#include "time/format.h"

namespace talmo {
namespace {

using std::chrono::minutes;
using std::chrono::seconds;
using testing::exec;
using Texts = std::vector<std::string>;

// 2025-03-15T02:01:59.250Z: already the 15th in Hanoi, still the 14th in New York and St. John's.
const TimePoint kNow = from_unix_millis(1742004119250);

struct Zone {
  const char* name;
  long offset_seconds;  // at kNow, to show the zone is in force (a system without tzdata is UTC)
};
const Zone kZones[] = {{"UTC", 0},
                       {"Asia/Ho_Chi_Minh", 7 * 3600},
                       {"America/St_Johns", -(2 * 3600 + 1800)},
                       {"America/New_York", -4 * 3600},
                       {"Pacific/Kiritimati", 14 * 3600},
                       {"Asia/Kathmandu", 5 * 3600 + 2700}};

long local_offset_now() {
  const std::time_t t = std::chrono::system_clock::to_time_t(kNow);
  std::tm local{};
  localtime_r(&t, &local);
  return local.tm_gmtoff;
}

class UtcEverywhereTest : public ::testing::TestWithParam<Zone> {
 protected:
  void SetUp() override { ASSERT_EQ(local_offset_now(), GetParam().offset_seconds); }

  Texts rows(std::string_view sql) {
    auto connection = db_.connection();
    return testing::column_texts(*connection, sql);
  }
  std::int64_t card(const std::string& word, const testing::ScheduleSpec& schedule) {
    auto connection = db_.connection();
    const std::int64_t id = testing::add_card(*connection, {.word = word, .uid = "uid-" + word});
    testing::set_schedule(*connection, id, schedule);
    return id;
  }
  // Opens a due-review session of one new card; returns its only item.
  std::int64_t open_feeding_session() {
    card("fresh", {.due_date = "2025-03-15T02:00:00Z"});
    const auto session = feeding::resolve_feeding_session(db_.pool(), clock_, "hungry_pet");
    EXPECT_TRUE(session) << session.error().message();
    const Texts items = rows("SELECT id FROM feeding_session_items");
    EXPECT_EQ(items.size(), 1u);
    return items.empty() ? -1 : std::stoll(items.front());
  }

  testing::ScopedTimeZone zone_{GetParam().name};
  testing::MigratedDb db_;
  testing::FakeClock clock_{kNow};
};

TEST_P(UtcEverywhereTest, SubmitReviewStampsLogEventAndNextDueInUtc) {
  const std::int64_t id = card("apple", {.due_date = "2025-03-15T02:00:00Z"});
  const Result<review::ReviewResult> result = review::submit_review(db_.pool(), clock_, id, 1, {});
  ASSERT_TRUE(result) << result.error().message();
  EXPECT_EQ(result->next_due, "2025-03-15T02:02:59Z");
  EXPECT_EQ(rows("SELECT reviewed_at FROM review_log"), Texts{"2025-03-15T02:01:59Z"});
  EXPECT_EQ(rows("SELECT due_date || ' ' || last_review FROM srs_state"),
            Texts{"2025-03-15T02:02:59Z 2025-03-15T02:01:59Z"});
  EXPECT_EQ(rows("SELECT occurred_at || ' ' || created_at FROM sync_outbox"),
            Texts{"2025-03-15T02:01:59.250Z 2025-03-15T02:01:59Z"});
}

TEST_P(UtcEverywhereTest, FeedingSessionLivesThirtyMinutesOfUtcTime) {
  const std::int64_t item = open_feeding_session();
  EXPECT_EQ(rows("SELECT created_at || ' ' || expires_at FROM feeding_sessions"),
            Texts{"2025-03-15T02:01:59Z 2025-03-15T02:31:59Z"});

  clock_.advance(minutes(29));
  const auto answered = feeding::process_feeding_review(db_.pool(), clock_, item, 1, {});
  ASSERT_TRUE(answered) << answered.error().message();
  EXPECT_EQ(answered->next_due, "2025-03-15T02:40:59Z");
  EXPECT_EQ(rows("SELECT reviewed_at FROM review_log"), Texts{"2025-03-15T02:30:59Z"});
}

TEST_P(UtcEverywhereTest, FeedingSessionAnsweredAfterThirtyOneMinutesHasExpired) {
  const std::int64_t item = open_feeding_session();
  clock_.advance(minutes(31));
  const auto late = feeding::process_feeding_review(db_.pool(), clock_, item, 3, {});
  ASSERT_FALSE(late);
  EXPECT_EQ(late.error(), AppError::session_expired());
  EXPECT_EQ(rows("SELECT expired_at FROM feeding_sessions"), Texts{"2025-03-15T02:32:59Z"});
}

TEST_P(UtcEverywhereTest, AchievementUnlockAndItsEventAreUtc) {
  // The unlock row and the event's creation keep the database's own time; ours must read the
  // same clock.
  const std::string before = format_timestamp(std::chrono::system_clock::now());
  ASSERT_TRUE(achievements::unlock_achievement(db_.pool(), clock_, "import_csv"));
  const std::string after = format_timestamp(std::chrono::system_clock::now());
  for (const char* sql :
       {"SELECT unlocked_at FROM achievement_unlocks", "SELECT created_at FROM sync_outbox"}) {
    SCOPED_TRACE(sql);
    const Texts stamped = rows(sql);
    ASSERT_EQ(stamped.size(), 1u);
    EXPECT_LE(before, stamped[0]);
    EXPECT_LE(stamped[0], after);
  }
  EXPECT_EQ(rows("SELECT occurred_at FROM sync_outbox"), Texts{"2025-03-15T02:01:59.250Z"});
}

TEST_P(UtcEverywhereTest, StreakChangesDayAtUtcMidnight) {
  // 23:30 and 00:30 UTC fall on one local day in every zone above but UTC.
  const std::int64_t id = card("apple", {.due_date = "2025-03-14T00:00:00Z"});
  clock_.set(from_unix_millis(1741995000000));  // 2025-03-14T23:30:00Z
  ASSERT_TRUE(review::submit_review(db_.pool(), clock_, id, 3, {}));
  clock_.advance(minutes(60));
  ASSERT_TRUE(review::submit_review(db_.pool(), clock_, id, 3, {}));
  EXPECT_EQ(rows("SELECT reviewed_at FROM review_log ORDER BY id"),
            (Texts{"2025-03-14T23:30:00Z", "2025-03-15T00:30:00Z"}));
  const Result<std::int64_t> streak = stats::compute_review_streak(db_.pool(), clock_);
  ASSERT_TRUE(streak);
  EXPECT_EQ(*streak, 2);
  EXPECT_EQ(format_day(clock_.now()), "2025-03-15");
}

INSTANTIATE_TEST_SUITE_P(Zones, UtcEverywhereTest, ::testing::ValuesIn(kZones),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& c : name) {
                             if (c == '/') c = '_';
                           }
                           return name;
                         });

// Writes under one zone, then starts again on the same file under another: the open session is
// resumed (not refused as expired) and the card due in a minute is not served as due.
TEST(UtcEverywhereRestart, SessionsAndDueCardsSurviveAChangeOfZone) {
  const std::pair<const char*, const char*> moves[] = {{"Asia/Ho_Chi_Minh", "America/New_York"},
                                                       {"America/St_Johns", "Asia/Ho_Chi_Minh"}};
  for (const auto& [before, after] : moves) {
    SCOPED_TRACE(std::string(before) + " -> " + after);
    testing::MigratedDb db;
    testing::FakeClock clock(kNow);
    std::string session_id;
    {
      const testing::ScopedTimeZone zone(before);
      auto connection = db.connection();
      std::vector<std::int64_t> ids;
      for (const char* word : {"waiting", "open"}) {
        ids.push_back(testing::add_card(*connection, {.word = word}));
        testing::set_schedule(*connection, ids.back(), {.due_date = "2025-03-15T02:00:00Z"});
      }
      // Again: "waiting" is due once more in a minute.
      ASSERT_TRUE(review::submit_review(db.pool(), clock, ids.front(), 1, {}));
      const auto session = feeding::resolve_feeding_session(db.pool(), clock, "hungry_pet");
      ASSERT_TRUE(session) << session.error().message();
      session_id = Json(*session).value("session_id", "");
      ASSERT_FALSE(session_id.empty());
    }
    const testing::ScopedTimeZone zone(after);
    const auto reopened = db::DbPool::create(db.dir() / "talmo.db");
    clock.advance(seconds(17));
    const auto resumed = feeding::resolve_feeding_session(*reopened, clock, "hungry_pet");
    ASSERT_TRUE(resumed) << resumed.error().message();
    const Json reply = *resumed;
    EXPECT_EQ(reply.value("session_id", ""), session_id);
    ASSERT_EQ(reply["cards"].size(), 1u);
    EXPECT_EQ(reply["cards"][0]["word"], "open");
  }
}

}  // namespace
}  // namespace talmo
