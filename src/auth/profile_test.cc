/*
 * Runs the account requests against the fake web service and checks results, sent requests, vault
 * contents and emitted events. The fixture signs one account in from two devices and stores the
 * second session, so each test starts signed in with an empty request log. Tables of cases cover
 * name limits, the handling of error statuses and the reading of replies. The last test needs no
 * service and feeds JSON straight to auth_me_from_reply.
 */
#include "auth/profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "testing/account_fixture.h"

namespace talmo::auth {
namespace {

// Gives the tests an account with two sessions, "laptop" and "phone", of which the vault holds the
// phone's.
class ProfileTest : public testing::AccountFixture {
 protected:
  void SetUp() override {
    AccountFixture::SetUp();
    service_.add_user("ann@example.com", "pw", true, "Ann");
    for (const char* device : {"laptop", "phone"}) {
      const auto reply =
          services_.client->post("/api/auth/login", Json{{"email", "ann@example.com"},
                                                         {"password", "pw"},
                                                         {"deviceIdHash", device},
                                                         {"deviceName", device}});
      ASSERT_TRUE(reply.ok());
      // Overwritten on each pass, so the last device in the list is the one the tests act as.
      token_ = (*reply)["sessionToken"];
    }
    ASSERT_TRUE(save_session(*vault_, {token_, "ann@example.com"}).ok());
    // Drops the two logins from the log, so that requests().at(0) and the request counts refer to
    // what the test itself sends.
    service_.clear_requests();
  }

