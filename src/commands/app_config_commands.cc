/*
 * Takes the shared HTTP client and the account services before one failure check, since either
 * pointer is null when its state is not registered, then answers with the fetch made against the
 * account client's base address.
 */
#include "commands/app_config_commands.h"

#include "auth/account_services.h"
#include "remote_config/app_config.h"

namespace talmo::commands {

std::vector<Command> app_config_commands() {
  return {
      {"fetch_app_config",
       [](CommandContext& c) {
         const auto client = c.args.state<http::HttpClient>("client");
         const auto account = c.args.state<auth::AccountServices>("account");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         return reply_with(remote_config::fetch_app_config(*client, account->client->base_url()));
       }},
  };
}

}  // namespace talmo::commands
