/*
 * Drives pull_changes with a scripted service that answers requests with JSON pages, then reads
 * the tables back with SQL. Covered are paging and the cursor, repeated pages, refused records,
 * cards that arrive after their events, and starter cards made from a copied level. MergeTest
 * calls merge_pulled_card directly to compare local and pulled versions of a card, and once goes
 * through a full pull. Helpers build sound records, which the tests then bend in one place.
 */
#include "sync/pull.h"

#include <gtest/gtest.h>

#include <functional>

#include "db/card_uid.h"
#include "sync/cards.h"
#include "testing/column_texts.h"
#include "testing/fake_clock.h"
#include "testing/learning_rows.h"
#include "testing/log_capture.h"
#include "testing/migrated_db.h"
#include "testing/scripted_sync_transport.h"
#include "time/format.h"

namespace talmo::sync {
namespace {

using testing::column_texts;
using testing::exec;

// This is 2026-07-14T08:00:00Z, so the July 1 and 2 times used below lie in the past and 2099 in
// the future.
const TimePoint kNow = from_unix_millis(1784016000000);

// With `xp` left out, rewardXp goes over the wire as null, and the pull has to work out the reward
// from the rating.
Json review(const std::string& id, const std::string& uid, Json rating, Json xp = nullptr) {
  return {{"eventId", id},
          {"eventType", "review"},
          {"cardUid", uid},
          {"rating", std::move(rating)},
          {"rewardXp", std::move(xp)},
          {"occurredAt", "2026-07-01T10:00:00.000Z"},
          {"deviceIdHash", "other"}};
}

Json page(Json events, Json cards, std::int64_t next, bool more) {
  return {{"events", std::move(events)},
          {"cards", std::move(cards)},
          {"nextSince", next},
          {"hasMore", more}};
}

// A null `deleted` makes a live card; the other optional card fields are left out of the JSON
// altogether.
Json wire_card(const std::string& uid, const std::string& word, const std::string& updated,
               Json deleted = nullptr) {
  return {{"cardUid", uid},
          {"word", word},
          {"meaning", "meaning of " + word},
          {"deletedAt", std::move(deleted)},
          {"clientUpdatedAt", updated}};
}

class PullTest : public ::testing::Test {
 protected:
  SyncContext context(testing::ScriptedSyncTransport& service) {
    // The pull leases its own connections from this pool while the fixture keeps connection_ for
    // its checks, so the tests see what was committed.
    return {.pool = db_.pool(),
            .clock = clock_,
            .transport = service.transport(),
            .account_current = nullptr};
  }
  std::string text(std::string_view sql) {
    const auto values = column_texts(*connection_, sql);
    return values.empty() ? "<none>" : values.front();
  }

