/*
 * Turns a comma-separated filter text into a list of prefix and level pairs, then answers which
 * level applies to a target. Parsing is all or nothing: one bad item rejects the whole text, and
 * the entry point that takes a variable's value then falls back to the built-in default. The
 * lookup scans the pairs in the order they were written.
 */
#include "logging/filter.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace talmo::logging {
namespace {

std::string_view trim(std::string_view text) {
  // The cast is needed because std::isspace is undefined for a negative char, which a non-ASCII
  // byte can be.
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
    text.remove_prefix(1);
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  return text;
}

std::optional<spdlog::level::level_enum> parse_level(std::string_view text) {
  struct Name {
    std::string_view name;
    spdlog::level::level_enum level;
  };
  // Only these six words parse, in any letter case; "warning" or "critical" makes the whole filter
  // invalid.
  static constexpr std::array<Name, 6> kNames = {{{"trace", spdlog::level::trace},
                                                  {"debug", spdlog::level::debug},
                                                  {"info", spdlog::level::info},
                                                  {"warn", spdlog::level::warn},
                                                  {"error", spdlog::level::err},
                                                  {"off", spdlog::level::off}}};
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const Name& entry : kNames) {
    if (entry.name == lower) return entry.level;
  }
  return std::nullopt;
}

bool valid_target(std::string_view target) {
  return !target.empty() && std::all_of(target.begin(), target.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_' || c == ':' || c == '-' || c == '.';
  });
}

}  // namespace

std::optional<LogFilter> LogFilter::parse(std::string_view text) {
  LogFilter filter;
  while (true) {
    const size_t comma = text.find(',');
    // Without a comma, `comma` is npos and substr takes all that is left.
    const std::string_view item = trim(text.substr(0, comma));
    if (item.empty()) return std::nullopt;
    const size_t equals = item.find('=');
    if (equals == std::string_view::npos) {
      const auto level = parse_level(item);
      if (!level) return std::nullopt;
      filter.directives_.push_back({"", *level});
    } else {
      const std::string_view target = trim(item.substr(0, equals));
      // The first '=' splits the item, so "a=b=info" looks up the level "b=info" and fails.
      const auto level = parse_level(trim(item.substr(equals + 1)));
      if (!valid_target(target) || !level) return std::nullopt;
      filter.directives_.push_back({std::string(target), *level});
    }
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return filter;
}

LogFilter LogFilter::from_variable(const char* value) {
  if (value != nullptr) {
    if (auto parsed = parse(value)) return *std::move(parsed);
  }
  // Dereferenced unchecked, so kDefaultFilter must stay a text that parses.
  return *parse(kDefaultFilter);
}

spdlog::level::level_enum LogFilter::level_for(std::string_view target) const {
  const Directive* best = nullptr;
  for (const Directive& directive : directives_) {
    // A plain text comparison, not by "::" segments: "talmo" also matches "talmo_lib::db".
    if (target.substr(0, directive.prefix.size()) != directive.prefix) continue;
    // On equal length the later directive wins: "talmo=info,talmo=debug" gives debug.
    if (best == nullptr || directive.prefix.size() >= best->prefix.size()) best = &directive;
  }
  return best == nullptr ? spdlog::level::off : best->level;
}

}  // namespace talmo::logging
