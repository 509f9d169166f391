#include "http/refused_reply.h"

#include "logging/logging.h"
#include "text/bounded_json.h"
#include "text/one_line.h"

namespace talmo::http {
namespace {

constexpr std::string_view kLogTarget = "talmo_lib::http";
// Enough for any address the program calls and any honest content type.
constexpr std::size_t kMaxEndpointLength = 200;
constexpr std::size_t kMaxContentTypeLength = 80;

// A server's text cut to `limit` bytes on one line, so a header cannot break or forge a line.
std::string shown(std::string_view text, std::size_t limit) {
  return text::one_line(text, limit, "...");
}

}  // namespace

std::string_view refusal_name(ReplyRefusal reason) {
  switch (reason) {
    case ReplyRefusal::kNotJson:
      return "not JSON";
    case ReplyRefusal::kTooDeep:
      return "too deep";
    case ReplyRefusal::kWrongShape:
      return "wrong shape";
    case ReplyRefusal::kTooLarge:
      return "too large";
    case ReplyRefusal::kCutShort:
      return "cut short";
  }
  return "refused";
}

std::string loggable_endpoint(std::string_view url) {
  url = url.substr(0, url.find_first_of("?#"));
  const std::size_t scheme_end = url.find("://");
  const std::size_t host_start = scheme_end == std::string_view::npos ? 0 : scheme_end + 3;
  const std::size_t path_start = std::min(url.find('/', host_start), url.size());
  const std::size_t at = url.substr(0, path_start).rfind('@');
  if (at == std::string_view::npos || at < host_start) return std::string(url);
  return std::string(url.substr(0, host_start)) + std::string(url.substr(at + 1));
}

ReplyOrigin origin_of(const Request& request, const Response& response) {
  return {.endpoint = loggable_endpoint(request.url),
          .status = response.status,
          .content_type = response.content_type,
          .length = response.body.size()};
}

ReplyRefusal why_unreadable(std::string_view body) {
  if (text::nests_deeper_than(body, text::kMaxJsonDepth)) return ReplyRefusal::kTooDeep;
  if (!Json::accept(body.begin(), body.end())) return ReplyRefusal::kNotJson;
  return ReplyRefusal::kWrongShape;
}

void log_refused_reply(const ReplyOrigin& origin, ReplyRefusal reason) {
  // A body past the bound is never read to its end: its length is only known to pass the bound.
  const std::string_view length_prefix = reason == ReplyRefusal::kTooLarge ? "over " : "";
  logging::logger(kLogTarget)
      ->warn("refused reply from {}: status {}, content type \"{}\", {}{} bytes: {}",
             shown(origin.endpoint, kMaxEndpointLength), origin.status,
             shown(origin.content_type, kMaxContentTypeLength), length_prefix, origin.length,
             refusal_name(reason));
}

}  // namespace talmo::http
