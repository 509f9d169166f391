/*
 * Builds the table that maps the shell's command names to handlers over autostart, screen
 * geometry, frontend logging and account services. A handler that takes arguments or state reads
 * them, answers with a rejection if a read failed, and only then uses the values.
 */
#include "commands/shell_commands.h"

#include "auth/account_services.h"
#include "autostart/autostart.h"
#include "desktop/geometry_cache.h"
#include "desktop/screen_size.h"
#include "frontend_log/frontend_log.h"

namespace talmo::commands {
namespace {

// Fails with an io error when the app has no data folder, so the account services are not asked
// for an identity without a place for it.
Result<std::string> device_id(host::AppHandle& app, const auth::AccountServices& account) {
  const auto folder = app.app_data_dir();
  if (!folder) return AppError::io("resolve app data dir: no application-data folder");
  return account.device_identity(*folder);
}

}  // namespace

std::vector<Command> shell_commands() {
  return {
      {"set_autostart",
       [](CommandContext& c) {
         const auto entry = c.args.state<autostart::AutostartEntry>("autostart");
         const bool enabled = c.args.boolean("enabled");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         // Both calls return a status that reply_with accepts, so a failure of either reaches the
         // page as an error record.
         return reply_with(enabled ? entry->enable() : entry->disable());
       }},
      {"get_autostart",
       [](CommandContext& c) {
         const auto entry = c.args.state<autostart::AutostartEntry>("autostart");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         return reply_with(entry->is_enabled());
       }},
      {"get_screen_size", without_args([] {
         // The geometry is read anew on each call; wrapping the JSON in a Result lets it pass
         // through the same reply path as a fallible command.
         return Result<Json>(to_json(desktop::screen_size(desktop::read_desktop_geometry())));
       })},
      {"log_frontend",
       [](CommandContext& c) {
         const auto message = c.args.text("message");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         frontend_log::log_frontend(message);
         return Reply::success(nullptr);
       }},
      {"get_device_id",
       [](CommandContext& c) {
         const auto account = c.args.state<auth::AccountServices>("account");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         return reply_with(device_id(c.app, *account));
       }},
  };
}

}  // namespace talmo::commands
