/*
 * Keeps the signed-in session as one JSON text in the credential vault and tells the app when the
 * sign-in state changes. Saving goes through storable_text, which serializes and checks the length
 * before the vault is touched. Loading goes through parse_session, and require_session and
 * get_auth_status both build on load_session. Vault failures while writing or removing are logged
 * and come back as Auth "keychain", whereas a failed read counts as having no session.
 */
#include "auth/session.h"

#include "http/strict_json.h"
#include "logging/logging.h"

namespace talmo::auth {
namespace {

// UTF-16 code units of valid UTF-8 text: one per code point, two above U+FFFF.
std::size_t utf16_length(const std::string& text) {
  // "é" has one lead byte and counts 1. An emoji such as U+1F600 has a four-byte lead, meets both
  // tests and counts 2. Continuation bytes add nothing.
  std::size_t units = 0;
  for (const unsigned char byte : text) {
    if ((byte & 0xC0) != 0x80) ++units;  // a lead byte starts a code point
    if ((byte & 0xF8) == 0xF0) ++units;  // four-byte form: a surrogate pair
  }
  return units;
}

std::optional<std::string> text_member(const Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

}  // namespace

void to_json(Json& json, const AuthStatus& status) {
  json = Json{{"logged_in", status.logged_in}, {"email", status.email}};
}

// Throws a Json exception when the token or e-mail is not valid UTF-8; storable_text catches it.
std::string serialize_session(const StoredSession& session) {
  return Json{{"token", session.token}, {"email", session.email}}.dump();
}

// Reads the object that serialize_session writes, and also a two-element array of token then
// e-mail. Other members of an object are ignored, but an array of any other length is refused.
std::optional<StoredSession> parse_session(const std::string& text) {
  const auto value = http::parse_strict_json(text);
  if (!value) return std::nullopt;
  if (value->is_array()) {
    if (value->size() != 2 || !(*value)[0].is_string() || !(*value)[1].is_string()) {
      return std::nullopt;
    }
    return StoredSession{(*value)[0].get<std::string>(), (*value)[1].get<std::string>()};
  }
  if (!value->is_object()) return std::nullopt;
  auto token = text_member(*value, "token");
  auto email = text_member(*value, "email");
  if (!token || !email) return std::nullopt;
  return StoredSession{std::move(*token), std::move(*email)};
}

std::optional<StoredSession> load_session(host::CredentialVault& vault) {
  const auto read = vault.read(kSessionService, kSessionAccount);
  // A failed read, an absent entry and unreadable text all look the same to callers: no session.
  if (read.failure || !read.secret) return std::nullopt;
  return parse_session(*read.secret);
}

namespace {

// The text the vault stores for `session`, or Auth "keychain" when it cannot hold it.
Result<std::string> storable_text(const StoredSession& session) {
  std::string text;
  // Getting past this also means the text is valid UTF-8, which utf16_length relies on.
  try {
    text = serialize_session(session);
  } catch (const Json::exception&) {
    return AppError::auth("keychain");
  }
  // The limit is in UTF-16 units, so the byte count would refuse non-ASCII text too early. The
  // warning leaves out the session itself.
  if (utf16_length(text) > kMaxSessionUtf16Units) {
    logging::logger("talmo_lib::auth::session")
        ->warn("save session: the session is too long for the credential store");
    return AppError::auth("keychain");
  }
  return text;
}

}  // namespace

// Applies the same test as save_session without writing, so a caller can find out beforehand
// whether a session can be stored.
Status check_session_fits(const StoredSession& session) {
  if (auto text = storable_text(session); !text) return std::move(text).error();
  return {};
}

Status save_session(host::CredentialVault& vault, const StoredSession& session) {
  const auto log = logging::logger("talmo_lib::auth::session");
  Result<std::string> storable = storable_text(session);
  if (!storable) return std::move(storable).error();
  const std::string& text = *storable;
  // A value returned from write means failure; an empty one means the text was stored.
  if (const auto failure = vault.write(kSessionService, kSessionAccount, text)) {
    log->warn("save session: {}", failure->text);
    return AppError::auth("keychain");
  }
  return {};
}

Status delete_session_entry(host::CredentialVault& vault) {
  if (const auto failure = vault.remove(kSessionService, kSessionAccount)) {
    logging::logger("talmo_lib::auth::session")->warn("delete session: {}", failure->text);
    return AppError::auth("keychain");
  }
  return {};
}

void clear_session(host::CredentialVault& vault, host::AppHandle& app) {
  (void)delete_session_entry(vault);
  // Sent even when the removal failed, which delete_session_entry has then logged.
  emit_auth_changed(app, AuthStatus{false, std::nullopt});
}

void emit_auth_changed(host::AppHandle& app, const AuthStatus& status) {
  app.emit_event("auth://changed", Json(status));
}

Result<StoredSession> require_session(host::CredentialVault& vault) {
  auto session = load_session(vault);
  if (!session) return AppError::auth("not_logged_in");
  return *std::move(session);
}

// Looks only at the vault and does not ask the service, so a session the service has ended still
// counts as logged in until a request meets a 401.
AuthStatus get_auth_status(host::CredentialVault& vault) {
  const auto session = load_session(vault);
  if (!session) return AuthStatus{false, std::nullopt};
  return AuthStatus{true, session->email};
}

}  // namespace talmo::auth