  // Has to stand before connection_, which is leased from it and must be returned before the
  // database goes away.
  testing::MigratedDb db_;
  testing::FakeClock clock_{kNow};
  db::PooledConnection connection_ = db_.connection();
};

TEST_F(PullTest, PagesUntilNoMoreAndMovesTheCursorEachPage) {
  testing::ScriptedSyncTransport service([](const std::string&, const Json& body) {
    // The cursor asked from decides the page: 0 leads to 5 and 5 to 10, both with more to come; 10
    // leads to 15 and ends, as 10 < 10 is false. No card u1 exists, so the events are stored
    // without being logged, and the cursor moves all the same.
    const std::int64_t since = body["since"];
    const Json event = review("e" + std::to_string(since), "u1", 3);
    return SyncResult<Json>(page({event}, Json::array(), since + 5, since < 10));
  });
  ASSERT_TRUE(pull_changes(context(service)));
  std::vector<std::int64_t> asked;
  for (const auto& sent : service.sent()) asked.push_back(sent.body["since"]);
  EXPECT_EQ(asked, (std::vector<std::int64_t>{0, 5, 10}));
  EXPECT_EQ(text("SELECT last_synced_usn FROM sync_state"), "15");
}

TEST_F(PullTest, StopsWhenTheCursorDoesNotAdvance) {
  testing::ScriptedSyncTransport service([](const std::string&, const Json&) {
    // The reply promises more but keeps the cursor at 0. Without the check in pull_changes the
    // loop would run to its page limit; here one request is made and the pull still succeeds.
    return SyncResult<Json>(page(Json::array(), Json::array(), 0, true));
  });
  testing::LogCapture log("talmo_lib::sync::pull");
  ASSERT_TRUE(pull_changes(context(service)));
  EXPECT_EQ(service.sent().size(), 1u);
  EXPECT_NE(log.lines().find("cursor stayed at 0"), std::string::npos);
}

TEST_F(PullTest, ReviewsBecomeHistoryAndExperienceOnce) {
  const std::int64_t card = testing::add_card(*connection_, {.word = "go", .uid = "u1"});
  // e2 is in the review log but not in the outbox, so the pull has to store it and yet give no
  // experience for it.
  exec(*connection_,
       "INSERT INTO review_log (card_id, rating, source, reward_xp, sync_event_id) "
       "VALUES (?1, 3, 'due', 2, 'e2')",
       card);
  exec(*connection_, "UPDATE pet_state SET exp = 95, level = 1");
  // Expected: e2 adds nothing, e5 adds 5 and e6 adds 6, while e9 names an unknown card. That makes
  // three log rows and four outbox rows.
  const Json events = {review("e2", "u1", 3, 2), review("e5", "u1", 3, 5), review("e6", "u1", 4, 6),
                       review("e9", "unknown", 3, 4)};
  // The second pass starts from cursor 1 and gets 1 back, which is accepted because hasMore is
  // false.
  for (int pass = 0; pass < 2; ++pass) {  // the same page again changes nothing
    testing::ScriptedSyncTransport service([&](const std::string&, const Json&) {
      return SyncResult<Json>(page(events, Json::array(), 1, false));
    });
    ASSERT_TRUE(pull_changes(context(service)));
  }
  EXPECT_EQ(text("SELECT exp || ' ' || level FROM pet_state"), "6 2");  // 95 + 11 crosses 100
  EXPECT_EQ(text("SELECT COUNT(*) FROM review_log"), "3");
  EXPECT_EQ(text("SELECT COUNT(*) FROM sync_outbox WHERE needs_push = 0"), "4");
  // Replayed: Good, Good and Easy took the New card through its learning steps.
  EXPECT_EQ(text("SELECT learning_step FROM srs_state"), "2");
}

TEST_F(PullTest, OwnEventComingBackOnlyTakesItsDeviceHash) {
  const std::int64_t card = testing::add_card(*connection_, {.word = "go", .uid = "u1"});
  exec(*connection_,
       "INSERT INTO sync_outbox (event_id, event_type, card_uid, rating, reward_xp, occurred_at) "
       "VALUES ('mine', 'review', 'u1', 3, 4, '2026-07-01T10:00:00.000Z')");
  exec(*connection_,
       "INSERT INTO review_log (card_id, rating, source, reward_xp, sync_event_id) "
       "VALUES (?1, 3, 'due', 4, 'mine')",
       card);
  testing::ScriptedSyncTransport service([&](const std::string&, const Json&) {
    // The returning copy differs from the local one in rating and reward (1 and 1 against 3 and
    // 4), so overwriting either would show below.
    Json event = review("mine", "u1", 1, 1);
    event["deviceIdHash"] = "me";
    return SyncResult<Json>(page(Json::array({event}), Json::array(), 1, false));
  });
  ASSERT_TRUE(pull_changes(context(service)));
  EXPECT_EQ(text("SELECT rating || ' ' || reward_xp || ' ' || device_id_hash FROM sync_outbox"),
            "3 4 me");
  // The review is logged under this event id already, so there is no second row and the pet's
  // experience stays at 0.
  EXPECT_EQ(text("SELECT COUNT(*) || ' ' || SUM(reward_xp) FROM review_log"), "1 4");
  EXPECT_EQ(text("SELECT exp FROM pet_state"), "0");
}

// Each record below is one no device could have sent: it is refused, its neighbours are taken,
// the cursor moves past it and the pull says so.
TEST_F(PullTest, RecordsNoDeviceCouldSendAreRefusedAndReported) {
  testing::add_card(*connection_, {.word = "go", .uid = "u1"});
  // This uid belongs to a card in a built-in deck, which a pulled card with the same uid must not
  // change, even with a newer time.
  testing::add_card(*connection_, {.word = "cat", .deck_id = 1, .uid = "builtin"});
  exec(*connection_, "UPDATE pet_state SET exp = 0, level = 1");
  // Starts from a sound review, so a refusal can come from nothing but the change made to it. The
  // card helper works the same way.
  const auto event = [](const char* id, std::function<void(Json&)> change) {
    Json e = review(id, "u1", 3);
    change(e);
    return e;
  };
  const auto card = [](const char* uid, std::function<void(Json&)> change) {
    Json c = wire_card(uid, uid, "2026-07-01T09:00:00.000Z");
    change(c);
    return c;
  };
  // x0 to x7 are to be refused, eight in all; "ok" and "a1" are sound and stand after them to show
  // that the page goes on.
  const Json events = {
      event("x0", [](Json& e) { e["rating"] = nullptr; }),
      event("x1", [](Json& e) { e["eventType"] = "teleport"; }),
      event("x2", [](Json& e) { e["rewardXp"] = 1000000000000; }),
      event("x3", [](Json& e) { e["rewardXp"] = -5; }),
      event("x4", [](Json& e) { e["occurredAt"] = "2099-01-01T00:00:00.000Z"; }),
      event("x5", [](Json& e) { e["occurredAt"] = "not-a-date"; }),
      event("x6",
            [](Json& e) {
              // An achievement has neither card nor rating, so the whole object is replaced
              // instead of one field.
              e = {{"eventId", "x6"},
                   {"eventType", "achievement"},
                   {"achievementKey", std::string(100000, 'k')},
                   {"occurredAt", "2026-07-01T10:00:00.000Z"},
                   {"deviceIdHash", "other"}};
            }),
      event("x7", [](Json& e) { e["cardUid"] = std::string(1000, 'u'); }),
      event("ok", [](Json& e) { e["rewardXp"] = 6; }),
      event("a1",
            [](Json& e) {
              e = {{"eventId", "a1"},
                   {"eventType", "achievement"},
                   {"achievementKey", "streak_3"},
                   {"occurredAt", "2026-07-01T10:00:00.000Z"},
                   {"deviceIdHash", "other"}};
            }),
  };
  // c0 to c6 and "builtin" are to be refused. c2 passes its length of 8 because the text would
  // otherwise end at the NUL. "fine" is taken, with its spaces trimmed and e plus the combining
  // accent joined into one character.
  const Json cards = {
      card("c0", [](Json& c) { c["word"] = std::string(1024 * 1024, 'w'); }),
      card("c1", [](Json& c) { c["meaning"] = std::string(2 * 1024 * 1024, 'm'); }),
      card("c2", [](Json& c) { c["meaning"] = std::string("nul\0here", 8); }),
      card("c3", [](Json& c) { c["word"] = "evil\u202Eword"; }),
      card("c4", [](Json& c) { c["example"] = "\x1B[31mred"; }),
      card("c5", [](Json& c) { c["clientUpdatedAt"] = "9999-12-31T23:59:59.999Z"; }),
      card("c6", [](Json& c) { c["word"] = "   "; }),
      card("builtin", [](Json& c) { c["clientUpdatedAt"] = "2026-07-02T00:00:00.000Z"; }),
      card("fine", [](Json& c) { c["word"] = "  caf\u0065\u0301  "; }),
  };
  testing::ScriptedSyncTransport service([&](const std::string&, const Json&) {
    return SyncResult<Json>(page(events, cards, 3, false));
  });
  testing::LogCapture log("talmo_lib::sync::pull");
  const CycleStatus pulled = pull_changes(context(service));
  // The pull reports an error although the sound records were kept, as the checks below show.
  ASSERT_FALSE(pulled);
  EXPECT_EQ(pulled.error().kind(), SyncCycleError::Kind::kUnreachable);
  // 8 events, 7 cards found unsound and 1 card with a built-in uid make 16.
  EXPECT_NE(pulled.error().text().find("16 record(s)"), std::string::npos) << pulled.error().text();
  EXPECT_EQ(column_texts(*connection_, "SELECT event_id FROM sync_outbox ORDER BY 1"),
            (std::vector<std::string>{"a1", "ok"}));
  EXPECT_EQ(text("SELECT group_concat(key) FROM achievement_unlocks"), "streak_3");
  // The 6 comes from "ok" alone; x2 and x3 carried rewards too, and those must not count.
  EXPECT_EQ(text("SELECT exp || ' ' || level FROM pet_state"), "6 1");
  EXPECT_EQ(column_texts(*connection_, "SELECT word FROM vocab_cards ORDER BY id"),
            (std::vector<std::string>{"go", "cat", "caf\u00e9"}));
  // The cursor has passed the refused records, so the next pull does not meet them again.
  EXPECT_EQ(text("SELECT last_synced_usn FROM sync_state"), "3");
  for (const char* id : {"x0", "x1", "x2", "x3", "x4", "x5", "x6"}) {
    EXPECT_NE(log.lines().find(std::string("pulled event ") + id + " refused"), std::string::npos)
        << id;
  }
  EXPECT_NE(log.lines().find("pulled card builtin refused"), std::string::npos);
}

TEST_F(PullTest, ACursorOutOfBoundsRefusesThePageAndAnEmptyPageLeavesItInPlace) {
  // The three cases share this starting cursor without a reset, since none of them may move it.
  exec(*connection_, "UPDATE sync_state SET last_synced_usn = 10");
  const struct {
    const char* name;
    Json reply;
    bool ok;
    const char* cursor;
  } cases[] = {
      {"beyond what the service can count",
       page({review("e1", "u1", 3)}, Json::array(), std::int64_t{1} << 62, false), false, "10"},
      {"going back", page({review("e2", "u1", 3)}, Json::array(), 4, false), false, "10"},
      {"an empty page claiming progress", page(Json::array(), Json::array(), 1 << 30, false), true,
       "10"},
  };
  // In the first two cases a sound review is refused along with its page, so the outbox stays
  // empty. The third page has nothing in it: the pull succeeds, but its claimed cursor is not
  // taken over.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ScriptedSyncTransport service(
        [&](const std::string&, const Json&) { return SyncResult<Json>(c.reply); });
    EXPECT_EQ(static_cast<bool>(pull_changes(context(service))), c.ok);
    EXPECT_EQ(text("SELECT last_synced_usn FROM sync_state"), c.cursor);
    EXPECT_EQ(text("SELECT COUNT(*) FROM sync_outbox"), "0");
  }
}

