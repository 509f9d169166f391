// Two program cores, one account, the test web service in between: after the devices have synced
// in turn, every review is logged once on both, the schedules and the pet's experience agree, and
// nothing is lost to lost replies, a 401 in the middle or a restart of the service.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "review/submit_review.h"
#include "sync/client.h"
#include "sync/sync_device.h"
#include "sync/sync_error.h"
#include "testing/column_texts.h"
#include "testing/learning_rows.h"
#include "time/format.h"
#include "vocab/vocab_edits.h"

namespace talmo::testing {
namespace {

using std::chrono::minutes;

constexpr const char* kEmail = "learner@example.com";
const TimePoint kStart = from_unix_millis(1784016000000);

class TwoDevicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_GT(service_->start(), 0);
    service_->add_user(kEmail, "pw");
    a_ = std::make_unique<SyncDevice>(*service_, kEmail, "device-a", kStart);
    b_ = std::make_unique<SyncDevice>(*service_, kEmail, "device-b", kStart + minutes(1));
    for (SyncDevice* device : {a_.get(), b_.get()}) {
      auto connection = device->db().connection();
      for (const char* word : {"apple", "bread", "cheese", "dance"}) {
        builtin_.push_back(
            add_card(*connection, {.word = word, .deck_id = 1, .uid = std::string("uid-") + word}));
      }
    }
  }

  // Grades a card as "submit_review" does and counts it.
  void review(SyncDevice& device, std::int64_t card_id, std::uint8_t rating) {
    device.clock().advance(minutes(3));
    ASSERT_TRUE(review::submit_review(device.db().pool(), device.clock(), card_id, rating, {}));
    ++reviews_;
  }

  std::int64_t card_id(SyncDevice& device, const std::string& uid) {
    auto connection = device.db().connection();
    const auto ids =
        column_texts(*connection, "SELECT id FROM vocab_cards WHERE uid = '" + uid + "'");
    return ids.empty() ? -1 : std::stoll(ids.front());
  }

  void restart_service() {
    fake_service::Store kept;
    service_->with_store([&](fake_service::Store& store) { kept = store; });
    service_->stop();
    service_ = std::make_unique<fake_service::FakeService>();
    ASSERT_GT(service_->start(), 0);
    service_->with_store([&](fake_service::Store& store) { store = kept; });
    a_->connect(*service_);
    b_->connect(*service_);
  }

  // Syncs both devices in turn until a whole round succeeds twice.
  void settle() {
    for (int round = 0; round < 3; ++round) {
      for (SyncDevice* device : {a_.get(), b_.get()}) {
        const sync::CycleStatus synced = device->sync();
        ASSERT_TRUE(synced) << synced.error().debug();
      }
    }
  }

  std::vector<std::string> rows(SyncDevice& device, const std::string& sql) {
    auto connection = device.db().connection();
    return column_texts(*connection, sql);
  }

  std::unique_ptr<fake_service::FakeService> service_ =
      std::make_unique<fake_service::FakeService>();
  std::unique_ptr<SyncDevice> a_;
  std::unique_ptr<SyncDevice> b_;
  std::vector<std::int64_t> builtin_;  // ids on a, then the same cards on b
  int reviews_ = 0;
};

