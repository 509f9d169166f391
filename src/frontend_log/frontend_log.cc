#include "frontend_log/frontend_log.h"

#include <cstdint>
#include <optional>

#include <fmt/format.h>

#include "frontend_log/page_line_gate.h"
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

std::string safe_page_text(std::string_view page_text) {
  std::string line;
  while (!page_text.empty()) {
    const std::string_view before = page_text;
    const std::optional<char32_t> c = text::take_code_point(page_text);
    std::string piece;
    if (!c) {
      piece = kReplacement;
    } else if (needs_escape(*c)) {
      piece = escaped(*c);
    } else {
      piece = before.substr(0, before.size() - page_text.size());
    }
    if (line.size() + piece.size() > kMaxMessageBytes) {
      line += kCutMarker;
      break;
    }
    line += piece;
  }
  return line;
}

std::string frontend_log_line(std::string_view message) {
  return std::string(kFrontendPrefix) + safe_page_text(message);
}

void log_frontend(std::string_view message) {
  page_line_gate().write(kFrontendLogTarget, spdlog::level::warn, frontend_log_line(message));
}

}  // namespace talmo::frontend_log
