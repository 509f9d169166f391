#include "http/request.h"

#include <utility>

namespace talmo::http {

Request get_request(std::string url) { return Request{Method::kGet, std::move(url)}; }

Request post_request(std::string url) { return Request{Method::kPost, std::move(url)}; }

Request with_json_body(Request request, const Json& body) {
  try {
    request.body = body.dump();
    request.content_type = "application/json";
  } catch (const Json::exception&) {
    request.body.reset();
    request.unsendable = true;
  }
  return request;
}

Request with_bearer(Request request, std::string token) {
  request.bearer = std::move(token);
  return request;
}

Request with_body_limit(Request request, std::size_t max_bytes) {
  request.max_body_bytes = max_bytes;
  return request;
}

}  // namespace talmo::http
