/*
 * Turns the attribution argument, a map or a list, into one JSON object. Both shapes go through
 * the same loop over kMembers, whose order gives the list index of each member and the member
 * order of the result.
 */
#include "auth/utm.h"

#include <array>
#include <string_view>

namespace talmo::auth {
namespace {

constexpr std::array<std::string_view, 5> kMembers = {"source", "medium", "campaign", "term",
                                                      "content"};

}  // namespace

Result<std::optional<Json>> read_utm(const Json& argument) {
  if (argument.is_null()) return std::optional<Json>();
  const bool as_array = argument.is_array();
  if (!argument.is_object() && !(as_array && argument.size() == kMembers.size())) {
    return AppError::invalid_input("utm: expected a map or a list of five");
  }
  Json body = Json::object();
  for (std::size_t i = 0; i < kMembers.size(); ++i) {
    const std::string key(kMembers[i]);
    const Json* value = nullptr;
    if (as_array) {
      value = &argument[i];
    } else if (const auto found = argument.find(key); found != argument.end()) {
      value = &*found;
    }
    // Absent and null members are dropped alike, so a map without known members gives an empty
    // object, which is not the same as the missing value returned for a null argument.
    if (value == nullptr || value->is_null()) continue;
    if (!value->is_string()) return AppError::invalid_input("utm: " + key + " is not text");
    body[key] = *value;
  }
  return std::optional<Json>(std::move(body));
}

}  // namespace talmo::auth
