#include "commands/update_commands.h"

#include "logging/logging.h"
#include "update/pending_update.h"
#include "update/updater.h"

namespace talmo::commands {
namespace {

using update::PendingUpdateState;
using update::Release;
using update::UpdateServices;

constexpr const char* kLogTarget = "talmo_lib::commands::update";

Json update_info(const Release& release) {
  Json info = Json::object();
  info["version"] = release.version;
  info["notes"] = release.notes ? Json(*release.notes) : Json(nullptr);
  return info;
}

// Null when the running version is the newest. A check that could not run (the build has no
// update settings) or failed (offline, no valid feed) is an UpdateError, so that the interface
// can say what happened rather than call the program up to date.
Result<Json> check_for_update(PendingUpdateState& pending, const UpdateServices& services,
                              std::shared_ptr<const http::HttpClient> client) {
  const auto log = logging::logger(kLogTarget);
  const auto updater =
      update::Updater::create(services.settings, std::move(client), services.installer);
  if (!updater) {
    log->debug("Updater unavailable (config missing?): {}", updater.error().message());
    return AppError::update_error(std::string(update::kUpdatesNotSetUp));
  }
  auto found = updater->check();
  if (!found) {
    log->debug("Update check failed (likely offline or no releases): {}", found.error().message());
    return found.error();
  }
  if (!*found) return Json(nullptr);
  Json info = update_info(**found);
  pending.store(**std::move(found));
  return info;
}

// A failed install puts the release back, so that the user's retry needs no new check.
Status install_update(PendingUpdateState& pending, const UpdateServices& services,
                      std::shared_ptr<const http::HttpClient> client, host::AppHandle& app) {
  auto release = pending.take();
  if (!release) {
    return AppError::update_error("No pending update — call check_for_update first");
  }
  const auto updater =
      update::Updater::create(services.settings, std::move(client), services.installer);
  if (!updater) {
    pending.restore(*std::move(release));
    return updater.error();
  }
  std::uint64_t downloaded = 0;
  const Status installed = updater->download_and_install(
      *release,
      [&app, &downloaded](std::uint64_t chunk, std::optional<std::uint64_t> total) {
        downloaded += chunk;
        Json payload = Json::object();
        payload["downloaded"] = downloaded;
        payload["total"] = total ? Json(*total) : Json(nullptr);
        app.emit_event("app://update-progress", payload);
      },
      services.stopping);
  if (!installed) {
    pending.restore(*std::move(release));
    return installed;
  }
  services.restart();
  return {};
}

}  // namespace

std::vector<Command> update_commands() {
  return {
      {"check_for_update",
       [](CommandContext& c) {
         const auto pending = c.args.state<PendingUpdateState>("pending");
         const auto services = c.args.state<UpdateServices>("updater");
         const auto client = c.args.state<http::HttpClient>("client");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         return reply_with(check_for_update(*pending, *services, client));
       }},
      {"install_update",
       [](CommandContext& c) {
         const auto pending = c.args.state<PendingUpdateState>("pending");
         const auto services = c.args.state<UpdateServices>("updater");
         const auto client = c.args.state<http::HttpClient>("client");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         const Status installed = install_update(*pending, *services, client, c.app);
         // On success the program is restarting: no reply is sent.
         return installed ? Reply::later() : Reply::error(installed.error());
       }},
  };
}

}  // namespace talmo::commands
