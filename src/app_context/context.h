// AppContext: the program's built-in configuration, made once at start-up from build constants
// and read-only afterwards (safe to share between threads).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace talmo::app_context {

struct Version {
  int major = 0;
  int minor = 0;
  int patch = 0;
};

// The one window the shell creates by itself, in logical units.
struct WindowDeclaration {
  std::string label;
  std::string url_path;  // page of the embedded assets
  std::string title;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool transparent = true;
  bool visible = true;
  bool decorations = false;
  bool always_on_top = true;
  bool skip_taskbar = true;
};

// The only folder of the application-data folder whose files the pages may load (the
// pronunciation-audio cache).
inline constexpr const char* kAudioCacheFolder = "audio";

struct AppContext {
  std::string product_name;
  Version version;
  std::string identifier;
  std::string description;
  WindowDeclaration overlay;
  std::string content_security_policy;
};

// Builds the context from the build settings. Never fails for the shipped constants; a version
// text that does not parse leaves the version at 0.0.0.
AppContext generate_context();

// "0.2.2" -> {0, 2, 2}; false when the text is not MAJOR.MINOR.PATCH.
bool parse_version(std::string_view text, Version& out);

// True when `url` may be opened by the system: mailto:, tel:, http:// or https://.
bool opener_allows(std::string_view url);

}  // namespace talmo::app_context
