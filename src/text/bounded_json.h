// Parsing of JSON text from outside the program (pages, services, stored files). Values nest at
// most `kMaxJsonDepth` deep: copying or comparing a value recurses once per level, so a deeper
// value from outside could overflow the stack. Pure.
#pragma once

#include <optional>
#include <string_view>

#include "host/json.h"

namespace talmo::text {

// Far deeper than anything the program reads or writes, far shallower than the stack allows.
inline constexpr int kMaxJsonDepth = 64;

// True when arrays and objects in `text` open more than `max_depth` levels deep. Looks only at
// brackets outside strings, so it answers for any text, JSON or not, in one pass.
bool nests_deeper_than(std::string_view text, int max_depth);

// The value, or nothing when the text is not JSON or nests deeper than `kMaxJsonDepth`.
std::optional<Json> parse_bounded_json(std::string_view text);

}  // namespace talmo::text
