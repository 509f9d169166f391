/*
 * Pins the exact text the encoders write and the reply shapes the decoders accept or refuse.
 * Written records are compared as dump() strings, so key order counts as much as content. Replies
 * are JSON literals run through the public decode functions, which also exercises the element
 * decoders and the reader behind them.
 */
#include "sync/records.h"

#include <gtest/gtest.h>

namespace talmo::sync {
namespace {

Json parse(const char* text) { return Json::parse(text); }

TEST(SyncRecordsTest, WritesOnlyPresentKeysInTheirOrder) {
  const SyncEvent achievement{.event_id = "e1",
                              .event_type = "achievement",
                              .card_uid = std::nullopt,
                              .achievement_key = "first_review",
                              .rating = std::nullopt,
                              .reward_xp = std::nullopt,
                              .occurred_at = "2026-07-14T08:05:09.042Z"};
  // The three absent optionals leave no trace, neither as null nor as an empty string.
  EXPECT_EQ(to_json(achievement).dump(),
            R"({"eventId":"e1","eventType":"achievement","achievementKey":"first_review",)"
            R"("occurredAt":"2026-07-14T08:05:09.042Z"})");
  const SyncEvent review{.event_id = "e2",
                         .event_type = "review",
                         .card_uid = "u",
                         .achievement_key = std::nullopt,
                         .rating = 3,
                         .reward_xp = 5,
                         .occurred_at = "t"};
  // Rating and rewardXp must land between cardUid and occurredAt, which is written after the
  // optionals.
  EXPECT_EQ(to_json(review).dump(),
            R"({"eventId":"e2","eventType":"review","cardUid":"u","rating":3,"rewardXp":5,)"
            R"("occurredAt":"t"})");
  const SyncCard card{.card_uid = "u",
                      .word = "đi",
                      .language = "en",
                      .meaning = "go",
                      .example = std::nullopt,
                      .pos = "verb",
                      .pinyin = std::nullopt,
                      .tone_marks = std::nullopt,
                      .example_vi = std::nullopt,
                      .deleted_at = "d",
                      .client_updated_at = "c"};
  EXPECT_EQ(to_json(card).dump(),
            R"({"cardUid":"u","word":"đi","language":"en","meaning":"go","pos":"verb",)"
            R"("deletedAt":"d","clientUpdatedAt":"c"})");
}

TEST(SyncRecordsTest, ReadsObjectAndArrayFormsAlike) {
  // One event covers three cases at once: achievementKey and rewardXp are absent, rating is null
  // and "extra" is unknown.
  const char* event =
      R"({"eventId":"e","eventType":"review","cardUid":"u","rating":null,"occurredAt":"t",)"
      R"("deviceIdHash":"h","extra":1})";
  // The keys stand in the reverse of their table order, so this form passes only if they are
  // matched by name.
  const Json as_object = Json::parse(std::string(R"({"hasMore":true,"nextSince":7,"cards":[],)") +
                                     R"("events":[)" + event + "]}");
  // Nulls hold the places of achievementKey, rating and rewardXp, which keeps "t" at index 6 and
  // "h" at index 7.
  const Json as_array = parse(R"([[["e","review","u",null,null,null,"t","h"]],[],7,true])");
  for (const Json& reply : {as_object, as_array}) {
    SCOPED_TRACE(reply.dump());
    Result<PullResult> page = decode_pull_result(reply);
    // Has to be an ASSERT, since the lines below dereference the page.
    ASSERT_TRUE(page) << page.error().message();
    EXPECT_EQ(page->next_since, 7);
    EXPECT_TRUE(page->has_more);
    ASSERT_EQ(page->events.size(), 1u);
    EXPECT_EQ(page->events[0].card_uid, "u");
    EXPECT_EQ(page->events[0].rating, std::nullopt);
    EXPECT_EQ(page->events[0].device_id_hash, "h");
  }
}

TEST(SyncRecordsTest, RejectsMalformedReplies) {
  // Each reply has a single defect, so a pass cannot come from some other error. 3.0 and 1e2 are
  // whole in value but not integer literals, and 9223372036854775808 is one above the signed
  // 64-bit maximum. The card without a word fails in the element decoder, which shows that nested
  // errors reach the top.
  const struct {
    const char* name;
    const char* pull;
  } cases[] = {
      {"missing hasMore", R"({"events":[],"cards":[],"nextSince":1})"},
      {"fractional rating",
       R"({"events":[{"eventId":"e","eventType":"review","rating":3.0,"occurredAt":"t",)"
       R"("deviceIdHash":"h"}],"cards":[],"nextSince":1,"hasMore":false})"},
      {"exponent cursor", R"({"events":[],"cards":[],"nextSince":1e2,"hasMore":false})"},
      {"cursor past 64 bits",
       R"({"events":[],"cards":[],"nextSince":9223372036854775808,"hasMore":false})"},
      {"text where bool", R"({"events":[],"cards":[],"nextSince":1,"hasMore":"no"})"},
      {"required null", R"({"events":null,"cards":[],"nextSince":1,"hasMore":false})"},
      {"short array", R"([[],[],1])"},
      {"card without word",
       R"({"events":[],"cards":[{"cardUid":"u","meaning":"m","clientUpdatedAt":"c"}],)"
       R"("nextSince":1,"hasMore":false})"},
      {"scalar", "12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(decode_pull_result(Json::parse(c.pull)));
  }
  // "clamped" is missing; the struct's default of 0 must not fill in for it.
  EXPECT_FALSE(decode_push_result(parse(R"({"accepted":1,"duplicates":0})")));
}

TEST(SyncRecordsTest, ReadsCardPushOutcomes) {
  // The list mixes both forms, since each element gets its own reader. The object leaves out
  // heldByCardUid, while the array carries "c" in third place.
  Result<CardsPushResult> reply = decode_cards_push_result(
      parse(R"({"results":[{"cardUid":"a","outcome":"conflict"},["b","ok","c"]],"clamped":0})"));
  ASSERT_TRUE(reply) << reply.error().message();
  ASSERT_EQ(reply->results.size(), 2u);
  EXPECT_EQ(reply->results[0].held_by_card_uid, std::nullopt);
  EXPECT_EQ(reply->results[1].held_by_card_uid, "c");
}

}  // namespace
}  // namespace talmo::sync
