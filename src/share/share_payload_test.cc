/*
 * Checks the payload code as text in and text out: good records go through parse_share_payload and
 * create_body and are compared as dumped JSON, while bad ones must give an exact error message.
 */
#include "share/share_payload.h"

#include <gtest/gtest.h>

namespace talmo::share {
namespace {

TEST(SharePayloadTest, BodyLeavesOutNullMembersInItsFixedOrder) {
  // The first record lists its members in another order than the expected body, so copying the
  // input order would fail. The last shows that 0 is kept where null is dropped.
  const struct {
    const char* name;
    const char* record;
    const char* body;
  } cases[] = {
      {"stats", R"({"lang":"vi","level":4,"words":120,"streak":9,"kind":"stats","badge_key":null})",
       R"({"kind":"stats","streak":9,"words":120,"level":4,"lang":"vi"})"},
      {"badge, optional members absent, unknown ones ignored",
       R"({"kind":"badge","badge_key":"streak_3","lang":"en","colour":"red"})",
       R"({"kind":"badge","badgeKey":"streak_3","lang":"en"})"},
      {"kind passed on unchecked, zero kept", R"({"kind":"other","lang":"xx","words":0})",
       R"({"kind":"other","words":0,"lang":"xx"})"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const Result<ShareLinkPayload> payload = parse_share_payload(Json::parse(row.record));
    ASSERT_TRUE(payload) << payload.error().message();
    // Comparing the dump checks member order, which comparing JSON values might not.
    EXPECT_EQ(create_body(*payload).dump(), row.body);
  }
}

TEST(SharePayloadTest, RefusesMissingOrMistypedMembers) {
  // A row holds a single fault, so its message does not depend on the order of the checks. The
  // largest number is 2^64 - 1, which fits only an unsigned 64-bit integer.
  const struct {
    const char* record;
    const char* message;
  } cases[] = {
      {R"({"lang":"en"})", "invalid input: payload.kind must be text"},
      {R"({"kind":"stats"})", "invalid input: payload.lang must be text"},
      {R"({"kind":"stats","lang":"en","streak":"9"})",
       "invalid input: payload.streak must be a 64-bit integer or null"},
      {R"({"kind":"stats","lang":"en","level":1.5})",
       "invalid input: payload.level must be a 64-bit integer or null"},
      {R"({"kind":"stats","lang":"en","words":18446744073709551615})",
       "invalid input: payload.words must be a 64-bit integer or null"},
      {R"({"kind":"badge","lang":"en","badge_key":7})",
       "invalid input: payload.badge_key must be text or null"},
      {R"(["badge"])", "invalid input: payload must be an object"},
  };
  for (const auto& row : cases) {
    // The record itself names the failing row.
    SCOPED_TRACE(row.record);
    const Result<ShareLinkPayload> payload = parse_share_payload(Json::parse(row.record));
    ASSERT_FALSE(payload);
    EXPECT_EQ(payload.error().message(), row.message);
  }
}

}  // namespace
}  // namespace talmo::share
