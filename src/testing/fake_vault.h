// FakeVault: an in-memory credential vault whose operations can be made to fail. Thread-safe.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "host/credential_vault.h"

namespace talmo::testing {

class FakeVault final : public host::CredentialVault {
 public:
  ReadResult read(std::string_view service, std::string_view account) override {
    std::lock_guard lock(mu_);
    if (failing_) return {std::nullopt, host::VaultFailure{"vault unavailable"}};
    const auto found = secrets_.find(key(service, account));
    if (found == secrets_.end()) return {};
    return {found->second, std::nullopt};
  }
  std::optional<host::VaultFailure> write(std::string_view service, std::string_view account,
                                          const std::string& secret) override {
    std::lock_guard lock(mu_);
    if (failing_) return host::VaultFailure{"vault unavailable"};
    secrets_[key(service, account)] = secret;
    return std::nullopt;
  }
  std::optional<host::VaultFailure> remove(std::string_view service,
                                           std::string_view account) override {
    std::lock_guard lock(mu_);
    if (failing_) return host::VaultFailure{"vault unavailable"};
    secrets_.erase(key(service, account));
    return std::nullopt;
  }

  void fail(bool failing) {
    std::lock_guard lock(mu_);
    failing_ = failing;
  }
  // The raw secret of the session entry, for tests that plant or inspect it.
  void put(const std::string& secret) {
    std::lock_guard lock(mu_);
    secrets_[key("app.talmo.auth", "session")] = secret;
  }
  std::optional<std::string> get() const {
    std::lock_guard lock(mu_);
    const auto found = secrets_.find(key("app.talmo.auth", "session"));
    if (found == secrets_.end()) return std::nullopt;
    return found->second;
  }

 private:
  static std::string key(std::string_view service, std::string_view account) {
    return std::string(service) + '\n' + std::string(account);
  }

  mutable std::mutex mu_;
  std::map<std::string, std::string> secrets_;  // guarded by mu_
  bool failing_ = false;                        // guarded by mu_
};

}  // namespace talmo::testing
