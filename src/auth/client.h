// The account web service's request form: a path under the base address, a JSON body, an optional
// bearer token, the reply read as one JSON value, and every failure mapped onto a short reason
// text (an AppError Auth or Network whose whole message is the reason). A 2xx reply that cannot
// be read is a failure, never a success: a portal's page or a broken proxy is not the service. Each
// request uses a new client with a 15-second bound, so no connection is reused. Only a refused
// reply is logged, by facts about it (http/refused_reply.h): tokens, passwords and codes never
// reach the log. Thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "error/result.h"
#include "host/json.h"
#include "http/http_client.h"
#include "http/json_reply.h"

namespace talmo::auth {

// The bound of every account request: 15 s for the whole exchange.
inline constexpr http::ClientOptions kAuthClientOptions{std::chrono::milliseconds(15000),
                                                        std::nullopt};

// The code of an error body {"error": {"code": "..."}} when "error" is an object and "code" a
// string; nothing otherwise.
std::optional<std::string> error_code_from_body(const Json& body);

// The reason of a failure status (see the table in the implementation): 401 and 429 whatever the
// code, 400 and 403 by their codes, other 4xx "bad_request", anything else Network "network".
AppError map_auth_status(long status, const std::optional<std::string>& code);

// The reply body as one JSON value: empty reads as null (a reply with nothing to say); nothing when
// it is not JSON or nests deeper than the bound.
std::optional<Json> parse_reply_body(std::string_view body);

// The member `key` of an object reply when it is a non-empty text; nothing otherwise. A command
// that needs the member fails with Network "network" without it, as for an unreadable reply.
std::optional<std::string> reply_text(const Json& reply, std::string_view key);

class AccountClient {
 public:
  explicit AccountClient(std::string base_url, http::ClientOptions options = kAuthClientOptions)
      : base_url_(std::move(base_url)), options_(options) {}

  // POST of `body` to the base address followed by `path`, with the bearer token when given.
  // Returns the reply's JSON value on 2xx. Errors: Network "network" when nothing usable came
  // back (no reply, or a 2xx body that is not JSON or nests too deep), else map_auth_status of
  // the status and the error body's code.
  Result<Json> post(std::string_view path, const Json& body,
                    const std::optional<std::string>& token = std::nullopt) const {
    return exchange(post_of(path, body, token), accept_any);
  }
  // The same with the 2xx value read by `decode` (JSON value -> Result<T>), whose refusal is
  // logged as the wrong shape and returned.
  template <typename Decode>
  auto post(std::string_view path, const Json& body, const std::optional<std::string>& token,
            Decode&& decode) const {
    return exchange(post_of(path, body, token), std::forward<Decode>(decode));
  }

  // The same for a GET without a body; the token is required.
  Result<Json> get(std::string_view path, const std::string& token) const {
    return exchange(get_of(path, token), accept_any);
  }
  template <typename Decode>
  auto get(std::string_view path, const std::string& token, Decode&& decode) const {
    return exchange(get_of(path, token), std::forward<Decode>(decode));
  }

  const std::string& base_url() const { return base_url_; }

 private:
  static Result<Json> accept_any(const Json& value) { return value; }
  http::Request post_of(std::string_view path, const Json& body,
                        const std::optional<std::string>& token) const;
  http::Request get_of(std::string_view path, const std::string& token) const;
  // The 2xx reply's JSON value, or the failure as the header describes.
  Result<http::JsonReply> send(const http::Request& request) const;

  template <typename Decode>
  auto exchange(const http::Request& request, Decode&& decode) const
      -> decltype(decode(std::declval<const Json&>())) {
    Result<http::JsonReply> reply = send(request);
    if (!reply) return std::move(reply).error();
    return http::decode_reply(*reply, std::forward<Decode>(decode));
  }

  std::string base_url_;
  http::ClientOptions options_;
};

}  // namespace talmo::auth
