// Updater: the program's update service. It reads the release feed from the configured endpoints
// in order (the first valid feed wins), and downloads, verifies and installs a release. The
// signature is checked over the very bytes handed to the installer; nothing unsigned is ever
// installed. Thread-safe; blocking.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "error/result.h"
#include "http/http_client.h"
#include "update/feed.h"
#include "update/minisign.h"
#include "update/package_download.h"
#include "update/program_installer.h"

namespace talmo::update {

// The text of the UpdateError a check answers when this build has no update settings (no feed or
// no key): no check ran.
inline constexpr std::string_view kUpdatesNotSetUp = "updates are not set up in this build";

struct UpdaterSettings {
  std::vector<std::string> endpoints;  // feed addresses, tried in order
  std::string public_key;              // minisign public key text
  std::string current_version;
  std::string target;                  // the feed's platform name
  std::filesystem::path package_file;  // the fixed private download file
  DownloadLimits limits;
};

class Updater {
 public:
  // Errors: UpdateError when the settings lack endpoints, a download file or a valid key.
  static Result<Updater> create(const UpdaterSettings& settings,
                                std::shared_ptr<const http::HttpClient> client,
                                std::shared_ptr<Installer> installer);

  // A release newer than the running version, or nothing. Errors: UpdateError when no endpoint
  // answered with a valid feed for this platform (the last endpoint's reason).
  Result<std::optional<Release>> check() const;

  // Downloads `release`, verifies its signature and installs it; `stopping` ends the download.
  Status download_and_install(const Release& release, const ChunkCallback& on_chunk,
                              const std::atomic<bool>& stopping) const;

 private:
  Updater(const UpdaterSettings& settings, PublicKey key,
          std::shared_ptr<const http::HttpClient> client, std::shared_ptr<Installer> installer);

  Result<Release> read_feed(const std::string& endpoint) const;

  UpdaterSettings settings_;
  PublicKey key_;
  std::shared_ptr<const http::HttpClient> client_;
  std::shared_ptr<Installer> installer_;
};

}  // namespace talmo::update
