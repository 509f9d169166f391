// What the share dialog asks a link for, and the body the web service is sent. Pure.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "error/result.h"
#include "host/json.h"

namespace talmo::share {

struct ShareLinkPayload {
  std::string kind;  // "badge" or "stats"; passed on unchecked
  std::optional<std::string> badge_key;
  std::optional<std::int64_t> streak;
  std::optional<std::int64_t> words;
  std::optional<std::int64_t> level;
  std::string lang;

  bool operator==(const ShareLinkPayload&) const = default;
};

// Reads the snake_case record; unknown members are ignored and a missing optional one reads as
// null. Gives InvalidInput naming the member when `kind` or `lang` is missing, or a member has
// the wrong type.
Result<ShareLinkPayload> parse_share_payload(const Json& record);

// {"kind", "badgeKey", "streak", "words", "level", "lang"} in that order, null members left out.
Json create_body(const ShareLinkPayload& payload);

}  // namespace talmo::share
