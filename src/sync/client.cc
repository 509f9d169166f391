/*
 * Builds a closure that owns the client handle, base URL and token, so it can outlive the call
 * that made it. Each call sends one POST and sorts the outcome in a fixed order: a failed send,
 * then 401, then any other status outside 2xx, and only then the body.
 */
#include "sync/client.h"

#include "http/request.h"
#include "http/strict_json.h"

namespace talmo::sync {

SyncTransport http_sync_transport(std::shared_ptr<const http::HttpClient> client,
                                  std::string base_url, std::string token) {
  return [client = std::move(client), base_url = std::move(base_url), token = std::move(token)](
             std::string_view path, const Json& body) -> SyncResult<http::JsonReply> {
    // Any path but the pull path gets the 1 MiB push bound, so an endpoint with larger replies
    // needs its own case here.
    const std::size_t limit = path == kPullPath ? kMaxPullReplyBytes : kMaxPushReplyBytes;
    const http::Request request = http::with_body_limit(
        http::with_json_body(
            http::with_bearer(http::post_request(base_url + std::string(path)), token), body),
        limit);
    Result<http::Response> response = client->send(request);
    if (!response) return SyncCycleError::unreachable(response.error().message());
    const long status = response->status;
    // Tested before the range check, which would otherwise report a 401 as Unreachable.
    if (status == 401) return SyncCycleError::session_invalid();
    if (status < 200 || status > 299) {
      return SyncCycleError::unreachable("server returned HTTP " + std::to_string(status), status);
    }
    Result<Json> reply =
        http::read_reply(request, *response, [](std::string_view text) -> Result<Json> {
          std::optional<Json> value = http::parse_strict_json(text);
          if (!value) return AppError::network("reply body is not one JSON value");
          return std::move(*value);
        });
    if (!reply) return SyncCycleError::unreachable(reply.error().message());
    return http::JsonReply{std::move(*reply), http::origin_of(request, *response)};
  };
}

}  // namespace talmo::sync
