// The update states every update command shares: the release a check found, and the services an
// install needs (updater settings, the installer and the program's restart).
// Thread-safe.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "update/updater.h"

namespace talmo::update {

class PendingUpdateState {
 public:
  // Keeps `release`, dropping one kept before.
  void store(Release release);
  // Takes the kept release out, leaving nothing pending.
  std::optional<Release> take();
  // Puts back a release whose install failed, unless a later check has kept another meanwhile.
  void restore(Release release);

 private:
  std::mutex mu_;
  std::optional<Release> release_;  // guarded by mu_
};

struct UpdateServices {
  UpdaterSettings settings;
  std::shared_ptr<Installer> installer;
  // Ends the program and starts the installed one; returns at once.
  std::function<void()> restart;
  // Set when the program quits, to end a download in progress.
  std::atomic<bool> stopping{false};
};

}  // namespace talmo::update
