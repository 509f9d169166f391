/*
 * Range-checks a raw grade before the cast, so 0 and 5 fail.
 */
#include "srs/rating.h"

namespace talmo::srs {

Result<Rating> parse_rating(std::uint8_t rating) {
  if (rating < 1 || rating > 4) return AppError::invalid_rating(rating);
  return static_cast<Rating>(rating);
}

}  // namespace talmo::srs
