// The signed-in session: token and e-mail kept as one secret in the credential vault (service
// "app.talmo.auth", account "session"), and the "auth://changed" event. Nothing is cached: each
// load reads the vault afresh. The token never leaves this module except as a bearer header.
// Thread-safe as the vault is.
#pragma once

#include <optional>
#include <string>

#include "error/result.h"
#include "host/app_handle.h"
#include "host/credential_vault.h"
#include "host/json.h"

namespace talmo::auth {

inline constexpr const char* kSessionService = "app.talmo.auth";
inline constexpr const char* kSessionAccount = "session";
// The stored text's bound, in UTF-16 code units (the platform store's limit of 2560 bytes).
inline constexpr std::size_t kMaxSessionUtf16Units = 1280;

struct StoredSession {
  std::string token;
  std::string email;
};

struct AuthStatus {
  bool logged_in = false;
  std::optional<std::string> email;
};
void to_json(Json& json, const AuthStatus& status);

// {"token":...,"email":...}
std::string serialize_session(const StoredSession& session);
// Reads the object form (members in any order, others ignored) or the two-element array; nothing
// when a member is missing, repeated or not text, or the text is not JSON.
std::optional<StoredSession> parse_session(const std::string& text);

// Nothing when no usable session is stored or the vault fails. Never fails.
std::optional<StoredSession> load_session(host::CredentialVault& vault);
// Success when `session` can be stored at all (it is text the vault holds, within its bound).
// Errors: Auth "keychain".
Status check_session_fits(const StoredSession& session);
// Errors: Auth "keychain" when the vault refuses or the text is too long (the earlier secret then
// stays).
Status save_session(host::CredentialVault& vault, const StoredSession& session);
// Errors: Auth "keychain" when the vault cannot remove it (a missing entry is removed).
Status delete_session_entry(host::CredentialVault& vault);
// Removes the session ignoring failure and tells every window it is gone.
void clear_session(host::CredentialVault& vault, host::AppHandle& app);
void emit_auth_changed(host::AppHandle& app, const AuthStatus& status);
// Errors: Auth "not_logged_in" when nothing is stored.
Result<StoredSession> require_session(host::CredentialVault& vault);
AuthStatus get_auth_status(host::CredentialVault& vault);

}  // namespace talmo::auth
