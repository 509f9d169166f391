// Request: one HTTP exchange as the program describes it before sending, and the builders every
// web-service caller uses, so that all requests share one form. Plain values, safe to copy.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "host/json.h"

namespace talmo::http {

enum class Method { kGet, kPost };

// The reply body bound of a request that sets none: well above every account, configuration,
// share and release-feed reply, far below what would strain memory.
inline constexpr std::size_t kDefaultMaxBodyBytes = 64 * 1024;

struct Request {
  Method method = Method::kGet;
  std::string url;
  // The body and its content type; none for a GET.
  std::optional<std::string> body;
  std::string content_type;
  // Sent as "Authorization: Bearer <token>"; never logged.
  std::optional<std::string> bearer;
  // Set when the body could not be written: sending then fails without touching the network.
  bool unsendable = false;
  // The largest reply body accepted, whatever the status; a longer one fails the exchange as
  // Network while it is read, before it is held whole.
  std::size_t max_body_bytes = kDefaultMaxBodyBytes;
};

Request get_request(std::string url);
Request post_request(std::string url);

// Adds `body` as compact UTF-8 JSON with Content-Type "application/json". A value that cannot be
// written (text that is not UTF-8) makes the request unsendable.
Request with_json_body(Request request, const Json& body);

Request with_bearer(Request request, std::string token);

Request with_body_limit(Request request, std::size_t max_bytes);

}  // namespace talmo::http
