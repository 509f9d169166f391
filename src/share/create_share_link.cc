/*
 * Sends one POST to the share service and builds the public link from the id in its answer.
 * request_link does the exchange and turns each kind of failure into an error; create_share_link
 * wraps it so that failures from any point are logged in one place and then returned unchanged.
 */
#include "share/create_share_link.h"

#include <fmt/format.h>

#include "http/json_reply.h"
#include "http/request.h"
#include "logging/logging.h"
#include "share/share_response.h"

namespace talmo::share {
namespace {

constexpr std::string_view kLogTarget = "talmo_lib::commands::share";

Result<std::string> request_link(const http::HttpClient& client, std::string_view api_base,
                                 std::string_view site_base, const ShareLinkPayload& payload) {
  const http::Request request = http::with_json_body(
      http::post_request(std::string(api_base) + "/api/share/create"), create_body(payload));
  Result<http::Response> response = client.send(request);
  if (!response) {
    return AppError::share_link("couldn't reach the share server: " + response.error().message());
  }
  // Redirects count as failures too, since a 3xx status is outside the range.
  if (response->status < 200 || response->status > 299) {
    // Without a reason phrase the status is the number alone, with no trailing space.
    const std::string status = response->reason.empty()
                                   ? std::to_string(response->status)
                                   : fmt::format("{} {}", response->status, response->reason);
    return AppError::share_link(
        fmt::format("share server returned {}: {}", status, shown_body(response->body)));
  }
  Result<std::string> id = http::read_reply(request, *response, parse_share_id);
  if (!id) return std::move(id).error();
  // The id enters the path unescaped, which relies on parse_share_id refusing ids such as
  // "../admin".
  return std::string(site_base) + "/s/" + *id;
}

}  // namespace

Result<std::string> create_share_link(const http::HttpClient& client, std::string_view api_base,
                                      std::string_view site_base, const ShareLinkPayload& payload) {
  Result<std::string> link = request_link(client, api_base, site_base, payload);
  if (!link) logging::logger(kLogTarget)->warn("share link failed: {}", link.error().message());
  return link;
}

}  // namespace talmo::share
