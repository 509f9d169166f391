/*
 * Writes the text of an autostart entry and reads an existing one to see whether it is switched
 * off. Writing applies two layers of escaping, one for the Exec argument and one for string values
 * in general. Reading is a line scan that looks at two keys and does not undo escapes, since their
 * values are plain words.
 */
#include "autostart/desktop_entry.h"

#include <fmt/format.h>

#include "text/trim.h"

namespace talmo::autostart {
namespace {

constexpr std::string_view kMainGroup = "[Desktop Entry]";

// The escapes of a string value, undone by a reader before it splits Exec into arguments.
std::string escape_value(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '\\':
        escaped += "\\\\";
        break;
      case '\n':
        escaped += "\\n";
        break;
      case '\r':
        escaped += "\\r";
        break;
      case '\t':
        escaped += "\\t";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

}  // namespace

std::string quote_exec_argument(std::string_view argument) {
  std::string quoted = "\"";
  for (const char c : argument) {
    // These four characters keep a special meaning inside double quotes. A percent sign would
    // start a field code, so it is doubled instead.
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += c;
  }
  quoted += '"';
  // Value escaping must come last because readers undo it first: a\b is quoted as a\\b and stored
  // as a\\\\b.
  return escape_value(quoted);
}

std::string autostart_desktop_entry(std::string_view product_name,
                                    const std::filesystem::path& executable) {
  return fmt::format(
      "[Desktop Entry]\n"
      "Type=Application\n"
      "Name={}\n"
      "Exec={}\n"
      "X-GNOME-Autostart-enabled=true\n",
      escape_value(product_name), quote_exec_argument(executable.string()));
}

bool desktop_entry_enabled(std::string_view content) {
  bool in_main_group = false;
  while (!content.empty()) {
    const auto end = content.find('\n');
    const std::string_view line = text::trim_white_space(content.substr(0, end));
    // The last line may lack a line break; then everything left is consumed, which ends the loop.
    content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);

    if (line.starts_with('[')) {
      // Any other group header turns the flag off, so keys of a desktop action are ignored.
      in_main_group = line == kMainGroup;
      continue;
    }
    const auto equals = line.find('=');
    // A commented line needs no case of its own: "# Hidden=true" gives the key "# Hidden", which
    // matches neither name below.
    if (!in_main_group || equals == std::string_view::npos) continue;
    const std::string_view key = text::trim_white_space(line.substr(0, equals));
    const std::string_view value = text::trim_white_space(line.substr(equals + 1));
    // Either switch is enough to turn the entry off, so the scan stops at the first one. Values
    // are compared exactly, case included.
    if (key == "Hidden" && value == "true") return false;
    if (key == "X-GNOME-Autostart-enabled" && value == "false") return false;
  }
  return true;
}

}  // namespace talmo::autostart
