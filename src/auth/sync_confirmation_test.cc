/*
 * Tests the hold that a sign-in puts on sync when the service, not the user, named the account.
 * The fixture supplies a local database, a vault and a fake service; sign-ins go through
 * complete_sign_in, and cycles run over HTTP against that service. The tests then compare three
 * views: the flag in sync_state, the requests the service received and the sync reasons asked for.
 * One test follows a device from offline learning to its first upload, one tabulates when a
 * sign-in holds sync, and one covers the signed-out case.
 */
#include "auth/sync_confirmation.h"

#include <gtest/gtest.h>

#include "auth/sign_in.h"
#include "db/query.h"
#include "http/http_client.h"
#include "review/submit_review.h"
#include "sync/cycle.h"
#include "sync/state.h"
#include "testing/account_fixture.h"
#include "testing/column_texts.h"
#include "testing/fake_clock.h"
#include "testing/learning_rows.h"
#include "time/format.h"
#include "vocab/vocab_edits.h"

namespace talmo::auth {
namespace {

using testing::exec;

constexpr const char* kGoogleEmail = "google.user@example.com";

class SyncConfirmationTest : public testing::AccountFixture {
 protected:
  // The service must know both accounts before open_session can open a session for either of them.
  void SetUp() override {
    AccountFixture::SetUp();
    service_.add_user(kGoogleEmail, "pw");
    service_.add_user("ann@example.com", "pw");
  }

  // A session the service knows, as its exchange would hand it out.
  std::string open_session(const std::string& email) {
    std::string token;
    // The store is reached only inside the callback, so the token is copied out to outlive it.
    service_.with_store([&](fake_service::Store& store) {
      token = *fake_service::open_session(store, fake_service::email_key(email),
                                          {{"deviceIdHash", testing::kTestDeviceId}});
    });
    return token;
  }

  // Each call opens a new session, so a test can sign in repeatedly, switching accounts without
  // signing out in between.
  Result<AuthStatus> sign_in(const std::string& email, AccountNamedBy named_by) {
    return complete_sign_in(services_, app_, db_.pool(), open_session(email), email, named_by);
  }

  // One real cycle over loopback with the stored session.
  sync::CycleStatus sync_once() {
    const auto session = load_session(*vault_);
    EXPECT_TRUE(session.has_value());
    const sync::SyncContext context{
        .pool = db_.pool(),
        .clock = clock_,
        .transport = sync::http_sync_transport(client_, service_.base_url(), session->token),
        .account_current = nullptr};
    return sync::run_sync_cycle(context, session->email);
  }

  // Reads the stored flag whether or not anyone is signed in, unlike sync_confirmation_pending,
  // which answers false without a session. The tests use both to tell a cleared flag from a hidden
  // one.
  bool pending() {
    auto connection = db_.connection();
    return *sync::confirmation_pending(*connection);
  }

  // Keeps only sync paths, so other requests to the service cannot make a held cycle look as if it
  // had exchanged data.
  std::vector<std::string> sync_requests() {
    std::vector<std::string> paths;
    for (const auto& request : service_.requests()) {
      if (request.path.starts_with("/api/sync/")) paths.push_back(request.path);
    }
    return paths;
  }

  testing::FakeClock clock_{from_unix_millis(1784016000000)};
  std::shared_ptr<const http::HttpClient> client_ = std::make_shared<http::HttpClient>();
};

// Learns offline, signs in, tries to sync while held, confirms and then syncs twice. The order
// matters: the review must exist before the sign-in to show that earlier local data is held back
// too.
TEST_F(SyncConfirmationTest, NothingSyncsBeforeTheUserConfirmsThenEverythingOnce) {
  // Offline learning on a device no account has ever been bound to.
  {
    auto connection = db_.connection();
    testing::add_card(*connection, {.word = "apple", .deck_id = 1, .uid = "uid-apple"});
  }
  const auto own = vocab::add_vocab(
      db_.pool(), clock_, {.deck_id = 6, .card = {.word = "élan", .meaning = "hăng hái"}});
  ASSERT_TRUE(own);
  // This review is the one event expected on the service at the end, and its outbox row supplies
  // the event id searched for below.
  ASSERT_TRUE(review::submit_review(db_.pool(), clock_, own->id, 3, {}));

  ASSERT_TRUE(sign_in(kGoogleEmail, AccountNamedBy::kService));
  EXPECT_TRUE(*sync_confirmation_pending(services_, db_.pool()));
  // The second attempt shows that a held cycle does not use up the hold.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const sync::CycleStatus held = sync_once();
    ASSERT_FALSE(held);
    EXPECT_EQ(held.error().kind(), sync::SyncCycleError::Kind::kAwaitingConfirmation);
  }
  EXPECT_TRUE(sync_requests().empty()) << "nothing pushed to, or pulled from, the new account";
  {
    auto connection = db_.connection();
    // A held cycle must not bind the local data to the account either, or the next sign-in would
    // treat that account as already known.
    EXPECT_EQ(sync::load_sync_state(*connection)->account_email, std::nullopt);
  }