TEST_F(PullTest, ACardArrivingAfterItsEventsGetsItsHistory) {
  int calls = 0;
  testing::ScriptedSyncTransport service([&](const std::string&, const Json&) {
    ++calls;
    // The first page stores r1 for a card not yet known and moves the cursor to 1. The second
    // brings the card without events, so its history can come only from the outbox.
    if (calls == 1) {
      return SyncResult<Json>(page({review("r1", "late", 3, 5)}, Json::array(), 1, true));
    }
    return SyncResult<Json>(
        page(Json::array(), {wire_card("late", "arrive", "2026-07-01T09:00:00.000Z")}, 2, false));
  });
  ASSERT_TRUE(pull_changes(context(service)));
  // last_review has to be the time of the review, not that of the pull, and one Good rating leaves
  // the card at learning step 1.
  EXPECT_EQ(text("SELECT v.deck_id || ' ' || s.learning_step || ' ' || s.last_review FROM "
                 "vocab_cards v JOIN srs_state s ON s.card_id = v.id"),
            "6 1 2026-07-01T10:00:00Z");
  EXPECT_EQ(text("SELECT COUNT(*) FROM review_log WHERE sync_event_id = 'r1'"), "1");
  EXPECT_EQ(text("SELECT exp FROM pet_state"), "5");
}

