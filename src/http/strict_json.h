// Parsing of JSON text from outside stores and services where a repeated member must not pass
// silently (the default parser keeps the last one). Pure.
#pragma once

#include <optional>
#include <string_view>

#include "host/json.h"

namespace talmo::http {

// The value, or nothing when the text is not JSON, nests deeper than `text::kMaxJsonDepth`, or
// any object in it names a member twice.
std::optional<Json> parse_strict_json(std::string_view text);

}  // namespace talmo::http
