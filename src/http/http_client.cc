#include "http/http_client.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

#include "http/refused_reply.h"

namespace talmo::http {
namespace {

void init_curl_once() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct ListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Easy = std::unique_ptr<CURL, EasyDeleter>;
using HeaderList = std::unique_ptr<curl_slist, ListDeleter>;

struct BodySink {
  std::string* body;
  std::size_t limit;
  bool exceeded = false;
};

// Refusing the bytes (returning less than offered) makes libcurl end the exchange.
std::size_t append_body(char* data, std::size_t size, std::size_t count, void* target) {
  auto* const sink = static_cast<BodySink*>(target);
  if (sink->body->size() + size * count > sink->limit) {
    sink->exceeded = true;
    return 0;
  }
  sink->body->append(data, size * count);
  return size * count;
}

// Keeps the reason phrase of the last status line ("HTTP/1.1 503 Service Unavailable").
std::size_t read_status_line(char* data, std::size_t size, std::size_t count, void* target) {
  std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    const auto first = line.find(' ');
    const auto second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    line = second == std::string_view::npos ? std::string_view() : line.substr(second + 1);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    *static_cast<std::string*>(target) = std::string(line);
  }
  return size * count;
}

bool append_header(HeaderList& list, const std::string& header) {
  curl_slist* const grown = curl_slist_append(list.get(), header.c_str());
  if (grown == nullptr) return false;
  list.release();
  list.reset(grown);
  return true;
}

std::string content_type_of(CURL* h) {
  const char* content_type = nullptr;
  curl_easy_getinfo(h, CURLINFO_CONTENT_TYPE, &content_type);
  return content_type ? std::string(content_type) : std::string();
}

// The refusal of a body past the bound, which libcurl may refuse from its announced length
// before reading a byte.
void log_too_large(CURL* h, const Request& request) {
  ReplyOrigin origin{.endpoint = loggable_endpoint(request.url),
                     .status = 0,
                     .content_type = content_type_of(h),
                     .length = request.max_body_bytes};
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &origin.status);
  log_refused_reply(origin, ReplyRefusal::kTooLarge);
}

// The refusal of a reply that began (a status line was read) but did not arrive whole: the
// connection closed or stalled in the body. A reply that never began is no reply and not logged.
void log_if_cut_short(CURL* h, const Request& request, const Response& response) {
  ReplyOrigin origin{.endpoint = loggable_endpoint(request.url),
                     .status = 0,
                     .content_type = content_type_of(h),
                     .length = response.body.size()};
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &origin.status);
  if (origin.status != 0) log_refused_reply(origin, ReplyRefusal::kCutShort);
}

}  // namespace

Result<Response> HttpClient::send(const Request& request) const {
  if (request.unsendable) return AppError::network("the request body could not be written");
  init_curl_once();
  const Easy easy(curl_easy_init());
  if (!easy) return AppError::network("could not create an HTTP handle");
  CURL* const h = easy.get();

  HeaderList headers;
  bool headers_ok = true;
  if (request.body) headers_ok &= append_header(headers, "Content-Type: " + request.content_type);
  if (request.bearer)
    headers_ok &= append_header(headers, "Authorization: Bearer " + *request.bearer);
  // A body is sent at once rather than after a "100 Continue" round.
  headers_ok &= append_header(headers, "Expect:");
  if (!headers_ok) return AppError::network("could not build the request headers");

  Response response;
  char error_text[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_VERBOSE, 0L);
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.total_timeout.count()));
  if (options_.connect_timeout) {
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(options_.connect_timeout->count()));
  }
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error_text);
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, append_body);
  BodySink sink{&response.body, request.max_body_bytes};
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
  // Refused before any byte arrives when the announced length is already too long.
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.max_body_bytes));
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, read_status_line);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, &response.reason);
  if (request.method == Method::kPost) {
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    const std::string& body = request.body ? *request.body : std::string();
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(h, CURLOPT_COPYPOSTFIELDS, body.c_str());
  } else {
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
  }

  const CURLcode code = curl_easy_perform(h);
  if (sink.exceeded || code == CURLE_FILESIZE_EXCEEDED) {
    log_too_large(h, request);
    return AppError::network(
        fmt::format("the reply body exceeds {} bytes", request.max_body_bytes));
  }
  if (code != CURLE_OK) {
    log_if_cut_short(h, request, response);
    return AppError::network(error_text[0] != '\0' ? std::string(error_text)
                                                   : std::string(curl_easy_strerror(code)));
  }
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &response.status);
  response.content_type = content_type_of(h);
  return response;
}

}  // namespace talmo::http
