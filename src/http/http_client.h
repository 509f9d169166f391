// HttpClient: sends one Request over libcurl and reads the whole reply. Every exchange has a
// bound (whole-exchange time-out, optional connect time-out); redirects are never followed, so an
// API reply of 3xx reaches the caller as it is; only http and https are spoken; server
// certificates are checked against the system's CA store. Only a reply refused for its length or
// cut short after its status line is logged (log_refused_reply), once, whichever client sent the
// request: headers, bodies and tokens stay out of the log. Thread-safe: each send() uses its own
// connection.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "error/result.h"
#include "http/request.h"

namespace talmo::http {

struct ClientOptions {
  // From connecting until the reply body has been read.
  std::chrono::milliseconds total_timeout{15000};
  // Connecting alone; none means bounded only by total_timeout.
  std::optional<std::chrono::milliseconds> connect_timeout;
};

// The shared client's options: 15 s for the exchange, 10 s to connect.
inline constexpr ClientOptions kSharedClientOptions{std::chrono::milliseconds(15000),
                                                    std::chrono::milliseconds(10000)};

struct Response {
  long status = 0;
  std::string reason;        // the status line's reason phrase, "" when the server sent none
  std::string content_type;  // "" when the server sent none
  std::string body;
};

class HttpClient {
 public:
  explicit HttpClient(ClientOptions options = kSharedClientOptions) : options_(options) {}

  // Returns the final reply whatever its status. Errors: Network with libcurl's text when the
  // request could not be sent or no complete reply arrived in time (also for an unsendable
  // request), or saying that the body exceeds the request's bound.
  Result<Response> send(const Request& request) const;

  const ClientOptions& options() const { return options_; }

 private:
  ClientOptions options_;
};

}  // namespace talmo::http
