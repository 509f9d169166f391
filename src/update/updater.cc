/*
 * Finds a newer release through the configured feeds and installs it. create rejects incomplete
 * settings, so the other methods can count on an endpoint, a parsed key and both services. check
 * and download_and_install are separate calls linked only by the Release the caller passes along.
 * The second runs download, signature check, comment check and install in that order, and each
 * step's failure ends it.
 */
#include "update/updater.h"

#include "http/json_reply.h"
#include "update/signed_release.h"

namespace talmo::update {

Updater::Updater(const UpdaterSettings& settings, PublicKey key,
                 std::shared_ptr<const http::HttpClient> client,
                 std::shared_ptr<Installer> installer)
    : settings_(settings),
      key_(key),
      client_(std::move(client)),
      installer_(std::move(installer)) {}

Result<Updater> Updater::create(const UpdaterSettings& settings,
                                std::shared_ptr<const http::HttpClient> client,
                                std::shared_ptr<Installer> installer) {
  if (settings.endpoints.empty() || settings.package_file.empty() || !client || !installer) {
    return AppError::update_error("the updater is not configured");
  }
  auto key = parse_public_key(settings.public_key);
  if (!key) return std::move(key).error();
  return Updater(settings, *key, std::move(client), std::move(installer));
}

Result<Release> Updater::read_feed(const std::string& endpoint) const {
  const http::Request request = http::get_request(endpoint);
  auto reply = client_->send(request);
  if (!reply) return AppError::update_error(reply.error().message());
  if (reply->status < 200 || reply->status > 299) {
    return AppError::update_error("the release feed answered with status " +
                                  std::to_string(reply->status));
  }
  // The lambda picks this platform's entry from the feed; a feed that parse_feed refuses counts as
  // a failed endpoint, just like a bad status.
  return http::read_reply(request, *reply, [this](std::string_view text) {
    return parse_feed(text, settings_.target);
  });
}

Result<std::optional<Release>> Updater::check() const {
  std::optional<AppError> last_failure;
  // create() ensures at least one endpoint, so a failure is known when the loop ends.
  for (const auto& endpoint : settings_.endpoints) {
    auto release = read_feed(endpoint);
    if (!release) {
      last_failure = release.error();
      continue;
    }
    // The first readable feed settles the matter even when it offers nothing newer; later
    // endpoints are tried only after failures.
    if (!is_newer_version(release->version, settings_.current_version)) {
      return std::optional<Release>();
    }
    return std::optional<Release>(*std::move(release));
  }
  return *last_failure;
}

Status Updater::download_and_install(const Release& release, const ChunkCallback& on_chunk,
                                     const std::atomic<bool>& stopping) const {
  auto package =
      download_package(release.url, settings_.package_file, settings_.limits, on_chunk, stopping);
  if (!package) return std::move(package).error();
  // The comment can be relied on only after this succeeds, so the comparison with the release has
  // to come after it.
  const auto comment = verify_signature(key_, release.signature, *package);
  if (!comment) return comment.error();
  if (Status vouched = check_signed_release(*comment, release, settings_.target); !vouched) {
    return vouched;
  }
  // The same buffer that was verified goes to the installer, with no second read from disk.
  return installer_->install(*package);
}

}  // namespace talmo::update