// A starter card that another device's wizard choice copied and this device's did not: events
// naming it, pulled now or by an earlier pull, make it from the level it was copied from, with
// its history. A word the starter deck holds under another uid, or no copied level holds, is
// left and the pull goes on.
TEST_F(PullTest, AStarterCardNamedByEventsIsMadeFromItsLevel) {
  const struct {
    const char* name;
    const char* starter;  // the starter deck's level
    const char* level;    // where this device holds the word
    const char* word;
    bool pulled_before;
    bool taken;  // the starter deck holds the word under another uid
    const char* made;
  } cases[] = {
      {"English, in this page", "starter", "B1", "go", false, false, "starter go 1 5"},
      {"English, pulled before", "starter", "A1", "farm", true, false, "starter farm 1 5"},
      {"Chinese, pulled before", "chinese_starter", "chinese_hsk2", "\u4f60\u597d", true, false,
       "chinese_starter \u4f60\u597d 1 5"},
      {"taken under another uid", "starter", "A1", "go", false, true, "<none>"},
      {"a level no starter copies", "starter", "topic_law", "go", true, false, "<none>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cursor has to be reset as well: the first case leaves it at 1, and the second answers
    // with 0, which would lie behind it.
    for (const char* reset :
         {"DELETE FROM review_log", "DELETE FROM vocab_cards", "DELETE FROM sync_outbox",
          "UPDATE pet_state SET exp = 0, level = 1", "UPDATE sync_state SET last_synced_usn = 0"}) {
      exec(*connection_, reset);
    }
    const auto deck = [&](const char* level) {
      return std::stoll(text(std::string("SELECT id FROM decks WHERE level = '") + level + "'"));
    };
    // The source of the copy: the same word in another deck and under another uid, not enrolled
    // for learning.
    testing::add_card(*connection_, {.word = c.word, .deck_id = deck(c.level), .enrolled = false});
    if (c.taken) {
      testing::add_card(*connection_,
                        {.word = c.word, .deck_id = deck(c.starter), .uid = "moved-here"});
    }
    // The uid depends on the starter deck and the word, not on the source card, so an event can
    // name a card this device has yet to make.
    const std::string uid = db::derive_card_uid(true, deck(c.starter), c.word);
    const Json events = {review("r1", uid, 3, 5)};
    // Puts the event straight into the outbox, as an earlier pull would have left it. The service
    // then sends an empty page, so the card has to come from the step that runs before the first
    // request.
    if (c.pulled_before) {
      Result<PullResult> earlier = decode_pull_result(page(events, Json::array(), 1, false));
      ASSERT_TRUE(earlier);
      ASSERT_TRUE(store_pulled_events(*connection_, earlier->events));
    }
    testing::ScriptedSyncTransport service([&](const std::string&, const Json&) {
      return SyncResult<Json>(page(c.pulled_before ? Json::array() : events, Json::array(),
                                   c.pulled_before ? 0 : 1, false));
    });
    const CycleStatus pulled = pull_changes(context(service));
    ASSERT_TRUE(pulled) << pulled.error().debug();
    EXPECT_EQ(text("SELECT d.level || ' ' || v.word || ' ' || s.learning_step || ' ' || "
                   "(SELECT SUM(reward_xp) FROM review_log WHERE card_id = v.id) FROM "
                   "vocab_cards v JOIN decks d ON d.id = v.deck_id JOIN srs_state s ON "
                   "s.card_id = v.id WHERE v.uid = '" +
                   uid + "'"),
              c.made);
    // Compared as std::string because `made` is a char pointer, and == on two pointers would
    // compare addresses. Where no card is made, the review gives no experience either.
    EXPECT_EQ(text("SELECT exp FROM pet_state"), c.made == std::string("<none>") ? "0" : "5");
  }
}

class MergeTest : public PullTest {
 protected:
  // Merges `pulled` over a local card (none when `local_updated` is "absent") and returns the
  // card's word, deleted_at, client_updated_at and whether it has a scheduling row.
  std::string merge(const char* local_updated, bool local_deleted, const PulledCard& pulled,
                    MergeEffect expected) {
    // Leaves at most the one card under test, which is why the query at the end needs no
    // condition.
    exec(*connection_, "DELETE FROM vocab_cards");
    if (std::string_view(local_updated) != "absent") {
      const std::int64_t id = testing::add_card(*connection_, {.word = "old", .uid = "u1"});
      // NULLIF turns the text 'null' into a real NULL, the state of a card that has no local
      // change time.
      exec(*connection_, "UPDATE vocab_cards SET client_updated_at = NULLIF(?1, 'null')",
           local_updated);
      // A deleted card has no scheduling row, so it is removed here too; reviving the card then
      // has to create one, which the count at the end shows.
      if (local_deleted) {
        exec(*connection_, "UPDATE vocab_cards SET deleted_at = 'dead' WHERE id = ?1", id);
        exec(*connection_, "DELETE FROM srs_state WHERE card_id = ?1", id);
      }
    }
    Result<MergeEffect> effect = merge_pulled_card(*connection_, pulled);
    EXPECT_TRUE(effect);
    if (effect) EXPECT_EQ(*effect, expected);
    return text(
        "SELECT v.word || ' ' || COALESCE(v.deleted_at, '-') || ' ' || "
        "COALESCE(v.client_updated_at, '-') || ' ' || (SELECT COUNT(*) FROM srs_state s WHERE "
        "s.card_id = v.id) FROM vocab_cards v");
  }
};

TEST_F(MergeTest, LastWriterWins) {
  const auto pulled = [](const char* updated, std::optional<std::string> deleted) {
    return PulledCard{.card_uid = "u1",
                      .word = "new",
                      .meaning = "m",
                      .example = std::nullopt,
                      .pos = std::nullopt,
                      .pinyin = std::nullopt,
                      .tone_marks = std::nullopt,
                      .example_vi = std::nullopt,
                      .deleted_at = std::move(deleted),
                      .client_updated_at = updated};
  };
  // The two times are 1 ms apart, the smallest step this format can show, so the comparison must
  // take in the last digit.
  const char* t1 = "2026-07-01T10:00:00.000Z";
  const char* t2 = "2026-07-01T10:00:00.001Z";
  // `after` reads word, deleted_at, client_updated_at and the number of scheduling rows. In the
  // tombstone case the word stays "old" although the pulled card says "new": a deletion brings
  // over just its mark and time.
  const struct {
    const char* name;
    const char* local_updated;
    bool local_deleted;
    PulledCard card;
    MergeEffect effect;
    const char* after;
  } cases[] = {
      {"equal times keep the local card", t1, false, pulled(t1, {}), MergeEffect::kKept,
       "old - 2026-07-01T10:00:00.000Z 1"},
      {"no local time: pulled wins", "null", false, pulled(t1, {}), MergeEffect::kUpdated,
       "new - 2026-07-01T10:00:00.000Z 1"},
      {"newer tombstone deletes and drops the schedule", t1, false, pulled(t2, "gone"),
       MergeEffect::kDeleted, "old gone 2026-07-01T10:00:00.001Z 0"},
      {"newer live version revives a deleted card", t1, true, pulled(t2, {}), MergeEffect::kRevived,
       "new - 2026-07-01T10:00:00.001Z 1"},
      {"unknown card is created", "absent", false, pulled(t1, {}), MergeEffect::kInserted,
       "new - 2026-07-01T10:00:00.000Z 1"},
      {"unknown tombstone is never created", "absent", false, pulled(t1, "gone"),
       MergeEffect::kKept, "<none>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(merge(c.local_updated, c.local_deleted, c.card, c.effect), c.after);
  }
}

TEST_F(MergeTest, ANewCardWhoseWordIsTakenIsLeftOutAndThePageGoesOn) {
  // "Arrive" and "arrive" differ in case alone and still count as the same word. The first pulled
  // card is therefore left out, and the second shows that the rest of the page is taken.
  testing::add_card(*connection_, {.word = "Arrive", .uid = "mine"});
  testing::ScriptedSyncTransport service([&](const std::string&, const Json&) {
    return SyncResult<Json>(page(Json::array(),
                                 {wire_card("theirs", "arrive", "2026-07-01T09:00:00.000Z"),
                                  wire_card("other", "leave", "2026-07-01T09:00:00.000Z")},
                                 4, false));
  });
  // The pull succeeds because a word conflict is not counted among the refused records.
  ASSERT_TRUE(pull_changes(context(service)));
  EXPECT_EQ(column_texts(*connection_, "SELECT uid FROM vocab_cards ORDER BY id"),
            (std::vector<std::string>{"mine", "other"}));
  // The cursor moves past the card left out, so it is not offered again by the following pull.
  EXPECT_EQ(text("SELECT last_synced_usn FROM sync_state"), "4");
}

}  // namespace
}  // namespace talmo::sync
