/*
 * Runs sign-in and registration through the account fixture: a fake service answers the requests,
 * a fake sync records what it is asked, and a database holds the learning data. The account-switch
 * tests first bind the data to Ann and fill it, then sign in and count rows to see what was kept
 * or wiped; binding and filling must come before the login that reads them. Refusals are also
 * checked for traces such as a stored session, an event or a sync request, which the returned
 * error alone would not reveal.
 */
#include "auth/sign_in.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <optional>

#include "auth/profile.h"
#include "db/query.h"
#include "testing/account_fixture.h"
#include "testing/column_texts.h"
#include "testing/learning_rows.h"

namespace talmo::auth {
namespace {

using testing::exec;

class SignInTest : public testing::AccountFixture {
 protected:
  // With both variables removed, a device name can come only from gethostname, whatever the shell
  // running the tests exports.
  void SetUp() override {
    AccountFixture::SetUp();
    ::unsetenv("COMPUTERNAME");
    ::unsetenv("HOSTNAME");
    service_.add_user("Ann@Example.com", "pw-ann");
    service_.add_user("bob@example.com", "pw-bob");
  }

  // Makes the data look as if it had already synced as `email`. The 42 is there so that a test can
  // see it return to 0.
  void bind_to(const std::string& email) {
    auto c = db_.connection();
    exec(*c, "UPDATE sync_state SET account_email = ?1, last_synced_usn = 42 WHERE id = 1", email);
  }

  // Learning data of the bound account: cards in the user deck, another user deck and a built-in
  // deck, a review, an outbox event, an achievement and a changed pet.
  void fill_learning_data(bool unpushed) {
    // `unpushed` decides only the needs_push mark of the outbox event. The cards are three in
    // either case, the number the tests compare with.
    auto c = db_.connection();
    exec(*c,
         "INSERT INTO decks (id, name, level, is_builtin, is_active) VALUES (40, 'Mine', 'custom', "
         "0, 1)");
    // Decks 6 and 1 are not inserted here, so the fixture's database must already have them.
    testing::add_card(*c, {.word = "own", .deck_id = 6});
    testing::add_card(*c, {.word = "other own", .deck_id = 40});
    const auto builtin = testing::add_card(*c, {.word = "apple", .deck_id = 1});
    exec(*c, "INSERT INTO review_log (card_id, rating) VALUES (?1, 3)", builtin);
    exec(*c,
         "INSERT INTO sync_outbox (event_id, event_type, card_uid, occurred_at, needs_push) "
         "VALUES ('e1', 'review', 'u1', '2026-01-01T00:00:00.000Z', ?1)",
         unpushed ? 1 : 0);
    exec(*c, "INSERT INTO achievement_unlocks (key) VALUES ('first_review')");
    // Hunger, exp, level and pause get values that a reset must change; position_x gets one that a
    // reset must leave alone.
    exec(*c,
         "UPDATE pet_state SET hunger_level = 10, exp = 55, level = 3, is_paused = 1, "
         "position_x = 7 WHERE id = 1");
  }

  std::int64_t count(std::string_view sql) {
    auto c = db_.connection();
    return *db::query_integer(*c, sql);
  }

