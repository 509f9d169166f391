// Two user profiles (two HOMEs) of one machine signed in to one account through the test web
// service, each with its own folder and vault and the machine's one machine-id file: both stay
// signed in, and a profile signed in under the machine's identity before keeps it.
#include "auth/profile_device_identity.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "auth/profile.h"
#include "auth/session.h"
#include "auth/sign_in.h"
#include "device/machine_id.h"
#include "fake_service/fake_service.h"
#include "testing/fake_app_handle.h"
#include "testing/fake_sync_access.h"
#include "testing/fake_vault.h"
#include "testing/migrated_db.h"
#include "testing/temp_dir.h"

namespace talmo::auth {
namespace {

constexpr const char* kAccount = "ann@example.com";
constexpr const char* kPassword = "pw-ann";
constexpr const char* kMachineId = "3d1219c7c4c5404aaa1f6d2a48adfda4";
constexpr const char* kApp = "app.talmo.desktop";

// One user profile: its application-data folder (beside its database), its vault.
struct Profile {
  Profile(const std::string& base_url, const std::filesystem::path& machine_id_file) {
    services.client = std::make_shared<AccountClient>(base_url);
    services.vault = vault;
    services.sync = std::make_shared<testing::FakeSyncAccess>();
    services.device_identity = profile_device_identity(vault, {machine_id_file, kApp, {}});
    services.lock_wait.sleep = [](std::chrono::milliseconds) {};
  }

  Result<AuthStatus> sign_in() { return auth_login(services, app, db.pool(), kAccount, kPassword); }
  bool signed_in() { return auth_me(services, app).ok() && get_auth_status(*vault).logged_in; }

  testing::MigratedDb db;
  testing::FakeAppHandle app{db.dir()};
  std::shared_ptr<testing::FakeVault> vault = std::make_shared<testing::FakeVault>();
  AccountServices services;
};

class TwoProfilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_GT(service_.start(), 0);
    service_.add_user(kAccount, kPassword);
    std::ofstream(machine_id_file_) << kMachineId << '\n';
  }

  std::size_t sessions() {
    std::size_t count = 0;
    service_.with_store([&](fake_service::Store& store) { count = store.sessions.size(); });
    return count;
  }

  fake_service::FakeService service_;
  testing::TempDir machine_;
  const std::filesystem::path machine_id_file_ = machine_.path() / "machine-id";
  const std::string machine_identity_ = *device::hashed_machine_identity(kMachineId, kApp);
};

TEST_F(TwoProfilesTest, BothStaySignedIn) {
  const struct {
    const char* name;
    bool first_signed_in_before;  // under the machine's identity, by an earlier version
  } cases[] = {{"two new profiles", false}, {"the first signed in before", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    service_.with_store([](fake_service::Store& store) { store.sessions.clear(); });
    Profile first(service_.base_url(), machine_id_file_);
    Profile second(service_.base_url(), machine_id_file_);
    if (c.first_signed_in_before) {
      std::optional<std::string> token;
      service_.with_store([&](fake_service::Store& store) {
        token = fake_service::open_session(store, fake_service::email_key(kAccount),
                                           {{"deviceIdHash", machine_identity_}});
      });
      ASSERT_TRUE(token);
      ASSERT_TRUE(save_session(*first.vault, {*token, kAccount}));
    } else {
      ASSERT_TRUE(first.sign_in());
    }
    ASSERT_TRUE(second.sign_in());

    EXPECT_TRUE(first.signed_in());
    EXPECT_TRUE(second.signed_in());
    const Result<std::string> first_id = first.services.device_identity(first.db.dir());
    const Result<std::string> second_id = second.services.device_identity(second.db.dir());
    ASSERT_TRUE(first_id && second_id);
    EXPECT_NE(*first_id, *second_id);
    EXPECT_EQ(*first_id == machine_identity_, c.first_signed_in_before);
    // Signing in again replaces the profile's own session, not the other's.
    ASSERT_TRUE(first.sign_in());
    EXPECT_TRUE(second.signed_in());
    EXPECT_EQ(sessions(), 2u);
  }
}

}  // namespace
}  // namespace talmo::auth
