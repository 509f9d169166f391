#include "shell/keychain_vault.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <thread>

#include "auth/session.h"

namespace talmo::shell {
namespace {

// Runs under tests/keyring/with-keyring.sh: a private bus with an unlocked keyring.
TEST(KeychainVaultTest, KeepsTheSessionInTheSecretService) {
  KeychainVault vault;
  EXPECT_FALSE(auth::load_session(vault).has_value());
  ASSERT_TRUE(auth::save_session(vault, {"tök-🔑", "Ánh@example.com"}).ok());
  const auto read = vault.read(auth::kSessionService, auth::kSessionAccount);
  EXPECT_EQ(read.secret, R"({"token":"tök-🔑","email":"Ánh@example.com"})");

  // Commands reach the vault from runtime threads, not the UI thread.
  std::optional<auth::StoredSession> from_worker;
  std::thread worker([&] { from_worker = auth::load_session(vault); });
  worker.join();
  ASSERT_TRUE(from_worker.has_value());
  EXPECT_EQ(from_worker->token, "tök-🔑");

  ASSERT_TRUE(auth::delete_session_entry(vault).ok());
  EXPECT_TRUE(auth::delete_session_entry(vault).ok());
  EXPECT_FALSE(auth::load_session(vault).has_value());
}

// Runs with no session bus at all: every operation fails, nothing falls back to a file.
TEST(KeychainVaultWithoutKeyringTest, FailsAsKeychain) {
  KeychainVault vault;
  EXPECT_EQ(auth::save_session(vault, {"t", "a@b.c"}).error(), AppError::auth("keychain"));
  EXPECT_TRUE(vault.read(auth::kSessionService, auth::kSessionAccount).failure.has_value());
  EXPECT_EQ(auth::delete_session_entry(vault).error(), AppError::auth("keychain"));
}

}  // namespace
}  // namespace talmo::shell

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