TEST_F(TwoDevicesTest, ConvergeThroughLostRepliesA401AndARestart) {
  const auto on_a = [&](int i) { return builtin_[static_cast<std::size_t>(i)]; };
  const auto on_b = [&](int i) { return builtin_[static_cast<std::size_t>(i) + 4]; };
  Result<vocab::VocabCard> own =
      vocab::add_vocab(a_->db().pool(), a_->clock(),
                       {.deck_id = 6, .card = {.word = "élan", .meaning = "hăng hái"}});
  ASSERT_TRUE(own);
  review(*a_, on_a(0), 3);
  review(*a_, on_a(1), 1);
  review(*a_, own->id, 3);
  review(*b_, on_b(0), 4);
  review(*b_, on_b(2), 3);

  // The service carries out A's push but the reply is lost: A fails, then pushes again.
  service_->with_store([](fake_service::Store& store) { store.sync.drop_replies = 1; });
  EXPECT_FALSE(a_->sync());
  ASSERT_TRUE(a_->sync());
  // B's pull is refused once with 401 in the middle of its cycle.
  service_->add_fault({.method = "POST", .path = "/api/sync/pull", .status = 401, .times = 1});
  const sync::CycleStatus refused = b_->sync();
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().kind(), sync::SyncCycleError::Kind::kSessionInvalid);
  ASSERT_TRUE(b_->sync());

  restart_service();
  // B now has A's own card and reviews it; both keep reviewing the shared cards.
  const std::int64_t own_on_b = card_id(
      *b_, rows(*a_, "SELECT uid FROM vocab_cards WHERE id = " + std::to_string(own->id)).at(0));
  ASSERT_GT(own_on_b, 0);
  review(*b_, own_on_b, 2);
  review(*a_, on_a(0), 3);
  review(*b_, on_b(3), 3);
  service_->with_store([](fake_service::Store& store) { store.sync.page_size = 2; });
  settle();

  const std::string logged = "SELECT sync_event_id FROM review_log ORDER BY 1";
  EXPECT_EQ(rows(*a_, logged).size(), static_cast<std::size_t>(reviews_));
  EXPECT_EQ(rows(*a_, logged), rows(*b_, logged));
  const std::string schedules =
      "SELECT v.uid || ' ' || s.state || ' ' || s.learning_step || ' ' || s.stability || ' ' || "
      "s.difficulty || ' ' || s.reps || ' ' || s.lapses || ' ' || s.due_date || ' ' || "
      "COALESCE(s.mastered_at, '-') FROM srs_state s JOIN vocab_cards v ON v.id = s.card_id "
      "WHERE v.uid IN (SELECT card_uid FROM sync_outbox) ORDER BY v.uid";
  EXPECT_EQ(rows(*a_, schedules).size(), 5u);
  EXPECT_EQ(rows(*a_, schedules), rows(*b_, schedules));
  const std::string pet = "SELECT exp || ' ' || level FROM pet_state";
  EXPECT_EQ(rows(*a_, pet), rows(*b_, pet));
  EXPECT_NE(rows(*a_, pet).at(0), "0 1");
  EXPECT_EQ(rows(*a_, "SELECT COUNT(*) FROM sync_outbox WHERE needs_push = 1"),
            std::vector<std::string>{"0"});
}

// The push endpoints refuse everything for a while (a moved route, then a suspended account):
// nothing is set aside, every cycle says so, and once the service answers again one honest round
// delivers every review and the learner's own card exactly once.
TEST_F(TwoDevicesTest, ConvergeAfterTheEndpointsRefusedForAWhile) {
  Result<vocab::VocabCard> own = vocab::add_vocab(
      a_->db().pool(), a_->clock(), {.deck_id = 6, .card = {.word = "vững", .meaning = "steady"}});
  ASSERT_TRUE(own);
  for (int i = 0; i < 4; ++i) review(*a_, builtin_[static_cast<std::size_t>(i)], 3);
  review(*a_, own->id, 4);
  review(*b_, builtin_[4], 1);
  const auto pending = [&](SyncDevice& device) {
    return rows(device,
                "SELECT (SELECT COUNT(*) FROM sync_outbox WHERE needs_push = 1) || ' ' || "
                "(SELECT COUNT(*) FROM vocab_cards WHERE sync_dirty = 1)");
  };
  const std::vector<std::string> before = pending(*a_);
  for (const int status : {404, 403}) {
    SCOPED_TRACE(status);
    service_->clear_faults();
    for (const char* path : {"/api/sync/push", "/api/sync/push-cards"}) {
      service_->add_fault({.method = "POST", .path = path, .status = status, .body = "{}"});
    }
    const sync::CycleStatus refused = a_->sync();
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().http_status(), status);
    EXPECT_EQ(pending(*a_), before);
  }
  service_->clear_faults();
  settle();

  const std::string logged = "SELECT sync_event_id FROM review_log ORDER BY 1";
  EXPECT_EQ(rows(*b_, logged).size(), static_cast<std::size_t>(reviews_));
  EXPECT_EQ(rows(*a_, logged), rows(*b_, logged));
  EXPECT_EQ(rows(*b_, "SELECT word FROM vocab_cards WHERE deck_id = 6"),
            std::vector<std::string>{"vững"});
  service_->with_store([&](fake_service::Store& store) {
    const auto& data = store.sync.accounts[fake_service::email_key(kEmail)];
    EXPECT_EQ(data.events.size(), static_cast<std::size_t>(reviews_));
    EXPECT_EQ(data.cards.size(), 1u);
  });
}

