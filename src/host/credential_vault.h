// CredentialVault: the operating system's store of secrets, one text secret per (service,
// account). The shell implements it on the Secret Service; tests use an in-memory fake. Every
// method may be called from any thread and blocks until the store has answered.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talmo::host {

// A failed vault operation, with the store's own text for the log (never shown to users).
struct VaultFailure {
  std::string text;
};

class CredentialVault {
 public:
  virtual ~CredentialVault() = default;

  // The secret, nothing when no entry exists, or the failure.
  struct ReadResult {
    std::optional<std::string> secret;
    std::optional<VaultFailure> failure;
  };
  virtual ReadResult read(std::string_view service, std::string_view account) = 0;

  // Stores `secret`, replacing an earlier one. Nothing on success.
  virtual std::optional<VaultFailure> write(std::string_view service, std::string_view account,
                                            const std::string& secret) = 0;

  // Removes the entry; a missing entry counts as removed. Nothing on success.
  virtual std::optional<VaultFailure> remove(std::string_view service,
                                             std::string_view account) = 0;
};

}  // namespace talmo::host
