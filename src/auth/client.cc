#include "auth/client.h"

#include "text/bounded_json.h"

namespace talmo::auth {

std::optional<std::string> error_code_from_body(const Json& body) {
  if (!body.is_object()) return std::nullopt;
  const auto error = body.find("error");
  if (error == body.end() || !error->is_object()) return std::nullopt;
  const auto code = error->find("code");
  if (code == error->end() || !code->is_string()) return std::nullopt;
  return code->get<std::string>();
}

AppError map_auth_status(long status, const std::optional<std::string>& code) {
  const auto has_code = [&code](std::string_view wanted) { return code && *code == wanted; };
  if (status == 400) {
    if (has_code("oauth_email_unverified")) return AppError::auth("oauth_email_unverified");
    if (has_code("oauth_exchange_failed")) return AppError::auth("oauth_exchange_failed");
    return AppError::auth("bad_request");
  }
  if (status == 401) return AppError::auth("invalid_credentials");
  if (status == 403) {
    if (has_code("EmailUnverified")) return AppError::auth("email_unverified");
    if (has_code("device_limit")) return AppError::auth("device_limit");
    return AppError::auth("bad_request");
  }
  if (status == 429) return AppError::auth("rate_limited");
  if (status >= 400 && status <= 499) return AppError::auth("bad_request");
  return AppError::network("network");
}

std::optional<Json> parse_reply_body(std::string_view body) {
  if (body.empty()) return Json(nullptr);
  return text::parse_bounded_json(body);
}

std::optional<std::string> reply_text(const Json& reply, std::string_view key) {
  if (!reply.is_object()) return std::nullopt;
  const auto member = reply.find(key);
  if (member == reply.end() || !member->is_string() ||
      member->get_ref<const std::string&>().empty())
    return std::nullopt;
  return member->get<std::string>();
}

http::Request AccountClient::post_of(std::string_view path, const Json& body,
                                     const std::optional<std::string>& token) const {
  http::Request request =
      http::with_json_body(http::post_request(base_url_ + std::string(path)), body);
  if (token) request = http::with_bearer(std::move(request), *token);
  return request;
}

http::Request AccountClient::get_of(std::string_view path, const std::string& token) const {
  return http::with_bearer(http::get_request(base_url_ + std::string(path)), token);
}

Result<http::JsonReply> AccountClient::send(const http::Request& request) const {
  // The transport's own text is dropped: it may name hosts or parts of the request.
  const auto response = http::HttpClient(options_).send(request);
  if (!response) return AppError::network("network");
  if (response->status < 200 || response->status > 299) {
    const std::optional<Json> value = parse_reply_body(response->body);
    return map_auth_status(response->status, value ? error_code_from_body(*value) : std::nullopt);
  }
  Result<Json> value =
      http::read_reply(request, *response, [](std::string_view body) -> Result<Json> {
        std::optional<Json> parsed = parse_reply_body(body);
        if (!parsed) return AppError::network("network");
        return std::move(*parsed);
      });
  if (!value) return std::move(value).error();
  return http::JsonReply{std::move(*value), http::origin_of(request, *response)};
}

}  // namespace talmo::auth
