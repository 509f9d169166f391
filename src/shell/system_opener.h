// SystemOpener: hands http and https URLs to the desktop's default browser through xdg-open,
// started detached from the calling thread (no UI-thread round trip). Thread-safe.
#pragma once

#include "host/opener.h"

namespace talmo::shell {

class SystemOpener final : public host::Opener {
 public:
  bool open_url(const std::string& url) override;
};

}  // namespace talmo::shell
