/*
 * Stores hashes instead of names, so a different name with an already stored hash also counts as
 * seen.
 */
#include "frontend_log/once_per_name.h"

#include <functional>

namespace talmo::frontend_log {

bool OncePerName::first_time(std::string_view name) {
  const std::size_t hash = std::hash<std::string_view>{}(name);
  if (seen_.contains(hash) || seen_.size() == capacity_) return false;
  seen_.insert(hash);
  return true;
}

}  // namespace talmo::frontend_log
