/*
 * Turns account page actions into service requests and the replies into typed results. Calls that
 * need a session go through signed_in_get or signed_in_post, which read the token from the vault
 * for each request and pass failures to expire_on_401. auth_me_from_reply builds the profile with
 * read_devices and read_age, while devices_reply hands the raw JSON on. Input checks run before
 * the session is looked up. auth_forgot uses the client directly, without a token.
 */
#include "auth/profile.h"

#include <cmath>
#include <limits>
#include <utility>

#include "auth/account_fields.h"

namespace talmo::auth {
namespace {

// Accepts a device as an array of exactly four values in the order id, name, last seen, current,
// or as an object with camelCase keys. Anything else gives nullopt.
std::optional<AuthDevice> read_device(const Json& item) {
  const Json* id = nullptr;
  const Json* name = nullptr;
  const Json* seen = nullptr;
  const Json* current = nullptr;
  if (item.is_array() && item.size() == 4) {
    id = &item[0];
    name = &item[1];
    seen = &item[2];
    current = &item[3];
  } else if (item.is_object()) {
    const auto member = [&item](const char* key) -> const Json* {
      const auto found = item.find(key);
      return found == item.end() ? nullptr : &*found;
    };
    id = member("id");
    name = member("deviceName");
    seen = member("lastSeenAt");
    current = member("current");
  } else {
    return std::nullopt;
  }
  // Id, last-seen time and current flag are required. The name may be absent or null, but a name
  // of another type, such as 5, refuses the whole device.
  if (id == nullptr || !id->is_string() || seen == nullptr || !seen->is_string() ||
      current == nullptr || !current->is_boolean() ||
      (name != nullptr && !name->is_null() && !name->is_string())) {
    return std::nullopt;
  }
  AuthDevice device{id->get<std::string>(), std::nullopt, seen->get<std::string>(),
                    current->get<bool>()};
  if (name != nullptr && name->is_string()) device.device_name = name->get<std::string>();
  return device;
}

std::vector<AuthDevice> read_devices(const Json& reply) {
  const auto list = reply.find("devices");
  if (list == reply.end() || !list->is_array()) return {};
  std::vector<AuthDevice> devices;
  for (const auto& item : *list) {
    auto device = read_device(item);
    // One unreadable device empties the list, so the caller gets every device or none: a good
    // entry followed by one without "lastSeenAt" yields no devices.
    if (!device) return {};
    devices.push_back(std::move(*device));
  }
  return devices;
}

std::optional<std::int32_t> read_age(const Json& value) {
  // 31.5 is not an integer and gives no age. 2147483648 is one, but it fails the range check, so
  // the cast below never truncates.
  if (value.is_number_integer()) {
    const auto age = value.get<std::int64_t>();
    if (age >= std::numeric_limits<std::int32_t>::min() &&
        age <= std::numeric_limits<std::int32_t>::max()) {
      return static_cast<std::int32_t>(age);
    }
  }
  return std::nullopt;
}

// A 401 means the service no longer accepts the session: it is cleared like an expired one.
AppError expire_on_401(const AppError& error, const AccountServices& services,
                       host::AppHandle& app) {
  // The client reports a 401 as "invalid_credentials". Every other error goes back unchanged and
  // the vault is not touched.
  if (error != AppError::auth("invalid_credentials")) return error;
  clear_session(*services.vault, app);
  return AppError::auth("session_expired");
}

// The reply to a GET of `path` with the stored session, read by `decode`.
template <typename Decode>
auto signed_in_get(const AccountServices& services, host::AppHandle& app, std::string_view path,
                   Decode&& decode) -> decltype(decode(std::declval<const Json&>())) {
  const auto session = require_session(*services.vault);
  // Returns before the client is used, so nothing is sent when signed out.
  if (!session) return session.error();
  auto reply = services.client->get(path, session->token, std::forward<Decode>(decode));
  // A reply that `decode` refuses fails with a Network error, which expire_on_401 leaves alone: a
  // malformed reply does not sign the user out.
  if (!reply) return expire_on_401(reply.error(), services, app);
  return reply;
}

// Passed through as it stands, but only a record or a list can hold devices.
Result<Json> devices_reply(const Json& reply) {
  if (!reply.is_object() && !reply.is_array()) return AppError::network("network");
  return reply;
}

// The POST counterpart of signed_in_get. The reply's body is dropped; success is an empty Status.
Status signed_in_post(const AccountServices& services, host::AppHandle& app,
                      const std::string& path, const Json& body) {
  const auto session = require_session(*services.vault);
  if (!session) return session.error();
  const auto reply = services.client->post(path, body, session->token);
  if (!reply) return expire_on_401(reply.error(), services, app);
  return {};
}

}  // namespace

// Writes snake_case keys, although read_device reads the service's camelCase ones. A device
// without a name gets a null "device_name".
void to_json(Json& json, const AuthDevice& device) {
  json = Json{{"id", device.id},
              {"device_name", device.device_name},
              {"last_seen_at", device.last_seen_at},
              {"current", device.current}};
}

void to_json(Json& json, const AuthMe& me) {
  json = Json{{"email", me.email},
              {"email_verified", me.email_verified},
              {"name", me.name},
              {"age", me.age},
              {"devices", me.devices}};
}

Result<AuthMe> auth_me_from_reply(const Json& reply) {
  if (!reply.is_object()) return AppError::network("network");
  const auto user = reply.find("user");
  if (user == reply.end()) return AppError::network("network");
  // The e-mail is the one member of "user" without a default. A "user" that is not an object also
  // ends here.
  auto email = reply_text(*user, "email");
  if (!email) return AppError::network("network");
  AuthMe me;
  me.email = std::move(*email);
  me.devices = read_devices(reply);
  // An absent member reads as JSON null, which fails the type tests below, so absent and ill-typed
  // members both keep their defaults.
  const auto member = [&user](const char* key) {
    const auto found = user->find(key);
    return found == user->end() ? Json() : *found;
  };
  if (const Json verified = member("emailVerified"); verified.is_boolean()) {
    me.email_verified = verified.get<bool>();
  }
  if (const Json name = member("name"); name.is_string()) me.name = name.get<std::string>();
  me.age = read_age(member("age"));
  return me;
}

// Unlike form_encode, writes a space as "%20" and leaves "~" as it is, since "+" in a path means a
// plus sign.
std::string encode_path_segment(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

Result<AuthMe> auth_me(const AccountServices& services, host::AppHandle& app) {
  return signed_in_get(services, app, "/api/auth/me", auth_me_from_reply);
}

Result<Json> auth_list_devices(const AccountServices& services, host::AppHandle& app) {
  return signed_in_get(services, app, "/api/devices", devices_reply);
}

Status auth_logout_device(const AccountServices& services, host::AppHandle& app,
                          const std::string& session_id) {
  // Encoded because a "/" or "?" in the id would otherwise change which path is requested. The
  // POST carries an empty JSON object.
  return signed_in_post(
      services, app, "/api/devices/" + encode_path_segment(session_id) + "/logout", Json::object());
}

Status auth_update_profile(const AccountServices& services, host::AppHandle& app,
                           const std::string& name) {
  // Checked first, so a refused name gives "bad_request" even when nobody is signed in.
  if (Status fits = check_name_field(name); !fits) return fits;
  return signed_in_post(services, app, "/api/auth/profile", Json{{"name", name}});
}

Status auth_forgot(const AccountServices& services, const std::string& email) {
  if (Status fits = check_email_field(email); !fits) return fits;
  const auto reply = services.client->post("/api/auth/forgot", Json{{"email", email}});
  // Returned without expire_on_401, so a 401 to this request leaves a stored session in place.
  if (!reply) return reply.error();
  return {};
}

}  // namespace talmo::auth
