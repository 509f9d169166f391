/*
 * Supplies the command that turns a payload record into a share link. Both reads come first and
 * failed() is tested once after them, before the client is dereferenced.
 */
#include "commands/share_commands.h"

#include "http/base_url.h"
#include "http/http_client.h"
#include "share/create_share_link.h"
#include "talmo/build_settings.h"

namespace talmo::commands {

std::vector<Command> share_commands() {
  return {
      {"create_share_link",
       [](CommandContext& c) {
         const auto client = c.args.state<http::HttpClient>("client");
         const Json record = c.args.record("payload");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         // A record that does not parse is answered with an AppError record, unlike the plain-text
         // rejection for a failed argument read.
         Result<share::ShareLinkPayload> payload = share::parse_share_payload(record);
         if (!payload) return Reply::error(payload.error());
         return reply_with(share::create_share_link(*client, http::api_base_url(),
                                                    build::kShareSiteUrl, *payload));
       }},
  };
}

}  // namespace talmo::commands
