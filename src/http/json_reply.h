// Reading a web service's 2xx reply into a record: the one way every client takes a reply's
// body, so that each reply it refuses leaves one log line saying why (log_refused_reply); a
// reply refused while it is read (too large) is logged by HttpClient. Thread-safe.
#pragma once

#include <string_view>
#include <utility>

#include "host/json.h"
#include "http/http_client.h"
#include "http/refused_reply.h"

namespace talmo::http {

// A reply's JSON value together with where it came from, for the log.
struct JsonReply {
  Json value;
  ReplyOrigin origin;
};

// `parse` (a reader of the whole body text, returning a Result) applied to the reply to
// `request`. When it refuses the body, the refusal is logged with why_unreadable's reason and
// passed on unchanged.
template <typename Parse>
auto read_reply(const Request& request, const Response& response, Parse&& parse) {
  auto read = std::forward<Parse>(parse)(std::string_view(response.body));
  if (!read) log_refused_reply(origin_of(request, response), why_unreadable(response.body));
  return read;
}

// `decode` (a reader of the JSON value, returning a Result or a SyncResult) applied to `reply`.
// When it refuses the value, the refusal is logged as the wrong shape and passed on unchanged.
template <typename Decode>
auto decode_reply(const JsonReply& reply, Decode&& decode) {
  auto record = std::forward<Decode>(decode)(reply.value);
  if (!record) log_refused_reply(reply.origin, ReplyRefusal::kWrongShape);
  return record;
}

}  // namespace talmo::http
