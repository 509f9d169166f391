// KeychainVault: the credential vault on the desktop's Secret Service through QtKeychain. No
// plain-file fallback: without a keyring every operation fails. QtKeychain's jobs all run on one
// thread of the vault's own (its job queue is not safe across threads); a caller on any thread
// waits for its job there, never for the UI thread.
#pragma once

#include <QThread>

#include "host/credential_vault.h"

namespace talmo::shell {

class KeychainVault final : public host::CredentialVault {
 public:
  KeychainVault();
  ~KeychainVault() override;
  KeychainVault(const KeychainVault&) = delete;
  KeychainVault& operator=(const KeychainVault&) = delete;

  ReadResult read(std::string_view service, std::string_view account) override;
  std::optional<host::VaultFailure> write(std::string_view service, std::string_view account,
                                          const std::string& secret) override;
  std::optional<host::VaultFailure> remove(std::string_view service,
                                           std::string_view account) override;

 private:
  QThread thread_;
  QObject* context_;  // lives on thread_; deleted when the thread finishes
};

}  // namespace talmo::shell
