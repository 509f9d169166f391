#include "sync/runner.h"

#include <gtest/gtest.h>

#include "testing/column_texts.h"
#include "testing/fake_app_handle.h"
#include "testing/fake_clock.h"
#include "testing/fake_task_timer.h"
#include "testing/learning_rows.h"
#include "testing/log_capture.h"
#include "testing/migrated_db.h"
#include "testing/scripted_sync_transport.h"
#include "time/format.h"

namespace talmo::sync {
namespace {

using std::chrono::minutes;
using std::chrono::seconds;

TEST(SyncBackoffTest, CooldownAndPauseGrowWithFailuresUpToAnHour) {
  const struct {
    std::uint32_t failures;
    int cooldown;
    int pause;
  } cases[] = {{0, 15, 300},    {1, 600, 600},   {2, 1200, 1200},          {3, 2400, 2400},
               {4, 3600, 3600}, {5, 3600, 3600}, {4000000000u, 3600, 3600}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failures);
    EXPECT_EQ(sync_cooldown(c.failures), seconds(c.cooldown));
    EXPECT_EQ(scheduler_pause(c.failures), seconds(c.pause));
  }
}

TEST(SyncTriggerStateTest, GatesStartsByLockAndCooldownFromTheLastStart) {
  SyncTriggerState state;
  const SteadyTime t0{};
  ASSERT_TRUE(state.try_start(t0));
  EXPECT_FALSE(state.try_start(t0)) << "a second request while one runs";
  state.record_outcome(true);
  EXPECT_FALSE(state.try_start(t0 + seconds(10)));
  EXPECT_TRUE(state.try_start(t0 + seconds(16)));
  state.record_outcome(false);
  ASSERT_TRUE(state.try_start(t0 + seconds(16) + seconds(600)));
  state.record_outcome(false);  // two failures: 1200 s
  const SteadyTime second_start = t0 + seconds(616);
  EXPECT_FALSE(state.try_start(second_start + minutes(15)));
  EXPECT_TRUE(state.try_start(second_start + minutes(21)));
  // Sign-in's wipe holds the lock: runs skip; its release counts nothing.
  state.record_outcome(true);
  ASSERT_TRUE(state.try_acquire(std::nullopt));
  EXPECT_FALSE(state.try_start(second_start + minutes(60)));
  state.release();
  EXPECT_EQ(state.consecutive_failures(), 0u);
  EXPECT_TRUE(state.try_start(second_start + minutes(60)));
}

class FakeSessions final : public SessionSource {
 public:
  std::optional<SyncAccount> load() override {
    std::lock_guard lock(mu_);
    return account;
  }
  void clear() override {
    std::lock_guard lock(mu_);
    account.reset();
    ++clears;
  }
  std::mutex mu_;
  std::optional<SyncAccount> account = SyncAccount{"token-a", "a@x.com"};
  int clears = 0;
};

class SyncRunnerTest : public ::testing::Test {
 protected:
  SyncRunnerTest() {
    runner_ = std::make_shared<SyncRunner>(
        SyncRunnerParts{.pool = db_.shared_pool(),
                        .clock = clock_,
                        .app = app_,
                        .sessions = sessions_,
                        .connect = [this](const std::string&) { return service_.transport(); },
                        .spawn = [this](std::function<void()> task) { spawn_(std::move(task)); },
                        .trigger = trigger_,
                        .status = status_,
                        .scheduler_timer = scheduler_timer_,
                        .review_timer = review_timer_});
  }

  std::vector<std::string> requests() {
    std::vector<std::string> paths;
    for (const auto& sent : service_.sent()) paths.push_back(sent.path);
    return paths;
  }

