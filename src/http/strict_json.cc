#include "http/strict_json.h"

#include <set>
#include <string>
#include <vector>

#include "text/bounded_json.h"

namespace talmo::http {

std::optional<Json> parse_strict_json(std::string_view text) {
  if (text::nests_deeper_than(text, text::kMaxJsonDepth)) return std::nullopt;
  std::vector<std::set<std::string>> open_objects;
  bool repeated = false;
  auto check = [&](int, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
        open_objects.emplace_back();
        break;
      case Json::parse_event_t::object_end:
        if (!open_objects.empty()) open_objects.pop_back();
        break;
      case Json::parse_event_t::key:
        if (!open_objects.empty() &&
            !open_objects.back().insert(parsed.get<std::string>()).second) {
          repeated = true;
        }
        break;
      case Json::parse_event_t::array_start:
      case Json::parse_event_t::array_end:
      case Json::parse_event_t::value:
        break;
    }
    return true;
  };
  Json value = Json::parse(text, check, /*allow_exceptions=*/false);
  if (value.is_discarded() || repeated) return std::nullopt;
  return value;
}

}  // namespace talmo::http
