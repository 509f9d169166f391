// The web service's application configuration (sign-in required, kill switch, minimum version),
// fetched afresh on every call and handed to the web interface unchanged. Nothing is kept or
// logged. Thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "error/result.h"
#include "host/json.h"
#include "http/http_client.h"

namespace talmo::remote_config {

struct AppConfig {
  bool auth_required = false;
  bool kill_switch = false;
  std::optional<std::string> min_app_version;
};
void to_json(Json& json, const AppConfig& config);

// Reads the object {authRequired, killSwitch, minAppVersion?} (other members ignored, a repeated
// one refused) or the array [bool, bool, text or null]. Errors: the reason as text.
Result<AppConfig> parse_app_config(std::string_view body);

// GET base_url + "/api/config/app" without a token. Errors: Network with "couldn't reach the
// config server: ...", "config server returned <status> <reason>: <body>" or "bad response from
// config server: ...".
Result<AppConfig> fetch_app_config(const http::HttpClient& client, const std::string& base_url);

}  // namespace talmo::remote_config
