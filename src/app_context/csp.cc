#include "app_context/csp.h"

#include <sstream>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "talmo/build_settings.h"

namespace talmo::app_context {
namespace {

// Blank-separated settings may be empty; empty sources are left out.
void append_sources(std::vector<std::string>& sources, std::string_view blank_separated) {
  std::istringstream words{std::string(blank_separated)};
  for (std::string word; words >> word;) sources.push_back(word);
}

}  // namespace

std::string content_security_policy() {
  std::vector<std::string> img = {"'self'", "asset:", build::kAssetOrigin, "data:"};
  append_sources(img, build::kMediaOrigin);
  std::vector<std::string> connect = {"'self'", "ipc:", build::kIpcOrigin};
  append_sources(connect, build::kAnalyticsOrigins);
  append_sources(connect, build::kMediaOrigin);
  std::vector<std::string> media = {"'self'", "asset:", build::kAssetOrigin};
  append_sources(media, build::kMediaOrigin);

  const std::vector<std::pair<std::string_view, std::vector<std::string>>> directives = {
      {"default-src", {"'self'"}},
      {"script-src", {"'self'"}},
      {"style-src", {"'self'", "'unsafe-inline'"}},
      {"img-src", img},
      {"connect-src", connect},
      {"media-src", media},
      {"font-src", {"'self'", "data:"}},
      {"object-src", {"'none'"}},
      {"base-uri", {"'none'"}},
      {"frame-ancestors", {"'none'"}},
  };
  std::vector<std::string> parts;
  for (const auto& [name, sources] : directives) {
    parts.push_back(fmt::format("{} {}", name, fmt::join(sources, " ")));
  }
  return fmt::format("{}", fmt::join(parts, "; "));
}

std::string with_script_hashes(std::string_view policy,
                               const std::vector<std::string>& script_hashes) {
  std::string result;
  size_t start = 0;
  while (start <= policy.size()) {
    size_t end = policy.find("; ", start);
    if (end == std::string_view::npos) end = policy.size();
    std::string directive(policy.substr(start, end - start));
    if (directive.rfind("script-src ", 0) == 0) {
      for (const std::string& hash : script_hashes) directive += " " + hash;
    }
    if (!result.empty()) result += "; ";
    result += directive;
    start = end + 2;
  }
  return result;
}

}  // namespace talmo::app_context
