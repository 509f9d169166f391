// AccountFixture: the account services over the test web service, an in-memory vault, a fake
// sync lock and a migrated database in a temp folder, for tests of the account flows. The lock
// wait does not sleep. Use from one test at a time.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "auth/account_services.h"
#include "fake_service/fake_service.h"
#include "testing/fake_app_handle.h"
#include "testing/fake_sync_access.h"
#include "testing/fake_vault.h"
#include "testing/migrated_db.h"

namespace talmo::testing {

// The identity the fixture's device reports (already hashed, as the real one is).
inline constexpr const char* kTestDeviceId = "5e0c2f4a-1b2c-8d3e-9f40-123456789abc";

class AccountFixture : public ::testing::Test {
 protected:
  AccountFixture() : app_(db_.dir()) {}

  void SetUp() override {
    ASSERT_GT(service_.start(), 0);
    services_.client = std::make_shared<auth::AccountClient>(service_.base_url());
    services_.vault = vault_;
    services_.sync = sync_;
    services_.device_identity = [](const std::filesystem::path&) -> Result<std::string> {
      return std::string(kTestDeviceId);
    };
    services_.google = {service_.base_url() + "/o/oauth2/v2/auth", "test-client", {}};
    services_.lock_wait.sleep = [](std::chrono::milliseconds) {};
  }

  fake_service::FakeService service_;
  MigratedDb db_;
  FakeAppHandle app_;
  std::shared_ptr<FakeVault> vault_ = std::make_shared<FakeVault>();
  std::shared_ptr<FakeSyncAccess> sync_ = std::make_shared<FakeSyncAccess>();
  auth::AccountServices services_;
};

}  // namespace talmo::testing
