/*
 * Fetches the application configuration over HTTP and checks it strictly. fetch_app_config turns a
 * failed send or a status outside 200..299 into a network error, and hands other replies to
 * parse_app_config through http::read_reply. The parser first locates the three values in either
 * accepted form and only then checks their types, so object and array obey the same rules.
 */
#include "remote_config/app_config.h"

#include "http/json_reply.h"
#include "http/strict_json.h"
#include "text/utf8.h"

namespace talmo::remote_config {
namespace {

// `bytes` with each sequence that is not UTF-8 replaced by U+FFFD.
std::string lossy_utf8(std::string_view bytes) {
  std::string out;
  while (!bytes.empty()) {
    const std::string_view before = bytes;
    // Taking a code point cuts it off the front of `bytes`, so the difference in size is its
    // length. A failed take must shorten `bytes` as well, or the loop would not end.
    if (text::take_code_point(bytes)) {
      out.append(before.substr(0, before.size() - bytes.size()));
    } else {
      out += "\xEF\xBF\xBD";
    }
  }
  return out;
}

AppError bad_response(const std::string& why) {
  return AppError::network("bad response from config server: " + why);
}

}  // namespace

void to_json(Json& json, const AppConfig& config) {
  json = Json{{"auth_required", config.auth_required},
              {"kill_switch", config.kill_switch},
              {"min_app_version", config.min_app_version}};
}

Result<AppConfig> parse_app_config(std::string_view body) {
  const auto value = http::parse_strict_json(body);
  if (!value) return bad_response("not JSON, or a member given twice");
  // These point into `value`, which must stay alive and unchanged until the config is built.
  const Json* auth = nullptr;
  const Json* kill = nullptr;
  const Json* version = nullptr;
  if (value->is_array()) {
    if (value->size() != 3) return bad_response("expected 3 elements");
    auth = &(*value)[0];
    kill = &(*value)[1];
    version = &(*value)[2];
  } else if (value->is_object()) {
    // Gives null for an absent member, which the checks below tell apart from a JSON null.
    const auto member = [&value](const char* key) -> const Json* {
      const auto found = value->find(key);
      return found == value->end() ? nullptr : &*found;
    };
    auth = member("authRequired");
    kill = member("killSwitch");
    version = member("minAppVersion");
  } else {
    return bad_response("expected an object");
  }
  // A JSON null is refused like a missing member, since it is not a boolean.
  if (auth == nullptr || !auth->is_boolean())
    return bad_response("authRequired is missing or not a boolean");
  if (kill == nullptr || !kill->is_boolean())
    return bad_response("killSwitch is missing or not a boolean");
  // Absent and JSON null both pass and leave min_app_version empty; a number, for example, is an
  // error.
  if (version != nullptr && !version->is_null() && !version->is_string()) {
    return bad_response("minAppVersion is not text");
  }
  AppConfig config{auth->get<bool>(), kill->get<bool>(), std::nullopt};
  if (version != nullptr && version->is_string())
    config.min_app_version = version->get<std::string>();
  return config;
}

Result<AppConfig> fetch_app_config(const http::HttpClient& client, const std::string& base_url) {
  const http::Request request = http::get_request(base_url + "/api/config/app");
  const auto response = client.send(request);
  if (!response) {
    return AppError::network("couldn't reach the config server: " + response.error().message());
  }
  if (response->status < 200 || response->status > 299) {
    std::string status = std::to_string(response->status);
    if (!response->reason.empty()) status += " " + response->reason;
    return AppError::network("config server returned " + status + ": " +
                             lossy_utf8(response->body));
  }
  return http::read_reply(request, *response, parse_app_config);
}

}  // namespace talmo::remote_config
