// The account page's requests: profile with devices, device list, signing another device out,
// the display name and the password-reset e-mail. All but auth_forgot need the stored session;
// when the service answers any of them with 401 the session is cleared ("auth://changed") and the
// call fails with Auth "session_expired". Other refusals keep the session. Runs on runtime tasks.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "auth/account_services.h"
#include "host/app_handle.h"

namespace talmo::auth {

struct AuthDevice {
  std::string id;
  std::optional<std::string> device_name;
  std::string last_seen_at;
  bool current = false;
};
void to_json(Json& json, const AuthDevice& device);

struct AuthMe {
  std::string email;
  bool email_verified = false;
  std::optional<std::string> name;
  std::optional<std::int32_t> age;
  std::vector<AuthDevice> devices;
};
void to_json(Json& json, const AuthMe& me);

// Builds AuthMe from the service's reply, with the defaults for missing or ill-typed members but
// the e-mail. Errors: Network "network" when the reply is not an object whose "user" holds a
// non-empty text "email".
Result<AuthMe> auth_me_from_reply(const Json& reply);

// Percent-encodes every byte outside RFC 3986's unreserved set, so `text` is one path segment.
std::string encode_path_segment(const std::string& text);

// Errors (all but auth_forgot): Auth "not_logged_in" (nothing sent), Auth "session_expired"
// (401: session cleared), the client's other reasons; Network "network" (the session kept) for
// a profile without the e-mail and a device list that is neither a record nor a list.
Result<AuthMe> auth_me(const AccountServices& services, host::AppHandle& app);
Result<Json> auth_list_devices(const AccountServices& services, host::AppHandle& app);
Status auth_logout_device(const AccountServices& services, host::AppHandle& app,
                          const std::string& session_id);
// Errors: Auth "bad_request" for a name check_name_field refuses (nothing sent), as above.
Status auth_update_profile(const AccountServices& services, host::AppHandle& app,
                           const std::string& name);
// Errors: Auth "bad_request" for an e-mail check_email_field refuses (nothing sent), the
// client's reasons.
Status auth_forgot(const AccountServices& services, const std::string& email);

}  // namespace talmo::auth