  Result<AuthStatus> login(const std::string& email, const std::string& password) {
    return auth_login(services_, app_, db_.pool(), email, password);
  }
};

TEST_F(SignInTest, FirstSignInStoresSessionTellsWindowsAndAsksForSync) {
  const auto status = login("Ann@Example.com", "pw-ann");
  ASSERT_TRUE(status.ok()) << status.error().message();
  EXPECT_EQ(Json(*status).dump(), R"({"logged_in":true,"email":"Ann@Example.com"})");
  const auto session = load_session(*vault_);
  ASSERT_TRUE(session.has_value());
  EXPECT_EQ(session->email, "Ann@Example.com");
  EXPECT_FALSE(session->token.empty());
  // An ASSERT, because the next line indexes the list and must not run when it is empty.
  ASSERT_EQ(app_.events().size(), 1u);
  EXPECT_EQ(app_.events()[0].first, "auth://changed");
  EXPECT_EQ(sync_->requests(), std::vector<std::string>{"login"});

  // The body carries the hashed identity unchanged and the system's host name, though the
  // session exports no HOSTNAME.
  char host[256] = {};
  // The same limit of 255 bytes as in local_device_name, so a long name is cut at the same place
  // on both sides.
  ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
  const auto body = Json::parse(service_.requests().at(0).body);
  // The whole body is compared, so a member too many fails as surely as one missing.
  EXPECT_EQ(body.dump(), Json({{"email", "Ann@Example.com"},
                               {"password", "pw-ann"},
                               {"deviceIdHash", testing::kTestDeviceId},
                               {"deviceName", host}})
                             .dump());
}

TEST_F(SignInTest, RefusalsAndRepliesWithoutTokenChangeNothing) {
  const struct {
    const char* name;
    // 0 sets no fault: the fake service then judges the password itself and refuses it.
    int status;
    const char* body;
    AppError expected;
  } kCases[] = {
      {"wrong password", 0, "", AppError::auth("invalid_credentials")},
      {"no token", 200, R"({"user":{}})", AppError::network("network")},
      {"token as number", 200, R"({"sessionToken":5})", AppError::network("network")},
      {"device limit", 403, R"({"error":{"code":"device_limit"}})", AppError::auth("device_limit")},
  };
  for (const auto& row : kCases) {
    SCOPED_TRACE(row.name);
    // A fault left from the row before could otherwise answer this one.
    service_.clear_faults();
    if (row.status != 0) {
      service_.add_fault({.path = "/api/auth/login", .status = row.status, .body = row.body});
    }
    // The password is wrong in every row; where a fault is set, its reply decides the outcome
    // instead.
    const auto status = login("Ann@Example.com", "not-the-password");
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error(), row.expected);
  }
  // Checked once after the loop: nothing is cleared from the vault, the events or the sync
  // requests between rows, so a trace left by any row would still show.
  EXPECT_FALSE(vault_->get().has_value());
  EXPECT_TRUE(app_.events().empty());
  EXPECT_TRUE(sync_->requests().empty());
}

TEST_F(SignInTest, SameAccountInAnyLetterCaseKeepsTheData) {
  bind_to("ann@example.com");
  // Were this taken for a switch, the unpushed event would call for a sync cycle first; the empty
  // cycles_for below shows that none ran.
  fill_learning_data(/*unpushed=*/true);
  ASSERT_TRUE(login("ANN@example.COM", "pw-ann").ok());
  EXPECT_EQ(count("SELECT COUNT(*) FROM vocab_cards"), 3);
  EXPECT_EQ(count("SELECT COUNT(*) FROM review_log"), 1);
  EXPECT_FALSE(sync_->held());
  EXPECT_TRUE(sync_->cycles_for().empty());
}

TEST_F(SignInTest, SwitchWipesEveryUserDeckAndResetsThePet) {
  bind_to("Ann@Example.com");
  // With nothing left to push, the switch needs neither a cycle nor a stored session of Ann's.
  fill_learning_data(/*unpushed=*/false);
  ASSERT_TRUE(login("bob@example.com", "pw-bob").ok());
  EXPECT_EQ(count("SELECT COUNT(*) FROM vocab_cards WHERE deck_id IN (6, 40)"), 0);
  // The card in the built-in deck stays, but its review and its srs_state row must go, as the loop
  // below checks.
  EXPECT_EQ(count("SELECT COUNT(*) FROM vocab_cards WHERE deck_id = 1"), 1);
  // The user's deck stays as an empty deck: a switch removes its cards, not its row.
  EXPECT_EQ(count("SELECT COUNT(*) FROM decks WHERE id = 40"), 1);
  for (const char* table :
       {"review_log", "srs_state", "sync_outbox", "achievement_unlocks", "feeding_sessions"}) {
    SCOPED_TRACE(table);
    EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM ") + table), 0);
  }
  // Counting the rows that meet every condition checks the whole reset at once: hunger, exp, level
  // and pause leave their filled values, while position_x keeps its 7.
  EXPECT_EQ(count("SELECT COUNT(*) FROM pet_state WHERE hunger_level = 80.0 AND exp = 0 AND "
                  "level = 1 AND is_paused = 0 AND position_x = 7"),
            1);
  // The data now belongs to Bob, and last_synced_usn is back from 42 to 0, so no position reached
  // as Ann carries over to him.
  EXPECT_EQ(count("SELECT COUNT(*) FROM sync_state WHERE account_email = 'bob@example.com' AND "
                  "last_synced_usn = 0"),
            1);
  // The lock must be free again after the switch, or later syncs would find it taken.
  EXPECT_FALSE(sync_->held());
  EXPECT_EQ(load_session(*vault_)->email, "bob@example.com");
}

TEST_F(SignInTest, SwitchWithUnpushedDataPushesFirstOrRefuses) {
  bind_to("Ann@Example.com");
  fill_learning_data(/*unpushed=*/true);
  // Needed because the push runs as Ann. Without her session the switch is refused outright, as
  // the next test shows.
  ASSERT_TRUE(save_session(*vault_, {"ann-token", "Ann@Example.com"}).ok());

  sync_->fail_cycles("Unreachable(\"offline\")");
  const auto refused = login("bob@example.com", "pw-bob");
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), AppError::auth("sync_pending"));
  // All three cards and the event still marked for push show that the refusal came before any
  // wipe.
  EXPECT_EQ(count("SELECT COUNT(*) FROM vocab_cards"), 3);
  EXPECT_EQ(count("SELECT COUNT(*) FROM sync_outbox WHERE needs_push = 1"), 1);
  // The service had already accepted Bob's password, yet Ann's session is the one still stored:
  // the guard runs before the save.
  EXPECT_EQ(load_session(*vault_)->email, "Ann@Example.com");
  // The refusal must give the lock back too, or the second attempt below would end as busy.
  EXPECT_FALSE(sync_->held());

  // Nothing as the failure text lets cycles succeed again.
  sync_->fail_cycles(std::nullopt);
  ASSERT_TRUE(login("bob@example.com", "pw-bob").ok());
  // One cycle for each attempt, the failed and the successful one, both as Ann. None runs as Bob,
  // whose sync is only requested.
  EXPECT_EQ(sync_->cycles_for(), (std::vector<std::string>{"Ann@Example.com", "Ann@Example.com"}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM vocab_cards WHERE deck_id = 6"), 0);
}

TEST_F(SignInTest, SwitchWithUnpushedDataAndNoSessionIsRefused) {
  bind_to("Ann@Example.com");
  fill_learning_data(/*unpushed=*/true);
  // No session is stored, so there is no account under which the waiting event could be pushed,
  // and wiping it would lose it.
  const auto refused = login("bob@example.com", "pw-bob");
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), AppError::auth("sync_pending"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM vocab_cards"), 3);
}

TEST_F(SignInTest, SwitchWhileSyncRunsFailsBusyAndWipesNothing) {
  bind_to("Ann@Example.com");
  fill_learning_data(/*unpushed=*/false);
  // The lock counts as taken by a running sync. The switch needs it even with nothing to push,
  // because the wipe must not run beside a sync.
  sync_->hold(true);
  const auto busy = login("bob@example.com", "pw-bob");
  ASSERT_FALSE(busy.ok());
  EXPECT_EQ(busy.error(), AppError::auth("device_busy_retry"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM vocab_cards"), 3);
  EXPECT_FALSE(vault_->get().has_value());
  sync_->hold(false);
  // The same login passes once the lock is free: the failed attempt left nothing in its way.
  EXPECT_TRUE(login("bob@example.com", "pw-bob").ok());
}

TEST_F(SignInTest, FailedSaveReportsKeychainWithoutEvent) {
  // check_session_fits is given no vault and so passes; the sign-in fails later, where the vault
  // itself is used.
  vault_->fail(true);
  const auto status = login("Ann@Example.com", "pw-ann");
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error(), AppError::auth("keychain"));
  EXPECT_TRUE(app_.events().empty());
  EXPECT_TRUE(sync_->requests().empty());
}

TEST_F(SignInTest, ASwitchWhoseSessionCannotBeStoredWipesNothing) {
  bind_to("Ann@Example.com");
  fill_learning_data(/*unpushed=*/false);
  // A token of 3000 letters is over the bound of 1280 units, so check_session_fits refuses it
  // before the guard can wipe anything.
  service_.add_fault({.path = "/api/auth/login",
                      .status = 200,
                      .body = Json{{"sessionToken", std::string(3000, 't')}}.dump()});
  const auto status = login("bob@example.com", "pw-bob");
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error(), AppError::auth("keychain"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM vocab_cards"), 3);
  auto c = db_.connection();
  // The binding is checked as well as the cards: a guard that had run would have moved it to Bob.
  EXPECT_EQ(testing::column_texts(*c, "SELECT account_email FROM sync_state"),
            std::vector<std::string>{"Ann@Example.com"});
}

TEST_F(SignInTest, RegisterSendsOnlyThePresentAttribution) {
  const struct {
    std::optional<Json> utm;
    const char* expected_body;
  } kCases[] = {
      {std::nullopt, R"({"email":"new@example.com","password":"longpassword","name":"Vịt 7"})"},
      {Json{{"source", "ads"}},
       R"({"email":"new@example.com","password":"longpassword","name":"Vịt 7","utm":{"source":"ads"}})"},
  };
  for (const auto& row : kCases) {
    SCOPED_TRACE(row.expected_body);
    // Both rows register the same address, so the account made by the first is removed before the
    // second.
    service_.with_store([](fake_service::Store& store) { store.users.erase("new@example.com"); });
    // Makes at(0) below the request of this row.
    service_.clear_requests();
    ASSERT_TRUE(auth_register(services_, "new@example.com", "longpassword", "Vịt 7", row.utm).ok());
    // Compared as text, which fixes the order of the members and shows the name sent as plain
    // UTF-8 without escapes.
    EXPECT_EQ(service_.requests().at(0).body, row.expected_body);
  }
  EXPECT_FALSE(vault_->get().has_value());
  // The new account is unconfirmed until the e-mail link is followed.
  EXPECT_EQ(login("new@example.com", "longpassword").error(), AppError::auth("email_unverified"));
}

// What the forms refuse is refused here too, before anything is sent.
TEST_F(SignInTest, FieldsTheFormsRefuseAreRefusedBeforeAnythingIsSent) {
  // Bounds count characters: an address of two-byte letters is as long as its ASCII twin.
  const auto email = [](std::size_t chars) {
    // "@example.com" takes 12 characters, so email(254) has 242 letters before it and is 496 bytes
    // long. Adding 12 to i, rather than taking it from chars, keeps the unsigned sum from wrapping
    // for small lengths.
    std::string text;
    for (std::size_t i = 0; i + 12 < chars; ++i) text += "\u00E9";
    return text + "@example.com";
  };
  // Each letter takes two bytes, so password(1024) is 2048 bytes long and passes only if
  // characters are counted.
  const auto password = [](std::size_t chars) {
    std::string text;
    for (std::size_t i = 0; i < chars; ++i) text += "\u00FC";
    return text;
  };
  // Generic because login and auth_register return different types; both are reduced to an error
  // or nothing.
  const auto error_of = [](const auto& outcome) -> std::optional<AppError> {
    if (outcome.ok()) return std::nullopt;
    return outcome.error();
  };
  const struct {
    const char* name;
    // Kept as a function so that the call runs inside the loop, after the request log has been
    // cleared for its row.
    std::function<std::optional<AppError>()> call;
    bool refused;
  } kCases[] = {
      {"login, longest e-mail", [&] { return error_of(login(email(254), "pw")); }, false},
      {"login, e-mail too long", [&] { return error_of(login(email(255), "pw")); }, true},
      {"login, longest password", [&] { return error_of(login("a@b.c", password(1024))); }, false},
      {"login, password too long", [&] { return error_of(login("a@b.c", password(1025))); }, true},
      {"login, pasted megabytes",
       [&] { return error_of(login(email(200'000), std::string(1 << 20, 'x'))); }, true},
      {"register, e-mail too long",
       [&] { return error_of(auth_register(services_, email(255), "pw", "Ann", {})); }, true},
      {"register, password too long",
       [&] { return error_of(auth_register(services_, "a@b.c", password(1025), "Ann", {})); },
       true},
      {"forgot, longest e-mail", [&] { return error_of(auth_forgot(services_, email(254))); },
       false},
      {"forgot, e-mail too long", [&] { return error_of(auth_forgot(services_, email(255))); },
       true},
      {"login, empty e-mail", [&] { return error_of(login("", "pw")); }, true},
      {"login, e-mail without @", [&] { return error_of(login("ann.example.com", "pw")); }, true},
      {"login, empty password", [&] { return error_of(login("a@b.c", "")); }, true},
      {"register, shortest password in letters of two bytes",
       [&] { return error_of(auth_register(services_, "p@b.c", password(8), "Ann", {})); }, false},
      {"register, password one letter short",
       [&] { return error_of(auth_register(services_, "a@b.c", password(7), "Ann", {})); }, true},
      {"register, blank name",
       [&] { return error_of(auth_register(services_, "a@b.c", "longpassword", " \u3000", {})); },
       true},
      {"register, longest name",
       [&] {
         // The password helper makes a name here: 100 letters in 200 bytes, accepted because names
         // are measured in characters too.
         return error_of(auth_register(services_, "n@b.c", "longpassword", password(100), {}));
       },
       false},
      {"register, name of 100,000 letters",
       [&] {
         return error_of(auth_register(services_, "a@b.c", "longpassword", password(100'000), {}));
       },
       true},
      {"register, malformed e-mail",
       [&] { return error_of(auth_register(services_, "a@", "longpassword", "Ann", {})); }, true},
      {"forgot, empty e-mail", [&] { return error_of(auth_forgot(services_, "")); }, true},
      {"forgot, two @", [&] { return error_of(auth_forgot(services_, "a@b@c")); }, true},
  };
  for (const auto& row : kCases) {
    SCOPED_TRACE(row.name);
    service_.clear_requests();
    const auto error = row.call();
    if (row.refused) {
      EXPECT_EQ(error, AppError::auth("bad_request"));
      EXPECT_TRUE(service_.requests().empty());
    } else {
      // Passing the local check is all that is asked. The service may still refuse, for instance
      // an unknown user, so another error or none will do.
      EXPECT_NE(error, AppError::auth("bad_request"));
      // Exactly one request shows that the call reached the service and was not repeated.
      EXPECT_EQ(service_.requests().size(), 1u);
    }
  }
  // Holds after the accepted rows as well: their logins name no user the service knows, and
  // registering creates no session.
  EXPECT_FALSE(vault_->get().has_value());
}

}  // namespace
}  // namespace talmo::auth
