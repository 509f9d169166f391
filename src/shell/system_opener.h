// SystemOpener: hands a local page to the desktop's default browser through xdg-open, started
// detached from the calling thread (no UI-thread round trip). Thread-safe.
#pragma once

#include "host/opener.h"

namespace talmo::shell {

class SystemOpener final : public host::Opener {
 public:
  bool open_page(const std::filesystem::path& page) override;
};

}  // namespace talmo::shell
