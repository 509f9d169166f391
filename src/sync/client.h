// The sync exchange: one POST of a JSON body to a sync endpoint and its decoded reply. The
// transport (the real one speaks HTTP to the account service with the session's bearer token)
// sends the body and hands back the parsed 2xx reply, or SessionInvalid for 401 and Unreachable
// for everything else; the decoder turns a reply that is not the expected record into
// Unreachable, so a misbehaving service never reaches local data. Nothing here writes locally.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "error/result.h"
#include "host/json.h"
#include "http/http_client.h"
#include "http/json_reply.h"
#include "sync/sync_error.h"

namespace talmo::sync {

inline constexpr std::string_view kPushPath = "/api/sync/push";
inline constexpr std::string_view kPushCardsPath = "/api/sync/push-cards";
inline constexpr std::string_view kPullPath = "/api/sync/pull";

// Reply bounds. A pull page holds at most a few hundred records, and a card within the store's
// text limits is at most some 30 KB of JSON; a push reply holds one short entry per record sent.
inline constexpr std::size_t kMaxPullReplyBytes = 16 * 1024 * 1024;
inline constexpr std::size_t kMaxPushReplyBytes = 1024 * 1024;

// Sends exactly one request; never retries. Thread-safe implementations only.
using SyncTransport =
    std::function<SyncResult<http::JsonReply>(std::string_view path, const Json& body)>;

// The transport over the account web service at `base_url`: POST of compact JSON with
// "Authorization: Bearer <token>". 401 gives SessionInvalid; a 2xx reply must be one strict JSON
// value (no repeated keys, nothing after it) or gives Unreachable, its refusal logged; any other
// status gives
// Unreachable "server returned HTTP <status>"; a failed exchange, or a reply past the path's
// bound, gives Unreachable with the client's text.
SyncTransport http_sync_transport(std::shared_ptr<const http::HttpClient> client,
                                  std::string base_url, std::string token);

// Posts `body` to `path` and decodes the reply with `decode`. Errors: whatever the transport
// gives; Unreachable with the decoder's text when the reply is not the record (logged as a
// refused reply).
template <typename Reply>
SyncResult<Reply> post_sync_request(const SyncTransport& transport, std::string_view path,
                                    const Json& body, Result<Reply> (*decode)(const Json&)) {
  SyncResult<http::JsonReply> reply = transport(path, body);
  if (!reply) return std::move(reply).error();
  Result<Reply> record = http::decode_reply(*reply, decode);
  if (!record) return SyncCycleError::unreachable(record.error().message());
  return std::move(record).value();
}

}  // namespace talmo::sync