  std::function<void(std::function<void()>)> spawn_ = [](std::function<void()> task) { task(); };
  testing::MigratedDb db_;
  testing::FakeClock clock_{from_unix_millis(1784016000000)};
  testing::FakeAppHandle app_;
  std::shared_ptr<FakeSessions> sessions_ = std::make_shared<FakeSessions>();
  std::function<SyncResult<Json>(const std::string&, const Json&)> answer_ =
      [](const std::string& path, const Json&) -> SyncResult<Json> {
    if (path == kPullPath) {
      return Json{{"events", Json::array()},
                  {"cards", Json::array()},
                  {"nextSince", 0},
                  {"hasMore", false}};
    }
    return Json{{"accepted", 0}, {"duplicates", 0}, {"clamped", 0}};
  };
  testing::ScriptedSyncTransport service_{
      [this](const std::string& path, const Json& body) { return answer_(path, body); }};
  std::shared_ptr<SyncTriggerState> trigger_ = std::make_shared<SyncTriggerState>();
  std::shared_ptr<SyncStatusState> status_ = std::make_shared<SyncStatusState>();
  std::shared_ptr<testing::FakeTaskTimer> scheduler_timer_ =
      std::make_shared<testing::FakeTaskTimer>();
  std::shared_ptr<testing::FakeTaskTimer> review_timer_ =
      std::make_shared<testing::FakeTaskTimer>();
  std::shared_ptr<SyncRunner> runner_;
};

TEST_F(SyncRunnerTest, OutcomesSetTheStatusTheCountAndTheSession) {
  EXPECT_FALSE(status_->get());
  runner_->request_sync("login");
  ASSERT_TRUE(status_->get());
  EXPECT_EQ(to_json(*status_->get()),
            Json({{"last_attempt_at_ms", 1784016000000}, {"ok", true}, {"last_error", nullptr}}));
  ASSERT_EQ(app_.events().size(), 1u);
  EXPECT_EQ(app_.events()[0].first, "sync://status-changed");

  answer_ = [](const std::string&, const Json&) -> SyncResult<Json> {
    return SyncCycleError::unreachable("server returned HTTP 502", 502);
  };
  scheduler_timer_->advance(seconds(16));
  testing::LogCapture log("talmo_lib");
  runner_->request_sync("pet_interaction");
  EXPECT_EQ(status_->get()->last_error, "server returned HTTP 502");
  EXPECT_EQ(trigger_->consecutive_failures(), 1u);
  EXPECT_NE(log.lines().find("warning talmo_lib: sync cycle unreachable: server returned HTTP 502"),
            std::string::npos)
      << log.lines();
  EXPECT_FALSE(trigger_->in_flight());

  answer_ = [](const std::string&, const Json&) -> SyncResult<Json> {
    return SyncCycleError::session_invalid();
  };
  scheduler_timer_->advance(seconds(601));
  runner_->request_sync("pet_interaction");
  EXPECT_EQ(status_->get()->last_error, "session expired");
  EXPECT_EQ(sessions_->clears, 1);
  EXPECT_EQ(trigger_->consecutive_failures(), 0u);

  // Signed out now: attempts skip silently.
  const std::size_t events = app_.events().size();
  scheduler_timer_->advance(seconds(60));
  runner_->request_sync("pet_interaction");
  EXPECT_EQ(app_.events().size(), events);
}

TEST_F(SyncRunnerTest, AnAccountChangeMidRunStopsItWithoutCountingOrPublishing) {
  answer_ = [this](const std::string&, const Json&) -> SyncResult<Json> {
    sessions_->account = SyncAccount{"token-b", "b@x.com"};  // signed in elsewhere meanwhile
    return SyncCycleError::session_invalid();
  };
  auto connection = db_.connection();
  testing::exec(*connection,
                "INSERT INTO sync_outbox (event_id, event_type, card_uid, rating, occurred_at, "
                "needs_push) VALUES ('e', 'review', 'u', 3, 't', 1)");
  runner_->request_sync("login");
  EXPECT_EQ(sessions_->clears, 0) << "the new account's session stays";
  EXPECT_FALSE(trigger_->in_flight());
  EXPECT_EQ(trigger_->consecutive_failures(), 0u);
}

TEST_F(SyncRunnerTest, AnUnconfirmedAccountHoldsEveryRunWithoutStampingTheCooldown) {
  auto connection = db_.connection();
  testing::exec(*connection, "UPDATE sync_state SET confirmation_pending = 1 WHERE id = 1");
  runner_->request_sync("login");
  EXPECT_TRUE(requests().empty());
  EXPECT_FALSE(status_->get()) << "a held run publishes nothing";

  // The user confirms at once: the sync that asks for runs, not held back by a cooldown.
  testing::exec(*connection, "UPDATE sync_state SET confirmation_pending = 0 WHERE id = 1");
  runner_->request_sync("account_confirmed");
  EXPECT_FALSE(requests().empty());
  ASSERT_TRUE(status_->get());
  EXPECT_TRUE(status_->get()->ok);
}

TEST_F(SyncRunnerTest, AFloodOfRequestsWaitsOnOneRunTaskAtATime) {
  std::vector<std::function<void()>> waiting;
  spawn_ = [&waiting](std::function<void()> task) { waiting.push_back(std::move(task)); };
  for (int i = 0; i < 1000; ++i) runner_->request_sync("pet_interaction");
  ASSERT_EQ(waiting.size(), 1u);
  waiting.front()();
  EXPECT_EQ(requests(), std::vector<std::string>{"/api/sync/pull"});

  // Once it started, the next request is a run of its own.
  scheduler_timer_->advance(seconds(601));
  runner_->request_sync("pet_interaction");
  ASSERT_EQ(waiting.size(), 2u);
  waiting.back()();
  EXPECT_EQ(requests().size(), 2u);
}

TEST_F(SyncRunnerTest, ABurstOfReviewsAsksForOneSyncAfterTheLast) {
  for (int i = 0; i < 12; ++i) {
    runner_->schedule_sync_after_review();
    review_timer_->advance(seconds(10));
  }
  EXPECT_TRUE(requests().empty());
  review_timer_->advance(seconds(19));
  EXPECT_TRUE(requests().empty());
  review_timer_->advance(seconds(1));
  EXPECT_EQ(requests(), std::vector<std::string>{"/api/sync/pull"});  // nothing to push
}

TEST_F(SyncRunnerTest, SchedulerStartsAfter15sThenPausesByFailures) {
  runner_->start_scheduler();
  scheduler_timer_->advance(seconds(14));
  EXPECT_EQ(service_.sent().size(), 0u);
  scheduler_timer_->advance(seconds(1));
  EXPECT_EQ(service_.sent().size(), 1u);
  answer_ = [](const std::string&, const Json&) -> SyncResult<Json> {
    return SyncCycleError::unreachable("down");
  };
  scheduler_timer_->advance(seconds(300));
  EXPECT_EQ(service_.sent().size(), 2u);
  scheduler_timer_->advance(seconds(599));  // one failure: 600 s
  EXPECT_EQ(service_.sent().size(), 2u);
  scheduler_timer_->advance(seconds(1));
  EXPECT_EQ(service_.sent().size(), 3u);
  sessions_->account.reset();  // signed out: wakes every 300 s, sends nothing
  scheduler_timer_->advance(seconds(1200 + 300 * 3));
  EXPECT_EQ(service_.sent().size(), 3u);
}

}  // namespace
}  // namespace talmo::sync
