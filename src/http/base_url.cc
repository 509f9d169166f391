#include "http/base_url.h"

#include <array>
#include <cstdlib>

#include "talmo/build_settings.h"

namespace talmo::http {
namespace {

std::string_view without_trailing_slashes(std::string_view url) {
  while (url.ends_with('/')) url.remove_suffix(1);
  return url;
}

bool is_loopback_authority(std::string_view rest) {
  const auto end = rest.find_first_of("/?#");
  const std::string_view authority = rest.substr(0, end);
  constexpr std::array<std::string_view, 3> kHosts = {"127.0.0.1", "[::1]", "localhost"};
  for (const auto host : kHosts) {
    if (authority == host) return true;
    if (authority.starts_with(host) && authority.size() > host.size() &&
        authority[host.size()] == ':') {
      const auto port = authority.substr(host.size() + 1);
      if (!port.empty() && port.find_first_not_of("0123456789") == std::string_view::npos) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

std::optional<std::string> acceptable_base_url(std::string_view candidate) {
  const std::string_view url = without_trailing_slashes(candidate);
  constexpr std::string_view kHttps = "https://";
  constexpr std::string_view kHttp = "http://";
  if (url.starts_with(kHttps) && url.size() > kHttps.size()) return std::string(url);
  if (url.starts_with(kHttp) && is_loopback_authority(url.substr(kHttp.size()))) {
    return std::string(url);
  }
  return std::nullopt;
}

std::string base_url_setting(std::string_view build_value, const char* env_name) {
  if (const char* override_value = std::getenv(env_name); override_value != nullptr) {
    if (auto accepted = acceptable_base_url(override_value)) return *accepted;
  }
  return std::string(without_trailing_slashes(build_value));
}

std::string api_base_url() { return base_url_setting(build::kApiBaseUrl, "TALMO_API_BASE_URL"); }

std::string media_base_url() { return base_url_setting(build::kMediaOrigin, "TALMO_MEDIA_ORIGIN"); }

}  // namespace talmo::http
