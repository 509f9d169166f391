#include "shell/update_setup.h"

#include "http/base_url.h"
#include "shell/restart.h"
#include "talmo/build_settings.h"
#include "update/pending_update.h"

namespace talmo::shell {

void register_update_states(commands::ManagedStates& states,
                            const std::filesystem::path& app_data) {
  states.manage(std::make_shared<update::PendingUpdateState>());
  auto services = std::make_shared<update::UpdateServices>();
  services->settings = {
      .endpoints = {http::base_url_setting(build::kWebsiteUrl, "TALMO_WEBSITE_URL") +
                        "/api/updates/latest",
                    http::base_url_setting(build::kUpdateStoreUrl, "TALMO_UPDATE_STORE_URL") +
                        "/latest.json"},
      .public_key = build::kUpdatePublicKey,
      .current_version = build::kVersion,
      .target = std::string(update::current_target()),
      .package_file = app_data / "update" / "package",
      .limits = {},
  };
  // Read now: once replaced, the running file's link names the deleted old one.
  const auto program = update::running_program_file();
  if (program) {
    services->installer = std::make_shared<update::ProgramFileInstaller>(*program);
    services->restart = [program = *program] { request_restart(program); };
  }
  states.manage(std::move(services));
}

void stop_update_downloads(const commands::ManagedStates& states) {
  if (const auto services = states.get<update::UpdateServices>()) services->stopping = true;
}

}  // namespace talmo::shell
