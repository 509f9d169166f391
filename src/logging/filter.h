// LogFilter: which log events pass, by target prefix and level. Immutable after parsing; safe to
// share between threads.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <spdlog/common.h>

namespace talmo::logging {

inline constexpr std::string_view kDefaultFilter = "talmo=info";
inline constexpr const char* kFilterVariable = "TALMO_LOG";

class LogFilter {
 public:
  // Comma-separated directives, each "target-prefix=level" or a bare level for every target.
  // Nothing when any directive does not parse.
  static std::optional<LogFilter> parse(std::string_view text);
  // The variable's value when it is set and parses, else the default "talmo=info".
  static LogFilter from_variable(const char* value);

  // The least severe level that passes for `target`; the longest matching prefix decides,
  // and a target no directive names is off.
  spdlog::level::level_enum level_for(std::string_view target) const;

 private:
  struct Directive {
    std::string prefix;  // empty: every target
    spdlog::level::level_enum level;
  };
  std::vector<Directive> directives_;
};

}  // namespace talmo::logging
