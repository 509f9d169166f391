/*
 * Keeps at most one release behind a mutex, so two installs started together cannot both take it.
 */
#include "update/pending_update.h"

namespace talmo::update {

void PendingUpdateState::store(Release release) {
  std::lock_guard lock(mu_);
  release_ = std::move(release);
}

std::optional<Release> PendingUpdateState::take() {
  std::lock_guard lock(mu_);
  // Moving out of an optional leaves it engaged; the exchange is what empties it.
  return std::exchange(release_, std::nullopt);
}

void PendingUpdateState::restore(Release release) {
  std::lock_guard lock(mu_);
  if (!release_) release_ = std::move(release);
}

}  // namespace talmo::update
