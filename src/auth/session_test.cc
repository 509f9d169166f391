/*
 * Exercises the stored session in two stages: the text form is parsed on its own, then sessions
 * are saved, read, reported and removed through a fake vault. The last test drives saving past its
 * length bound and through vault failures. Each vault test builds its own vault, so the order of
 * the tests does not matter. The raw stored text is compared as well as the results.
 */
#include "auth/session.h"

#include <gtest/gtest.h>

#include "testing/fake_app_handle.h"
#include "testing/fake_vault.h"

namespace talmo::auth {
namespace {

TEST(ParseSessionTest, AcceptsBothFormsAndRejectsEverythingElse) {
  const struct {
    const char* text;
    bool valid;
  } kCases[] = {
      {R"({"token":"t","email":"a@b.c"})", true},
      {R"({"email":"a@b.c","token":"t","extra":1})", true},
      {R"(["t","a@b.c"])", true},
      {R"({"token":"t","email":""})", true},
      {R"({"token":"t"})", false},
      {R"({"token":"t","email":"a@b.c","email":"x@y.z"})", false},
      {R"({"token":1,"email":"a@b.c"})", false},
      {R"(["t"])", false},
      {R"(["t","a@b.c","x"])", false},
      {"not json", false},
  };
  for (const auto& row : kCases) {
    SCOPED_TRACE(row.text);
    const auto session = parse_session(row.text);
    EXPECT_EQ(session.has_value(), row.valid);
    // Only the token is checked, because the e-mail differs between the accepted rows. One of them
    // has an empty e-mail: empty is still text, so it parses.
    if (session) EXPECT_EQ(session->token, "t");
  }
}

TEST(StoredSessionTest, SavesLoadsAndRemovesThroughTheVault) {
  testing::FakeVault vault;
  testing::FakeAppHandle app;
  EXPECT_EQ(require_session(vault).error(), AppError::auth("not_logged_in"));
  EXPECT_EQ(Json(get_auth_status(vault)).dump(), R"({"logged_in":false,"email":null})");

  // The token has a non-ASCII letter and the address mixed case: both must be stored as given,
  // neither escaped nor lower-cased.
  ASSERT_TRUE(save_session(vault, {"tök", "Ann@Example.com"}).ok());
  EXPECT_EQ(vault.get(), R"({"token":"tök","email":"Ann@Example.com"})");
  EXPECT_EQ(Json(get_auth_status(vault)).dump(), R"({"logged_in":true,"email":"Ann@Example.com"})");

  clear_session(vault, app);
  EXPECT_FALSE(vault.get().has_value());
  EXPECT_TRUE(delete_session_entry(vault).ok());  // removing twice succeeds
  // One event for two removals: clear_session emits it, delete_session_entry on its own does not.
  ASSERT_EQ(app.events().size(), 1u);
  EXPECT_EQ(app.events()[0].first, "auth://changed");
  EXPECT_EQ(app.events()[0].second.dump(), R"({"logged_in":false,"email":null})");
}

TEST(StoredSessionTest, UnreadableCredentialIsSignedOutAndLeftInPlace) {
  testing::FakeVault vault;
  // Without an e-mail the text does not parse. Loading only reads, so the entry must still be
  // there afterwards.
  vault.put(R"({"token":"t"})");
  EXPECT_FALSE(load_session(vault).has_value());
  EXPECT_EQ(vault.get(), R"({"token":"t"})");
}

TEST(StoredSessionTest, TooLongOrRefusedSaveIsKeychainAndKeepsTheOldSession) {
  testing::FakeVault vault;
  ASSERT_TRUE(save_session(vault, {"old", "a@b.c"}).ok());
  // 1280 UTF-16 units: {"token":"","email":"a@b.c"} is 28, so 1252 more fit and 1253 do not.
  EXPECT_TRUE(save_session(vault, {std::string(1252, 'x'), "a@b.c"}).ok());
  EXPECT_EQ(save_session(vault, {std::string(1253, 'x'), "a@b.c"}).error(),
            AppError::auth("keychain"));
  // "𝄞" is one code point but two UTF-16 units.
  std::string clefs;
  // 627 clefs are 1254 units, and with the 28 around them 1282, over the bound of 1280. Counted as
  // code points they would be 655 and pass.
  for (int i = 0; i < 627; ++i) clefs += "\xF0\x9D\x84\x9E";
  EXPECT_EQ(save_session(vault, {clefs, "a@b.c"}).error(), AppError::auth("keychain"));
  // The save of 1252 letters is still the stored one; it is all ASCII, so bytes and units agree at
  // 1280.
  EXPECT_EQ(vault.get()->size(), 1252 + 28u);

  vault.fail(true);
  EXPECT_EQ(save_session(vault, {"new", "a@b.c"}).error(), AppError::auth("keychain"));
  EXPECT_EQ(delete_session_entry(vault).error(), AppError::auth("keychain"));
  EXPECT_FALSE(load_session(vault).has_value());
}

}  // namespace
}  // namespace talmo::auth
