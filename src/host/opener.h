// Opener: hands a local page to the system's default browser. The shell implements it; tests
// inject one that plays the browser. Thread-safe; returns without waiting for the browser.
#pragma once

#include <filesystem>

namespace talmo::host {

class Opener {
 public:
  virtual ~Opener() = default;
  // False when the page could not be handed over.
  virtual bool open_page(const std::filesystem::path& page) = 0;
};

}  // namespace talmo::host
