/*
 * Checks the backfill against a migrated database, first alone and then as part of a whole cycle.
 * The tests write rows by hand, run the code more than once to show that repeats add nothing, and
 * compare the tables as joined text. The cycle test replaces the service with a script, so the
 * order and bodies of the requests can be read back.
 */
#include "sync/history_backfill.h"

#include <gtest/gtest.h>

#include "sync/cycle.h"
#include "testing/column_texts.h"
#include "testing/fake_clock.h"
#include "testing/learning_rows.h"
#include "testing/migrated_db.h"
#include "testing/scripted_sync_transport.h"
#include "time/format.h"

namespace talmo::sync {
namespace {

using testing::column_texts;
using testing::exec;

const TimePoint kNow = from_unix_millis(1784016000000);

class HistoryBackfillTest : public ::testing::Test {
 protected:
  testing::MigratedDb db_;
  testing::FakeClock clock_{kNow};
  // Stays leased for the whole test, while the code under test borrows another connection from the
  // pool.
  db::PooledConnection connection_ = db_.connection();
};

TEST_F(HistoryBackfillTest, QueuesUnsyncedReviewsAndMasteryOnceLeavingPractice) {
  const std::int64_t card = testing::add_card(*connection_, {.word = "go", .uid = "u1"});
  // A card without a uid, so neither its review nor its mastery may reach the outbox.
  const std::int64_t no_uid = testing::add_card(*connection_, {.word = "dog"});
  const auto log_review = [&](std::int64_t id, const char* at, const char* source,
                              std::optional<std::string> event) {
    exec(*connection_,
         "INSERT INTO review_log (card_id, rating, reviewed_at, source, reward_xp, sync_event_id) "
         "VALUES (?1, 3, ?2, ?3, 4, ?4)",
         id, at, source, event);
  };
  log_review(card, "2026-07-02T10:00:00Z", "due", std::nullopt);
  log_review(card, "2026-07-01T10:00:00Z", "new_word", std::nullopt);
  log_review(card, "2026-07-03T10:00:00Z", "early_practice", std::nullopt);
  log_review(card, "2026-07-03T11:00:00Z", "manual_practice", std::nullopt);
  // Already carries an event id, so it must be skipped. No outbox row has that id, which also
  // keeps this review out of the link check below.
  log_review(card, "2026-07-04T10:00:00Z", "due", "already-queued");
  log_review(no_uid, "2026-07-04T10:00:00Z", "due", std::nullopt);
  // Has no WHERE clause, so it reaches every srs_state row; still only the card with a uid may
  // yield a master event.
  exec(*connection_, "UPDATE srs_state SET mastered_at = '2026-07-05T10:00:00Z'");

  // The second run must add nothing: the links hold back the reviews and the flag holds back the
  // mastery.
  for (int run = 0; run < 2; ++run) ASSERT_TRUE(backfill_history(db_.pool(), clock_));

  // Of the six reviews logged, two qualify, and the mastery makes three rows. The dash shows a
  // null rating, and the final 1 is needs_push.
  EXPECT_EQ(column_texts(*connection_,
                         "SELECT event_type || ' ' || occurred_at || ' ' || COALESCE(rating, '-') "
                         "|| ' ' || needs_push FROM sync_outbox ORDER BY occurred_at"),
            (std::vector<std::string>{"review 2026-07-01T10:00:00Z 3 1",
                                      "review 2026-07-02T10:00:00Z 3 1",
                                      "master 2026-07-05T10:00:00Z - 1"}));
  // The queued reviews carry their event ids; practice and the card without uid stay unlinked.
  EXPECT_EQ(column_texts(*connection_,
                         "SELECT source FROM review_log WHERE sync_event_id IN "
                         "(SELECT event_id FROM sync_outbox) ORDER BY reviewed_at"),
            (std::vector<std::string>{"new_word", "due"}));
  EXPECT_EQ(column_texts(*connection_, "SELECT history_backfilled FROM sync_state"),
            std::vector<std::string>{"1"});
}

TEST_F(HistoryBackfillTest, ReviewOfACardThatGetsItsUidLaterIsStillQueued) {
  const std::int64_t card = testing::add_card(*connection_, {.word = "cat"});
  const std::int64_t mastered = testing::add_card(*connection_, {.word = "go", .uid = "u1"});
  exec(*connection_, "UPDATE srs_state SET mastered_at = '2026-07-05T10:00:00Z' WHERE card_id = ?1",
       mastered);
  // Sets the flag and queues the mastered card, so the runs below can add only reviews.
  ASSERT_TRUE(backfill_history(db_.pool(), clock_));
  // Logged while the card had no uid, so without an event; the uid comes after the one-off copy.
  exec(*connection_,
       "INSERT INTO review_log (card_id, rating, reviewed_at, source, reward_xp) "
       "VALUES (?1, 2, '2026-07-06T10:00:00Z', 'due', 3)",
       card);
  // Giving the card a uid is enough to make its waiting review match the backfill query.
  exec(*connection_, "UPDATE vocab_cards SET uid = 'u2' WHERE id = ?1", card);

  // The first of these runs queues the review and the second finds it linked. The master event is
  // not repeated, since the flag was set earlier.
  for (int run = 0; run < 2; ++run) ASSERT_TRUE(backfill_history(db_.pool(), clock_));

  EXPECT_EQ(column_texts(*connection_,
                         "SELECT event_type || ' ' || card_uid || ' ' || occurred_at || ' ' || "
                         "COALESCE(rating, '-') FROM sync_outbox ORDER BY occurred_at"),
            (std::vector<std::string>{"master u1 2026-07-05T10:00:00Z -",
                                      "review u2 2026-07-06T10:00:00Z 2"}));
  // Exactly one review points at an existing outbox row, which shows that the stored link is the
  // id of the queued event.
  EXPECT_EQ(column_texts(*connection_,
                         "SELECT COUNT(*) FROM review_log r JOIN sync_outbox o ON "
                         "o.event_id = r.sync_event_id"),
            std::vector<std::string>{"1"});
}

TEST_F(HistoryBackfillTest, CycleBindsTheAccountThenPushesBeforePulling) {
  testing::add_card(*connection_, {.word = "go", .uid = "u1"});
  exec(*connection_, "UPDATE srs_state SET mastered_at = '2026-07-05T10:00:00Z'");
  // Starts as if fully synced for another account. If the flag survived the rebinding, no master
  // event would be sent; if the cursor did, the pull would ask from 9 and not from 0.
  exec(*connection_,
       "UPDATE sync_state SET account_email = 'A@x.com', last_synced_usn = 9, "
       "history_backfilled = 1");
  testing::ScriptedSyncTransport service([](const std::string& path, const Json& body) {
    // Accepts as many events as were sent; any other path gets an empty page with no more to
    // follow.
    if (path == "/api/sync/push") {
      return SyncResult<Json>(
          Json{{"accepted", body["events"].size()}, {"duplicates", 0}, {"clamped", 0}});
    }
    return SyncResult<Json>(Json{
        {"events", Json::array()}, {"cards", Json::array()}, {"nextSince", 3}, {"hasMore", false}});
  });
  const SyncContext context{.pool = db_.pool(),
                            .clock = clock_,
                            .transport = service.transport(),
                            .account_current = nullptr};
  // Another account: rebind, backfill again, pull from 0.
  ASSERT_TRUE(run_sync_cycle(context, "b@x.com"));
  const auto sent = service.sent();
  // One push and one pull: the card step sends no request here.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].path, "/api/sync/push");
  EXPECT_EQ(sent[0].body["events"][0]["eventType"], "master");
  EXPECT_EQ(sent[1].path, "/api/sync/pull");
  EXPECT_EQ(sent[1].body, Json({{"since", 0}}));
  // The pulled page held nothing, so the cursor stays at the start.
  EXPECT_EQ(column_texts(*connection_,
                         "SELECT account_email || ' ' || last_synced_usn || ' ' || "
                         "history_backfilled FROM sync_state"),
            std::vector<std::string>{"b@x.com 0 1"});

  // A run whose account is no longer signed in writes nothing.
  const SyncContext stale{
      .pool = db_.pool(), .clock = clock_, .transport = service.transport(), .account_current = [] {
        return false;
      }};
  // The check fails at the very start of the cycle, so the count of sent requests stays at two.
  const CycleStatus aborted = run_sync_cycle(stale, "b@x.com");
  ASSERT_FALSE(aborted);
  EXPECT_EQ(aborted.error().kind(), SyncCycleError::Kind::kAccountChanged);
  EXPECT_EQ(service.sent().size(), 2u);
}

}  // namespace
}  // namespace talmo::sync
