#include "share/share_response.h"

#include <algorithm>

#include "host/json.h"
#include "text/bounded_json.h"
#include "text/control_chars.h"
#include "text/utf8.h"

namespace talmo::share {
namespace {

constexpr std::size_t kMaxIdLength = 64;

AppError bad_response(std::string_view why) {
  return AppError::share_link("bad response from share server: " + std::string(why));
}

bool is_id_char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

}  // namespace

Result<std::string> parse_share_id(std::string_view body) {
  const std::optional<Json> document = text::parse_bounded_json(body);
  if (!document) return bad_response("the body is not JSON");
  const Json& parsed = *document;
  const Json* id = nullptr;
  if (parsed.is_object() && parsed.contains("id")) {
    id = &parsed["id"];
  } else if (parsed.is_array() && parsed.size() == 1) {
    id = &parsed[0];
  } else {
    return bad_response("missing field `id`");
  }
  if (!id->is_string()) return bad_response("`id` is not text");
  const std::string& text = id->get_ref<const std::string&>();
  if (text.empty() || text.size() > kMaxIdLength ||
      !std::all_of(text.begin(), text.end(), is_id_char)) {
    return bad_response("`id` is not a link id");
  }
  return text;
}

std::string shown_body(std::string_view body) {
  std::string shown;
  std::size_t taken = 0;
  while (!body.empty()) {
    if (taken == kShownBodyLength) {
      shown += "\u2026";
      break;
    }
    const std::string_view rest = body;
    const std::optional<char32_t> c = text::take_code_point(body);
    if (!c) {
      shown += "\uFFFD";
    } else if (text::is_control_or_line_separator(*c)) {
      shown.push_back(' ');
    } else {
      shown += rest.substr(0, rest.size() - body.size());
    }
    ++taken;
  }
  return shown;
}

}  // namespace talmo::share