  // A confirmation for an account other than the signed-in one changes nothing.
  EXPECT_EQ(confirm_sync_account(services_, db_.pool(), "someone@example.com").error(),
            AppError::auth("account_changed"));
  EXPECT_TRUE(pending());
  // The sign-in itself asked for a sync with the reason "login"; the refused confirmation adds no
  // request.
  EXPECT_TRUE(sync_->requests() == std::vector<std::string>{"login"});

  // The capitals differ from the address signed in with, which must still count as the same
  // account.
  ASSERT_TRUE(confirm_sync_account(services_, db_.pool(), "Google.User@example.com"));
  EXPECT_FALSE(*sync_confirmation_pending(services_, db_.pool()));
  EXPECT_EQ(sync_->requests(), (std::vector<std::string>{"login", "account_confirmed"}));
  ASSERT_TRUE(sync_once());
  // The second cycle has nothing new to send; it is here to expose a repeated upload.
  ASSERT_TRUE(sync_once());

  service_.with_store([&](fake_service::Store& store) {
    // Two cards were added locally, but only one reaches the account.
    const auto& data = store.sync.accounts[fake_service::email_key(kGoogleEmail)];
    EXPECT_EQ(data.events.size(), 1u);
    EXPECT_EQ(data.cards.size(), 1u);
  });
  // The store would still hold one event if the same one were sent twice, so the pushes are
  // counted from the request bodies that contain its id.
  int pushes_of_the_review = 0;
  auto connection = db_.connection();
  const std::string event_id =
      testing::column_texts(*connection, "SELECT event_id FROM sync_outbox").at(0);
  for (const auto& request : service_.requests()) {
    if (request.path == "/api/sync/push" && request.body.find(event_id) != std::string::npos) {
      ++pushes_of_the_review;
    }
  }
  EXPECT_EQ(pushes_of_the_review, 1);
  // The event's row is still in the outbox after the upload, so completion shows in needs_push and
  // not in an empty table.
  EXPECT_EQ(
      *db::query_integer(*connection, "SELECT count(*) FROM sync_outbox WHERE needs_push = 1"), 0);
}

// Whether a sign-in holds sync depends on who named the account and on the account the local
// data is already bound to.
TEST_F(SyncConfirmationTest, OnlyAnAccountTheUserDidNotNameAndIsNewToTheDataWaits) {
  // The fields bound and pending_before describe the database before the sign-in; pending_after is
  // the flag the sign-in must leave behind.
  struct Case {
    const char* name;
    AccountNamedBy named_by;
    std::optional<std::string> bound;
    bool pending_before;
    bool pending_after;
  };
  // A service-named account waits unless the data is already bound to it, compared without regard
  // to case. Signing in again to a bound account that still waits does not confirm it, while a
  // typed e-mail clears a flag that was set.
  const Case cases[] = {
      {"Google, nothing bound", AccountNamedBy::kService, std::nullopt, false, true},
      {"Google, the bound account in another case", AccountNamedBy::kService,
       "Google.User@Example.com", false, false},
      {"Google, the bound account still unconfirmed", AccountNamedBy::kService, kGoogleEmail, true,
       true},
      {"Google, another account bound (switch)", AccountNamedBy::kService, "ann@example.com", false,
       true},
      {"typed e-mail, nothing bound", AccountNamedBy::kUser, std::nullopt, true, false},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    {
      auto connection = db_.connection();
      // Both columns are rewritten for each row because the sign-in of the previous row may have
      // changed them. An empty bound value is stored as NULL, meaning no account.
      exec(*connection,
           "UPDATE sync_state SET account_email = ?1, confirmation_pending = ?2 WHERE id = 1",
           row.bound, row.pending_before ? 1 : 0);
    }
    const std::string email =
        row.named_by == AccountNamedBy::kUser ? "ann@example.com" : kGoogleEmail;
    ASSERT_TRUE(sign_in(email, row.named_by));
    EXPECT_EQ(pending(), row.pending_after);
    EXPECT_EQ(*sync_confirmation_pending(services_, db_.pool()), row.pending_after);
  }
}

// The flag is set directly because no sign-in happens here. It must survive both calls, so that
// signing out is no way to lose the wait.
TEST_F(SyncConfirmationTest, SignedOutThereIsNothingToConfirm) {
  auto connection = db_.connection();
  exec(*connection, "UPDATE sync_state SET confirmation_pending = 1 WHERE id = 1");
  EXPECT_FALSE(*sync_confirmation_pending(services_, db_.pool()));
  EXPECT_EQ(confirm_sync_account(services_, db_.pool(), kGoogleEmail).error(),
            AppError::auth("not_logged_in"));
  EXPECT_TRUE(pending());
}

}  // namespace
}  // namespace talmo::auth
