// Base addresses of the web services the program calls. Each is a build setting; tests point the
// program at a local service through an environment variable, which is honoured only when it is
// an https address or a plain http address of a loopback host, so a changed environment cannot
// send tokens in the clear across a network. Pure apart from reading the environment.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talmo::http {

// `candidate` without trailing slashes when it is "https://host..." or "http://" followed by
// 127.0.0.1, [::1] or localhost (any port); nothing otherwise.
std::optional<std::string> acceptable_base_url(std::string_view candidate);

// The environment variable `env_name` when set and acceptable, else `build_value` without
// trailing slashes.
std::string base_url_setting(std::string_view build_value, const char* env_name);

// The account web service's base address ("TALMO_API_BASE_URL" overrides it).
std::string api_base_url();

// The public media store's origin ("TALMO_MEDIA_ORIGIN" overrides it); "" when there is none.
std::string media_base_url();

}  // namespace talmo::http
