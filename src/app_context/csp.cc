/*
 * Builds a Content-Security-Policy string from fixed sources plus build-time origins, and derives
 * variants of it. Policies pass between the functions as plain strings: the two editing functions
 * cut the text at "; ", extend or drop whole directives, and join the rest again in the same
 * order. No state is kept between calls.
 */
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

// The directives of a policy joined by "; ", in order.
std::vector<std::string> split_directives(std::string_view policy) {
  std::vector<std::string> directives;
  size_t start = 0;
  // With `<=` an empty policy still gives one empty directive. For "a; b" (size 4) the pieces
  // start at 0 and 3, and the next start, 6, ends the loop.
  while (start <= policy.size()) {
    size_t end = policy.find("; ", start);
    if (end == std::string_view::npos) end = policy.size();
    directives.emplace_back(policy.substr(start, end - start));
    start = end + 2;
  }
  return directives;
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

  // The lists above must be complete by now, because the table copies them.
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
  std::vector<std::string> directives = split_directives(policy);
  for (std::string& directive : directives) {
    // The blank in the prefix keeps longer names such as "script-src-elem" out. A policy with no
    // script-src gets no hashes, as no directive is added.
    if (directive.rfind("script-src ", 0) != 0) continue;
    for (const std::string& hash : script_hashes) directive += " " + hash;
  }
  return fmt::format("{}", fmt::join(directives, "; "));
}

std::string for_meta_element(std::string_view policy) {
  std::vector<std::string> kept;
  for (std::string& directive : split_directives(policy)) {
    // A directive without a value, such as "sandbox", has no blank: find gives npos and the whole
    // text is the name.
    const std::string_view name = std::string_view(directive).substr(0, directive.find(' '));
    if (name != "frame-ancestors" && name != "report-uri" && name != "sandbox") {
      kept.push_back(std::move(directive));
    }
  }
  return fmt::format("{}", fmt::join(kept, "; "));
}

}  // namespace talmo::app_context
