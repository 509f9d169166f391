// "create_share_link": asks the web service for a short public link to a share page. Links are
// made anonymously: no session token is read or sent. Thread-safe (the client is).
#pragma once

#include <string>
#include <string_view>

#include "error/result.h"
#include "http/http_client.h"
#include "share/share_payload.h"

namespace talmo::share {

// POSTs create_body(payload) to `api_base` + "/api/share/create" and returns `site_base` + "/s/"
// + the id the service answered with. Gives ShareLink with "couldn't reach the share server: ..."
// (no reply), "share server returned <status> <reason>: <body>" (a status outside 2xx; the body
// shortened by shown_body) or "bad response from share server: ..." (see parse_share_id). Each
// failure is also logged as a warning.
Result<std::string> create_share_link(const http::HttpClient& client, std::string_view api_base,
                                      std::string_view site_base, const ShareLinkPayload& payload);

}  // namespace talmo::share
