// The web interface's lines in the program log ("log_frontend"): each message becomes exactly one
// bounded line at level warn under the pet commands' target, so a page cannot forge other lines
// or flood the log. Safe from any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace talmo::frontend_log {

inline constexpr std::string_view kFrontendLogTarget = "talmo_lib::commands::pet";
inline constexpr std::string_view kFrontendPrefix = "[FRONTEND] ";
// The most bytes of a page's message kept in the line, after escaping.
inline constexpr std::size_t kMaxMessageBytes = 4096;
inline constexpr std::string_view kCutMarker = "\u2026[cut]";

// Returns `text` from a page made safe for one log line: line breaks and tabs become \n, \r and
// \t; other control characters (C0, DEL, C1) and the Unicode line and paragraph separators become
// \u{XXXX}; bytes that are not valid UTF-8 become U+FFFD. When the result would exceed
// kMaxMessageBytes it is cut there, on a character boundary, and ends with kCutMarker.
std::string safe_page_text(std::string_view text);

// "[FRONTEND] " followed by safe_page_text(message).
std::string frontend_log_line(std::string_view message);

// Writes frontend_log_line(message) at level warn under kFrontendLogTarget, through the
// process-wide page line gate.
void log_frontend(std::string_view message);

}  // namespace talmo::frontend_log
