// TtsManifestState: the media store's manifest once one has been loaded; empty until then, and
// never cleared. Thread-safe: any number of readers, a writer only to store a fetched manifest.
#pragma once

#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>

#include "audio/manifest.h"

namespace talmo::audio {

class TtsManifestState {
 public:
  bool loaded() const {
    std::shared_lock lock(mu_);
    return manifest_.has_value();
  }

  std::optional<std::string> version() const {
    std::shared_lock lock(mu_);
    if (!manifest_) return std::nullopt;
    return manifest_->version;
  }

  // The version when the held manifest lists `slug`; nothing otherwise.
  std::optional<std::string> version_listing(std::string_view slug) const {
    std::shared_lock lock(mu_);
    if (!manifest_ || !manifest_->slugs.contains(std::string(slug))) return std::nullopt;
    return manifest_->version;
  }

  void store(Manifest manifest) {
    std::unique_lock lock(mu_);
    manifest_ = std::move(manifest);
  }

 private:
  mutable std::shared_mutex mu_;
  std::optional<Manifest> manifest_;  // guarded by mu_
};

}  // namespace talmo::audio
