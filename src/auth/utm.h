// Utm: the install attribution passed through from the web interface to registration and Google
// sign-in. Pure.
#pragma once

#include <optional>

#include "error/result.h"
#include "host/json.h"

namespace talmo::auth {

// Reads the argument: null means none; an object with source, medium, campaign, term, content in
// any order (others ignored, each text, null or absent) or a five-element array of text or null.
// Returns the body form: an object of the present members in that order ({} when none).
// Errors: InvalidInput naming what is wrong.
Result<std::optional<Json>> read_utm(const Json& argument);

}  // namespace talmo::auth
