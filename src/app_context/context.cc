/*
 * Assembles the program's configuration from build constants, and holds two small text checks: one
 * for version numbers and one for links. Parsing works on a string_view that shrinks from the
 * front as numbers and dots are consumed, so what remains always shows what is still to be read.
 */
#include "app_context/context.h"

#include <charconv>

#include "app_context/csp.h"
#include "talmo/build_settings.h"

namespace talmo::app_context {
namespace {

// Takes a number off the front of `text`. Text that does not start with a number, or a number too
// large for int, gives false and leaves `text` as it was.
bool read_number(std::string_view& text, int& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  if (error != std::errc() || end == text.data()) return false;
  text.remove_prefix(static_cast<size_t>(end - text.data()));
  return true;
}

}  // namespace

bool parse_version(std::string_view text, Version& out) {
  // Filled separately so that `out` keeps its old value when a later part fails.
  Version parsed;
  if (!read_number(text, parsed.major) || text.empty() || text.front() != '.') return false;
  text.remove_prefix(1);
  if (!read_number(text, parsed.minor) || text.empty() || text.front() != '.') return false;
  text.remove_prefix(1);
  // Nothing may follow the last number: "1.2.3-beta" leaves "-beta" here and is refused.
  if (!read_number(text, parsed.patch) || !text.empty()) return false;
  out = parsed;
  return true;
}

bool opener_allows(std::string_view url) {
  for (std::string_view prefix : {"mailto:", "tel:", "http://", "https://"}) {
    if (url.substr(0, prefix.size()) == prefix) return true;
  }
  return false;
}

AppContext generate_context() {
  AppContext context;
  context.product_name = build::kProductName;
  parse_version(build::kVersion, context.version);
  context.identifier = build::kIdentifier;
  context.description = build::kDescription;
  context.overlay = WindowDeclaration{.label = "overlay",
                                      .url_path = "/overlay.html",
                                      .title = build::kProductName,
                                      .x = 0,
                                      .y = 0,
                                      .width = 1920,
                                      .height = 1080};
  context.content_security_policy = content_security_policy();
  return context;
}

}  // namespace talmo::app_context
