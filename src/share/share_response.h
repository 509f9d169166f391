// Reading the web service's answer to a share-link request. Pure.
#pragma once

#include <string>
#include <string_view>

#include "error/result.h"

namespace talmo::share {

// The longest part of an error body that is shown or logged, in code points.
inline constexpr std::size_t kShownBodyLength = 200;

// The link id of a 2xx body: the "id" member of an object (other members ignored), or the text of
// a one-element array. The id goes into a URL path, so only [A-Za-z0-9_-]{1,64} is accepted.
// Gives ShareLink "bad response from share server: ..." for anything else.
Result<std::string> parse_share_id(std::string_view body);

// `body` made safe to show and log: bytes that are not UTF-8 become U+FFFD, control characters
// (C0, DEL, C1) and the line and paragraph separators become spaces, and text past kShownBodyLength
// code points is cut off with "…".
std::string shown_body(std::string_view body);

}  // namespace talmo::share
