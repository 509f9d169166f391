/*
 * Runs the outbox functions against a migrated database and a settable clock. Card events go in
 * through enqueue_card_event and are read back with plain SQL, so the stored columns themselves
 * are checked. The uid lookup and the time text are checked against exact outputs, including the
 * cases that give nothing.
 */
#include "sync/outbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/column_texts.h"
#include "testing/fake_clock.h"
#include "testing/learning_rows.h"
#include "testing/migrated_db.h"
#include "time/format.h"

namespace talmo::sync {
namespace {

// The 42 ms are there to be dropped: created_at must read 2025-03-07T00:00:00Z, while occurred_at
// is stored as the event gives it.
const TimePoint kNow = from_unix_millis(1741305600042);  // 2025-03-07T00:00:00.042Z

class OutboxTest : public ::testing::Test {
 protected:
  CardEvent review_event(std::string id) {
    return {.event_id = std::move(id),
            .kind = OutboxEventKind::kReview,
            .card_uid = "uid-1",
            .rating = 3,
            .reward_xp = 6,
            .occurred_at = "2025-03-07T00:00:00.042Z"};
  }

  // Declared before connection_ because members are built in this order and destroyed in reverse,
  // so the lease ends before the database it came from.
  testing::MigratedDb db_;
  db::PooledConnection connection_ = db_.connection();
};

TEST_F(OutboxTest, EnqueuesEachKindFlaggedForPush) {
  CardEvent review = review_event("e1");
  CardEvent master{.event_id = "e2",
                   .kind = OutboxEventKind::kMaster,
                   .card_uid = "uid-2",
                   .rating = std::nullopt,
                   .reward_xp = std::nullopt,
                   .occurred_at = "2025-03-07T00:00:01.000Z"};
  CardEvent unmaster = master;
  unmaster.event_id = "e3";
  unmaster.kind = OutboxEventKind::kUnmaster;
  for (const CardEvent& event : {review, master, unmaster}) {
    ASSERT_TRUE(enqueue_card_event(*connection_, event, kNow));
  }
  // IFNULL keeps one NULL column from turning the whole joined text NULL, as || does in SQLite. A
  // card event leaves achievement_key and device_id_hash NULL.
  EXPECT_EQ(testing::column_texts(
                *connection_,
                "SELECT event_id || '|' || event_type || '|' || card_uid || '|' || "
                "IFNULL(achievement_key, 'NULL') || '|' || IFNULL(rating, 'NULL') || '|' || "
                "IFNULL(reward_xp, 'NULL') || '|' || occurred_at || '|' || "
                "IFNULL(device_id_hash, 'NULL') || '|' || needs_push || '|' || created_at "
                "FROM sync_outbox ORDER BY event_id"),
            (std::vector<std::string>{
                "e1|review|uid-1|NULL|3|6|2025-03-07T00:00:00.042Z|NULL|1|2025-03-07T00:00:00Z",
                "e2|master|uid-2|NULL|NULL|NULL|2025-03-07T00:00:01.000Z|NULL|1|"
                "2025-03-07T00:00:00Z",
                "e3|unmaster|uid-2|NULL|NULL|NULL|2025-03-07T00:00:01.000Z|NULL|1|"
                "2025-03-07T00:00:00Z"}));
}

TEST_F(OutboxTest, RefusesADuplicateEventId) {
  ASSERT_TRUE(enqueue_card_event(*connection_, review_event("same"), kNow));
  // Even identical content fails under a stored id: enqueueing is a plain insert, so it cannot be
  // repeated with the same id.
  const Status duplicate = enqueue_card_event(*connection_, review_event("same"), kNow);
  ASSERT_FALSE(duplicate);
  EXPECT_EQ(duplicate.error().kind(), ErrorKind::kDatabase);
}

TEST_F(OutboxTest, LooksUpCardUids) {
  const std::int64_t with_uid = testing::add_card(*connection_, {.word = "a", .uid = "uid-a"});
  const std::int64_t without_uid = testing::add_card(*connection_, {.word = "b"});
  struct Row {
    std::string name;
    std::int64_t card_id;
    std::optional<std::string> uid;
  };
  // A NULL uid and a missing card give the same successful empty result, so a caller cannot tell
  // them apart.
  for (const Row& row : std::vector<Row>{{"with a uid", with_uid, "uid-a"},
                                         {"uid NULL", without_uid, std::nullopt},
                                         {"no such card", 999999, std::nullopt}}) {
    SCOPED_TRACE(row.name);
    const Result<std::optional<std::string>> uid = lookup_card_uid(*connection_, row.card_id);
    ASSERT_TRUE(uid);
    EXPECT_EQ(*uid, row.uid);
  }
}

// The padding matters: 42 ms must read .042, since .42 would sort after .100. A whole second still
// ends in .000.
TEST(NowIsoMillis, KeepsThreeFractionalDigits) {
  testing::FakeClock clock(from_unix_millis(1784016309042));
  EXPECT_EQ(now_iso_millis(clock), "2026-07-14T08:05:09.042Z");
  clock.set(from_unix_millis(1784016309000));
  EXPECT_EQ(now_iso_millis(clock), "2026-07-14T08:05:09.000Z");
}

}  // namespace
}  // namespace talmo::sync
