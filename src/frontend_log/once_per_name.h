// OncePerName: whether a name a page chose is new, so that a line about it is written once, not on
// every call that names it. Remembers at most `capacity` names, by hash; past that no name is
// new, so a page that makes up names grows neither the memory nor the log. Not thread-safe.
#pragma once

#include <cstddef>
#include <string_view>
#include <unordered_set>

namespace talmo::frontend_log {

inline constexpr std::size_t kNamesRemembered = 64;

class OncePerName {
 public:
  explicit OncePerName(std::size_t capacity = kNamesRemembered) : capacity_(capacity) {}

  // True the first time `name` is given, while fewer than the capacity are remembered.
  bool first_time(std::string_view name);

 private:
  const std::size_t capacity_;
  std::unordered_set<std::size_t> seen_;
};

}  // namespace talmo::frontend_log