// Pull replies a real service never sends are refused whole or record by record; the device says
// so, keeps its cursor where the replies cannot be trusted, and converges once they are honest.
TEST_F(TwoDevicesTest, HostilePullRepliesAreRefusedAndAnHonestOneStillDeliversEverything) {
  review(*b_, builtin_[4], 3);
  ASSERT_TRUE(b_->sync());
  const Json lying_event = {
      {"eventId", "forged"},        {"eventType", "review"},
      {"cardUid", "uid-apple"},     {"rating", 4},
      {"rewardXp", 1000000000000},  {"occurredAt", "2026-07-14T10:00:00.000Z"},
      {"deviceIdHash", "elsewhere"}};
  const struct {
    const char* name;
    std::string body;
    const char* cursor;  // where A's cursor stands after the refused reply
  } cases[] = {
      {"an oversized reply", std::string(sync::kMaxPullReplyBytes + 1, ' ') + "{}", "0"},
      {"a cursor out of range",
       Json{{"events", Json::array({lying_event})},
            {"cards", Json::array()},
            {"nextSince", std::int64_t{1} << 62},
            {"hasMore", false}}
           .dump(),
       "0"},
      {"experience no review earns",
       Json{{"events", Json::array({lying_event})},
            {"cards", Json::array()},
            {"nextSince", 0},
            {"hasMore", false}}
           .dump(),
       "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    service_->clear_faults();
    service_->add_fault(
        {.method = "POST", .path = "/api/sync/pull", .status = 200, .body = c.body});
    const sync::CycleStatus refused = a_->sync();
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().kind(), sync::SyncCycleError::Kind::kUnreachable);
    EXPECT_EQ(rows(*a_, "SELECT last_synced_usn FROM sync_state"),
              std::vector<std::string>{c.cursor});
    EXPECT_EQ(rows(*a_, "SELECT exp || ' ' || level FROM pet_state"),
              std::vector<std::string>{"0 1"});
    EXPECT_EQ(rows(*a_, "SELECT COUNT(*) FROM sync_outbox WHERE event_id = 'forged'"),
              std::vector<std::string>{"0"});
  }
  service_->clear_faults();
  settle();
  EXPECT_EQ(rows(*a_, "SELECT COUNT(*) FROM review_log"), std::vector<std::string>{"1"});
  EXPECT_EQ(rows(*a_, "SELECT exp || ' ' || level FROM pet_state"),
            rows(*b_, "SELECT exp || ' ' || level FROM pet_state"));
}

// The same account signed in with another letter case keeps its binding: nothing is pulled or
// backfilled again, and no event is queued twice.
TEST_F(TwoDevicesTest, AnotherLetterCaseIsTheSameAccount) {
  review(*a_, builtin_[0], 3);
  ASSERT_TRUE(a_->sync());
  const auto cursor = rows(*a_, "SELECT last_synced_usn FROM sync_state");
  a_->set_email("Learner@Example.COM");
  ASSERT_TRUE(a_->sync());
  EXPECT_EQ(rows(*a_, "SELECT last_synced_usn FROM sync_state"), cursor);
  EXPECT_EQ(rows(*a_, "SELECT COUNT(*) FROM sync_outbox"), std::vector<std::string>{"1"});
  service_->with_store([&](fake_service::Store& store) {
    EXPECT_EQ(store.sync.accounts[fake_service::email_key(kEmail)].events.size(), 1u);
  });
}

}  // namespace
}  // namespace talmo::testing
