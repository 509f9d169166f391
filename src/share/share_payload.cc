/*
 * Reads the dialog's record into a ShareLinkPayload and writes that payload as the request body.
 * The small readers share one rule: an absent member and a null one are the same, and a wrong type
 * gives an error naming the member. parse_share_payload stops at the first error, in the order
 * kind, badge_key, streak, words, level, lang.
 */
#include "share/share_payload.h"

#include <string_view>

namespace talmo::share {
namespace {

AppError wrong_member(std::string_view key, std::string_view expected) {
  return AppError::invalid_input("payload." + std::string(key) + " must be " +
                                 std::string(expected));
}

Result<std::optional<std::string>> optional_text(const Json& record, std::string_view key) {
  const auto found = record.find(key);
  if (found == record.end() || found->is_null()) return std::optional<std::string>();
  if (!found->is_string()) return wrong_member(key, "text or null");
  return std::optional<std::string>(found->get<std::string>());
}

Result<std::optional<std::int64_t>> optional_integer(const Json& record, std::string_view key) {
  const auto found = record.find(key);
  if (found == record.end() || found->is_null()) return std::optional<std::int64_t>();
  // is_number_integer also holds for unsigned values, and one above INT64_MAX would wrap when read
  // as signed: 18446744073709551615 would become -1. A fraction such as 1.5 is no integer and is
  // refused.
  if (found->is_number_integer() &&
      !(found->is_number_unsigned() && found->get<std::uint64_t>() > INT64_MAX)) {
    return std::optional<std::int64_t>(found->get<std::int64_t>());
  }
  return wrong_member(key, "a 64-bit integer or null");
}

Result<std::string> required_text(const Json& record, std::string_view key) {
  Result<std::optional<std::string>> text = optional_text(record, key);
  if (!text) return std::move(text).error();
  // Absent and null both end here; empty text counts as text and passes.
  if (!*text) return wrong_member(key, "text");
  return std::move(**text);
}

}  // namespace

Result<ShareLinkPayload> parse_share_payload(const Json& record) {
  if (!record.is_object()) return AppError::invalid_input("payload must be an object");
  ShareLinkPayload payload;
  Result<std::string> kind = required_text(record, "kind");
  if (!kind) return std::move(kind).error();
  payload.kind = std::move(*kind);
  Result<std::optional<std::string>> badge_key = optional_text(record, "badge_key");
  if (!badge_key) return std::move(badge_key).error();
  payload.badge_key = std::move(*badge_key);
  // Pairs each key with the field it fills, so the three numbers share one check.
  for (auto [key, field] :
       {std::pair{"streak", &payload.streak}, std::pair{"words", &payload.words},
        std::pair{"level", &payload.level}}) {
    Result<std::optional<std::int64_t>> number = optional_integer(record, key);
    if (!number) return std::move(number).error();
    *field = *number;
  }
  Result<std::string> lang = required_text(record, "lang");
  if (!lang) return std::move(lang).error();
  payload.lang = std::move(*lang);
  return payload;
}

Json create_body(const ShareLinkPayload& payload) {
  // Members are written in the order they are set below, so moving a line changes the body.
  Json body = Json::object();
  body["kind"] = payload.kind;
  // The optionals are tested for presence, not value, so a count of 0 is still sent.
  if (payload.badge_key) body["badgeKey"] = *payload.badge_key;
  if (payload.streak) body["streak"] = *payload.streak;
  if (payload.words) body["words"] = *payload.words;
  if (payload.level) body["level"] = *payload.level;
  body["lang"] = payload.lang;
  return body;
}

}  // namespace talmo::share
