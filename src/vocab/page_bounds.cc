/*
 * Tests the offset before the limit, so a request with both wrong is told only about the offset.
 */
#include "vocab/page_bounds.h"

namespace talmo::vocab {
namespace {

// The message below spells this number out; change both together.
constexpr std::int64_t kMaxLimit = 500;

}  // namespace

Status check_page_bounds(std::int64_t offset, std::int64_t limit) {
  if (offset < 0) return AppError::invalid_input("offset must not be negative");
  if (limit < 1 || limit > kMaxLimit) {
    return AppError::invalid_input("limit must be between 1 and 500");
  }
  return {};
}

}  // namespace talmo::vocab
