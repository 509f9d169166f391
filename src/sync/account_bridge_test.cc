// The account flows over the real sync runner and the test web service: what sign-in and sign-out
// leave behind in the runner's back-off.
#include "sync/account_bridge.h"

#include <gtest/gtest.h>

#include "auth/sign_in.h"
#include "auth/sign_out.h"
#include "sync/client.h"
#include "testing/account_fixture.h"
#include "testing/fake_clock.h"
#include "testing/fake_task_timer.h"
#include "time/format.h"

namespace talmo::sync {
namespace {

class AccountOverRunnerTest : public testing::AccountFixture {
 protected:
  void SetUp() override {
    AccountFixture::SetUp();
    service_.add_user("ann@example.com", "pw-ann");
    auto client = std::make_shared<http::HttpClient>();
    runner_ = std::make_shared<SyncRunner>(
        SyncRunnerParts{.pool = db_.shared_pool(),
                        .clock = clock_,
                        .app = app_,
                        .sessions = std::make_shared<VaultSessionSource>(vault_, app_),
                        .connect =
                            [this, client](const std::string& token) {
                              return http_sync_transport(client, service_.base_url(), token);
                            },
                        .spawn = [](std::function<void()> task) { task(); },
                        .trigger = trigger_,
                        .status = status_,
                        .scheduler_timer = std::make_shared<testing::FakeTaskTimer>(),
                        .review_timer = std::make_shared<testing::FakeTaskTimer>()});
    services_.sync = std::make_shared<RunnerSyncAccess>(runner_);
  }

  bool pulled() {
    for (const auto& request : service_.requests()) {
      if (request.path == kPullPath) return true;
    }
    return false;
  }

  testing::FakeClock clock_{from_unix_millis(1784016000000)};
  std::shared_ptr<SyncTriggerState> trigger_ = std::make_shared<SyncTriggerState>();
  std::shared_ptr<SyncStatusState> status_ = std::make_shared<SyncStatusState>();
  std::shared_ptr<SyncRunner> runner_;
};

TEST_F(AccountOverRunnerTest, SignInAfterSignOutAnywaySyncsAtOnce) {
  ASSERT_TRUE(auth::auth_login(services_, app_, db_.pool(), "ann@example.com", "pw-ann"));
  ASSERT_TRUE(pulled()) << "the first sign-in syncs";

  // The service is down for the sign-out's last sync: the user signs out anyway.
  for (const std::string_view path : {kPushPath, kPushCardsPath, kPullPath}) {
    service_.add_fault({.path = std::string(path), .status = 503});
  }
  EXPECT_EQ(auth::auth_logout(services_, app_, db_.pool(), false).error(),
            AppError::auth("sync_pending"));
  ASSERT_EQ(trigger_->consecutive_failures(), 1u);
  ASSERT_TRUE(auth::auth_logout(services_, app_, db_.pool(), true));

  service_.clear_faults();
  service_.clear_requests();
  ASSERT_TRUE(auth::auth_login(services_, app_, db_.pool(), "ann@example.com", "pw-ann"));
  EXPECT_TRUE(pulled()) << "the new session's first sync waited for the old back-off";
  EXPECT_EQ(trigger_->consecutive_failures(), 0u);
}

// The status line must not say "up to date" beside the sign-out's "progress not synced yet".
TEST_F(AccountOverRunnerTest, SignOutSyncPublishesItsOutcomeUntilASyncSucceeds) {
  ASSERT_TRUE(auth::auth_login(services_, app_, db_.pool(), "ann@example.com", "pw-ann"));
  ASSERT_TRUE(status_->get().has_value() && status_->get()->ok);

  service_.add_fault({.path = std::string(kPullPath), .status = 503});
  ASSERT_EQ(auth::auth_logout(services_, app_, db_.pool(), false).error(),
            AppError::auth("sync_pending"));
  ASSERT_TRUE(status_->get().has_value());
  EXPECT_FALSE(status_->get()->ok);
  EXPECT_EQ(status_->get()->last_error, "server returned HTTP 503");
  const auto events = app_.events();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().first, kSyncStatusEvent);
  EXPECT_EQ(events.back().second["ok"], false);

  // Later attempts the gate skips leave the failure standing.
  runner_->request_sync("pet_interaction");
  EXPECT_FALSE(status_->get()->ok);

  service_.clear_faults();
  ASSERT_TRUE(auth::auth_logout(services_, app_, db_.pool(), false));
  EXPECT_TRUE(status_->get()->ok);
}

}  // namespace
}  // namespace talmo::sync
