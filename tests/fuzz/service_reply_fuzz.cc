// A reply body of the web services, read by each reader that takes one. The first byte picks the
// reader, so one corpus holds them all.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "auth/client.h"
#include "auth/profile.h"
#include "http/strict_json.h"
#include "remote_config/app_config.h"
#include "share/share_response.h"
#include "sync/records.h"

namespace {

void read_sync_reply(std::string_view body) {
  const auto reply = talmo::http::parse_strict_json(body);
  if (!reply) return;
  (void)talmo::sync::decode_push_result(*reply);
  (void)talmo::sync::decode_cards_push_result(*reply);
  (void)talmo::sync::decode_pull_result(*reply);
}

void read_account_reply(std::string_view body) {
  const auto reply = talmo::auth::parse_reply_body(body);
  if (!reply) return;
  (void)talmo::auth::error_code_from_body(*reply);
  (void)talmo::auth::reply_text(*reply, "sessionToken");
  (void)talmo::auth::auth_me_from_reply(*reply);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view body(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 4) {
    case 0:
      (void)talmo::remote_config::parse_app_config(body);
      break;
    case 1:
      read_account_reply(body);
      break;
    case 2:
      read_sync_reply(body);
      break;
    default:
      (void)talmo::share::parse_share_id(body);
      (void)talmo::share::shown_body(body);
      break;
  }
  return 0;
}
