// Opener: hands a URL to the system's default browser. The shell implements it; tests inject one
// that plays the browser. Thread-safe; returns without waiting for the browser.
#pragma once

#include <string>

namespace talmo::host {

class Opener {
 public:
  virtual ~Opener() = default;
  // False when the URL could not be handed over.
  virtual bool open_url(const std::string& url) = 0;
};

}  // namespace talmo::host
