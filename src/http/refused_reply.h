// Replies the program would not take, and the one log line each leaves: which endpoint answered,
// with what status, content type and length, and why the reply was refused. The line holds facts
// about the reply only: never its body, a header, a query string or anything else that could
// carry a token or an e-mail address. Thread-safe.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "http/http_client.h"

namespace talmo::http {

// Why a reply was refused. Sort by this, never by the log line's wording.
enum class ReplyRefusal {
  kNotJson,     // not one JSON value (an empty body included)
  kTooDeep,     // arrays and objects nest past the bound
  kWrongShape,  // JSON, but not the record asked for: a member missing, of another type or repeated
  kTooLarge,    // longer than the request's bound
  kCutShort,    // begun, with a status line, but the connection ended or stalled before its end
};

// The reason as the log line names it: "not JSON", "too deep", "wrong shape", "too large",
// "cut short".
std::string_view refusal_name(ReplyRefusal reason);

// What the log may say about where a reply came from and what it looked like.
struct ReplyOrigin {
  std::string endpoint;  // the address without user information, query or fragment
  long status = 0;       // 0 when no status line was read
  std::string content_type;
  std::size_t length = 0;  // bytes of the body (read so far, when cut); for a body too large,
                           // the bound it passed
};

// `url` cut to what a log line may name: scheme, host, port and path.
std::string loggable_endpoint(std::string_view url);

// The origin of `response`, an answer to `request`.
ReplyOrigin origin_of(const Request& request, const Response& response);

// Why `body` could not be read as a record: nesting too deep, not JSON, else its shape.
ReplyRefusal why_unreadable(std::string_view body);

// Logs the refusal: one WARN line on "talmo_lib::http", its parts bounded in length.
void log_refused_reply(const ReplyOrigin& origin, ReplyRefusal reason);

}  // namespace talmo::http
