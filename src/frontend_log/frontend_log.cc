/*
 * Turns a page's message into one escaped, bounded, prefixed line and passes it to the shared
 * gate, which may drop it when pages write too much.
 */
#include "frontend_log/frontend_log.h"

#include "frontend_log/page_line_gate.h"
#include "text/one_line.h"

namespace talmo::frontend_log {

std::string safe_page_text(std::string_view page_text) {
  return text::one_line(page_text, kMaxMessageBytes, kCutMarker);
}

std::string frontend_log_line(std::string_view message) {
  return std::string(kFrontendPrefix) + safe_page_text(message);
}

void log_frontend(std::string_view message) {
  page_line_gate().write(kFrontendLogTarget, spdlog::level::warn, frontend_log_line(message));
}

}  // namespace talmo::frontend_log
