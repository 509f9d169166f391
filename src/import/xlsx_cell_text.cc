#include "import/xlsx_cell_text.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>

namespace talmo::import {

std::string format_cell_number(double number) {
  // The longest fixed form of a finite double is about 330 characters.
  std::array<char, 400> buffer;
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), number, std::chars_format::fixed);
  return std::string(buffer.data(), result.ptr);
}

Result<std::string> cell_value_text(std::string_view type, std::string_view value) {
  if (type.empty() || type == "n") {
    double number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(number)) {
      return AppError::xlsx(fmt::format("invalid number in a cell: {}", value.substr(0, 32)));
    }
    return format_cell_number(number);
  }
  if (type == "b") {
    if (value == "1" || value == "true") return std::string("true");
    if (value == "0" || value == "false") return std::string("false");
    return AppError::xlsx(fmt::format("invalid boolean in a cell: {}", value.substr(0, 32)));
  }
  // "str" (formula text), "inlineStr", "d" (ISO date-time text) and "e" (error code) as stored.
  return std::string(value);
}

}  // namespace talmo::import
