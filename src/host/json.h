// The JSON type of everything that crosses to the web interface: objects keep their field order,
// and an absent optional value is written as null (never left out).
#pragma once

#include <optional>

#include <nlohmann/json.hpp>

namespace talmo {

using Json = nlohmann::ordered_json;

}  // namespace talmo

namespace nlohmann {

template <typename T>
struct adl_serializer<std::optional<T>> {
  template <typename BasicJson>
  static void to_json(BasicJson& json, const std::optional<T>& value) {
    if (value) {
      json = *value;
    } else {
      json = nullptr;
    }
  }
  template <typename BasicJson>
  static void from_json(const BasicJson& json, std::optional<T>& value) {
    if (json.is_null()) {
      value.reset();
    } else {
      value = json.template get<T>();
    }
  }
};

}  // namespace nlohmann