  std::string token_;  // the phone's session, this device's
};

TEST_F(ProfileTest, ReadsProfileWithDevicesAndChangesTheName) {
  const auto me = auth_me(services_, app_);
  ASSERT_TRUE(me.ok()) << me.error().message();
  EXPECT_EQ(me->email, "ann@example.com");
  EXPECT_EQ(me->name, "Ann");
  ASSERT_EQ(me->devices.size(), 2u);

  // The non-ASCII name must come back from the service byte for byte.
  ASSERT_TRUE(auth_update_profile(services_, app_, "Vịt Con 12").ok());
  EXPECT_EQ(auth_me(services_, app_)->name, "Vịt Con 12");

  // Picks the laptop. Signing out the current device instead would end the session that the
  // following calls use.
  const auto other = std::find_if(me->devices.begin(), me->devices.end(),
                                  [](const AuthDevice& d) { return !d.current; });
  ASSERT_TRUE(auth_logout_device(services_, app_, other->id).ok());
  EXPECT_EQ(auth_me(services_, app_)->devices.size(), 1u);
  // The device list is passed on as the service sent it, so the "devices" member is still there.
  EXPECT_TRUE(auth_list_devices(services_, app_)->contains("devices"));
}

// The name the form refuses is refused here too, before anything is sent.
TEST_F(ProfileTest, ANameTheFormRefusesIsNotSent) {
  // Each letter takes three bytes in UTF-8, so 100 of them are 300 bytes. The "longest" row would
  // fail if the limit counted bytes.
  const auto letters = [](std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += "\u1EA1";
    return text;
  };
  // The "blank" row ends in a no-break space, so a check that only knows ASCII white space would
  // let it through.
  const struct {
    const char* name;
    std::string value;
    bool refused;
  } kCases[] = {
      {"empty", "", true},
      {"blank", " \t\u00A0", true},
      {"longest", letters(100), false},
      {"one letter too long", letters(101), true},
      {"100,000 letters", letters(100'000), true},
  };
  for (const auto& row : kCases) {
    SCOPED_TRACE(row.name);
    // Each row counts its own requests: none for a refused name, one for an accepted name.
    service_.clear_requests();
    const Status saved = auth_update_profile(services_, app_, row.value);
    if (row.refused) {
      ASSERT_FALSE(saved.ok());
      EXPECT_EQ(saved.error(), AppError::auth("bad_request"));
    } else {
      EXPECT_TRUE(saved.ok()) << saved.error().message();
    }
    EXPECT_EQ(service_.requests().size(), row.refused ? 0u : 1u);
  }
  // A refusal made on this side must not cost the user the session.
  EXPECT_TRUE(load_session(*vault_).has_value());
}

// Each row makes the service answer one path with a given status, then checks the error, the vault
// and the number of events. Only the 401 rows may empty the vault.
TEST_F(ProfileTest, OnlyA401ClearsTheSession) {
  // Reduces the different Result types to a Status, so that all rows can share one call signature.
  const auto status_of = [](const auto& result) -> Status {
    if (result.ok()) return {};
    return result.error();
  };
  const auto me = [&] { return status_of(auth_me(services_, app_)); };
  const auto devices = [&] { return status_of(auth_list_devices(services_, app_)); };
  const auto profile = [&] { return auth_update_profile(services_, app_, "x"); };
  const struct {
    const char* path;
    int status;
    std::function<Status()> call;
    AppError expected;
    bool cleared;
  } kCases[] = {
      {"/api/auth/me", 429, me, AppError::auth("rate_limited"), false},
      {"/api/auth/me", 403, me, AppError::auth("bad_request"), false},
      {"/api/auth/me", 503, me, AppError::network("network"), false},
      {"/api/auth/profile", 404, profile, AppError::auth("bad_request"), false},
      {"/api/auth/me", 401, me, AppError::auth("session_expired"), true},
      {"/api/devices", 401, devices, AppError::auth("session_expired"), true},
      {"/api/auth/profile", 401, profile, AppError::auth("session_expired"), true},
  };
  for (const auto& row : kCases) {
    SCOPED_TRACE(std::string(row.path) + " " + std::to_string(row.status));
    // A 401 row empties the vault, so every row stores the session again.
    ASSERT_TRUE(save_session(*vault_, {token_, "ann@example.com"}).ok());
    // Four rows use "/api/auth/me", so a fault left from an earlier row could answer in place of
    // this one's.
    service_.clear_faults();
    service_.add_fault({.path = row.path, .status = row.status, .body = ""});
    // Events pile up over the rows, so only the difference belongs to this call.
    const std::size_t events_before = app_.events().size();
    const Status outcome = row.call();
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.error(), row.expected);
    EXPECT_EQ(!vault_->get().has_value(), row.cleared);
    // Clearing the session emits one event. A failure that keeps it must emit none, or listeners
    // would be told of a sign-out that did not happen.
    EXPECT_EQ(app_.events().size() - events_before, row.cleared ? 1u : 0u);
  }
}

TEST_F(ProfileTest, SignedOutCommandsSendNothingButForgotWorks) {
  // Removes the entry without the event that clear_session would emit.
  ASSERT_TRUE(delete_session_entry(*vault_).ok());
  EXPECT_EQ(auth_me(services_, app_).error(), AppError::auth("not_logged_in"));
  EXPECT_EQ(auth_logout_device(services_, app_, "x").error(), AppError::auth("not_logged_in"));
  // Must stand before auth_forgot, which does send a request. The empty log here also makes that
  // request number 0 below.
  EXPECT_TRUE(service_.requests().empty());
  ASSERT_TRUE(auth_forgot(services_, "ann@example.com").ok());
  // The password reset goes out without an authorization value.
  EXPECT_EQ(service_.requests().at(0).authorization, std::nullopt);
}

TEST_F(ProfileTest, DeviceIdIsOneEncodedPathSegment) {
  (void)auth_logout_device(services_, app_, "a/b c?é");
  // The id keeps to one segment because "/" becomes "%2F". "é" is two UTF-8 bytes, so it turns
  // into two escapes, "%C3%A9". The call's own result does not matter here.
  EXPECT_EQ(service_.requests().at(0).target, "/api/devices/a%2Fb%20c%3F%C3%A9/logout");
}

TEST(AuthMeFromReplyTest, DefaultsForMissingOrIllTypedMembersButTheEmail) {
  // In the fourth row the second device lacks "lastSeenAt", so the valid first one is dropped as
  // well. The fifth row gives a device in its array form.
  const struct {
    const char* reply;
    const char* expected;
  } kCases[] = {
      {R"({"user":{"email":"a@b.c","emailVerified":true,"name":"A","age":31}})",
       R"({"email":"a@b.c","email_verified":true,"name":"A","age":31,"devices":[]})"},
      {R"({"user":{"email":"a@b.c","age":31.5,"name":5}})",
       R"({"email":"a@b.c","email_verified":false,"name":null,"age":null,"devices":[]})"},
      {R"({"user":{"email":"a@b.c"},"devices":[{"id":"s1","lastSeenAt":"t","current":true}]})",
       R"({"email":"a@b.c","email_verified":false,"name":null,"age":null,"devices":[{"id":"s1","device_name":null,"last_seen_at":"t","current":true}]})"},
      {R"({"user":{"email":"a@b.c"},"devices":[{"id":"s1","lastSeenAt":"t","current":true},{"id":"s2","current":false}]})",
       R"({"email":"a@b.c","email_verified":false,"name":null,"age":null,"devices":[]})"},
      {R"({"user":{"email":"a@b.c"},"devices":[["s1","Laptop","t",false]]})",
       R"({"email":"a@b.c","email_verified":false,"name":null,"age":null,"devices":[{"id":"s1","device_name":"Laptop","last_seen_at":"t","current":false}]})"},
  };
  for (const auto& row : kCases) {
    SCOPED_TRACE(row.reply);
    const auto me = auth_me_from_reply(Json::parse(row.reply));
    ASSERT_TRUE(me.ok());
    // Comparing the dumped text also fixes the order of the members and the explicit nulls.
    EXPECT_EQ(Json(*me).dump(), row.expected);
  }
  // Without the account's e-mail the reply describes no profile.
  for (const char* reply :
       {"null", "[]", R"({"devices":[]})", R"({"user":"a@b.c"})", R"({"user":{}})",
        R"({"user":{"email":""}})", R"({"user":{"email":5,"name":"A"}})"}) {
    SCOPED_TRACE(reply);
    EXPECT_EQ(auth_me_from_reply(Json::parse(reply)).error(), AppError::network("network"));
  }
}

}  // namespace
}  // namespace talmo::auth
