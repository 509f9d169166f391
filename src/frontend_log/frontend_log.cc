#include "frontend_log/frontend_log.h"

#include <cstdint>
#include <optional>

#include <fmt/format.h>

#include "logging/logging.h"
#include "text/utf8.h"

namespace talmo::frontend_log {
namespace {

constexpr std::string_view kReplacement = "\uFFFD";

bool needs_escape(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

std::string escaped(char32_t c) {
  switch (c) {
    case U'\n':
      return "\\n";
    case U'\r':
      return "\\r";
    case U'\t':
      return "\\t";
    default:
      return fmt::format("\\u{{{:04X}}}", static_cast<std::uint32_t>(c));
  }
}

}  // namespace

std::string frontend_log_line(std::string_view message) {
  std::string line(kFrontendPrefix);
  const std::size_t limit = line.size() + kMaxMessageBytes;
  while (!message.empty()) {
    const std::string_view before = message;
    const std::optional<char32_t> c = text::take_code_point(message);
    std::string piece;
    if (!c) {
      piece = kReplacement;
    } else if (needs_escape(*c)) {
      piece = escaped(*c);
    } else {
      piece = before.substr(0, before.size() - message.size());
    }
    if (line.size() + piece.size() > limit) {
      line += kCutMarker;
      break;
    }
    line += piece;
  }
  return line;
}

void log_frontend(std::string_view message) {
  logging::logger(kFrontendLogTarget)->warn("{}", frontend_log_line(message));
}

}  // namespace talmo::frontend_log
