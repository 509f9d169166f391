// The four grades of a review. Pure, thread-safe.
#pragma once

#include <cstdint>

#include "error/result.h"

namespace talmo::srs {

enum class Rating : std::uint8_t { kAgain = 1, kHard = 2, kGood = 3, kEasy = 4 };

// Returns the rating for 1..4; anything else gives InvalidRating naming the value.
Result<Rating> parse_rating(std::uint8_t rating);

}  // namespace talmo::srs
