/*
 * Signs Ann in against the fake service and vault, calls auth_logout, then looks at the traces it
 * leaves: cycles run, requests sent, the vault entry and the events. Each refusal must leave the
 * session stored, except where the vault itself fails and no event may claim that it is gone.
 */
#include "auth/sign_out.h"

#include <gtest/gtest.h>

#include "testing/account_fixture.h"
#include "testing/learning_rows.h"

namespace talmo::auth {
namespace {

class SignOutTest : public testing::AccountFixture {
 protected:
  // Logs in through the client and saves the token directly, not through auth_login, so no event
  // or sync request is left over. Clearing the log makes later counts cover the sign-out alone.
  void sign_in_as_ann() {
    service_.add_user("ann@example.com", "pw");
    const auto reply = services_.client->post(
        "/api/auth/login",
        Json{{"email", "ann@example.com"}, {"password", "pw"}, {"deviceIdHash", "d"}});
    ASSERT_TRUE(reply.ok());
    ASSERT_TRUE(save_session(*vault_, {(*reply)["sessionToken"], "ann@example.com"}).ok());
    service_.clear_requests();
  }
};

TEST_F(SignOutTest, SyncsFirstThenEndsTheSessionEverywhere) {
  sign_in_as_ann();
  ASSERT_TRUE(auth_logout(services_, app_, db_.pool(), /*force=*/false).ok());
  EXPECT_EQ(sync_->cycles_for(), std::vector<std::string>{"ann@example.com"});
  EXPECT_EQ(sync_->outcomes(), std::vector<bool>{true});
  EXPECT_FALSE(vault_->get().has_value());
  const auto log = service_.requests();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].path, "/api/auth/logout");
  EXPECT_TRUE(log[0].authorization->starts_with("Bearer token-"));
  ASSERT_EQ(app_.events().size(), 1u);
  EXPECT_EQ(app_.events()[0].second.dump(), R"({"logged_in":false,"email":null})");
}

TEST_F(SignOutTest, FailedSyncKeepsTheSessionUnlessForced) {
  sign_in_as_ann();
  sync_->fail_cycles("SessionInvalid");
  const auto kept = auth_logout(services_, app_, db_.pool(), /*force=*/false);
  ASSERT_FALSE(kept.ok());
  EXPECT_EQ(kept.error(), AppError::auth("sync_pending"));
  EXPECT_TRUE(load_session(*vault_).has_value());
  // The failed cycle is recorded as well, although the sign-out stops there.
  EXPECT_EQ(sync_->outcomes(), std::vector<bool>{false});
  EXPECT_TRUE(service_.requests().empty());
  EXPECT_TRUE(app_.events().empty());

  // Forced with the service gone: the request fails silently and the session still goes.
  service_.stop();
  ASSERT_TRUE(auth_logout(services_, app_, db_.pool(), /*force=*/true).ok());
  EXPECT_FALSE(vault_->get().has_value());
  // Still the one cycle of the refused attempt: forcing adds none.
  EXPECT_EQ(sync_->cycles_for().size(), 1u);
  EXPECT_EQ(app_.events().size(), 1u);
}

TEST_F(SignOutTest, AnUnconfirmedAccountIsSignedOutWithoutASync) {
  sign_in_as_ann();
  {
    // The block gives the connection back before auth_logout takes one from the pool.
    auto connection = db_.connection();
    testing::exec(*connection, "UPDATE sync_state SET confirmation_pending = 1 WHERE id = 1");
  }
  sync_->fail_cycles("AwaitingConfirmation");  // what a cycle would say, were one run
  ASSERT_TRUE(auth_logout(services_, app_, db_.pool(), /*force=*/false).ok());
  EXPECT_TRUE(sync_->cycles_for().empty());
  EXPECT_FALSE(vault_->get().has_value());
  EXPECT_EQ(app_.events().size(), 1u);
}

TEST_F(SignOutTest, BusySyncKeepsTheSession) {
  sign_in_as_ann();
  sync_->hold(true);
  // The lock stays taken, so the wait runs out and the sign-out stops before any cycle.
  EXPECT_EQ(auth_logout(services_, app_, db_.pool(), false).error(),
            AppError::auth("device_busy_retry"));
  EXPECT_TRUE(load_session(*vault_).has_value());
}

TEST_F(SignOutTest, SignedOutAlreadySucceedsWithoutRequests) {
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(auth_logout(services_, app_, db_.pool(), false).ok());
  EXPECT_TRUE(service_.requests().empty());
  EXPECT_TRUE(sync_->cycles_for().empty());
  // One event for each call: windows are told even when no session was stored.
  EXPECT_EQ(app_.events().size(), 2u);
}

TEST_F(SignOutTest, VaultThatCannotRemoveReportsKeychainWithoutEvent) {
  sign_in_as_ann();
  vault_->fail(true);  // also makes the session unreadable: nothing to sync
  // Forced, and with no readable session, the call goes straight to the removal, so the error can
  // come only from there.
  EXPECT_EQ(auth_logout(services_, app_, db_.pool(), true).error(), AppError::auth("keychain"));
  EXPECT_TRUE(app_.events().empty());
}

}  // namespace
}  // namespace talmo::auth
