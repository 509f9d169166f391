/*
 * Runs the push steps against a real migrated database and a scripted service whose lambda answers
 * each request, then checks three things: the result, the requests sent and the marks left in the
 * tables. The marks matter most, since a cleared mark means the record will not be read for
 * sending again. Several cases depend on record sizes, because those decide how many requests a
 * batch becomes, and others on the HTTP status, which decides whether a refused chunk is split.
 * Chunk cutting is also tested alone, without database or service.
 */
#include "sync/push.h"

#include <gtest/gtest.h>

#include <string>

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

const TimePoint kNow = from_unix_millis(1784016000000);

// Reports every event of the request as newly accepted and none as clamped, so the push step logs
// no clock warning.
Json accepted(const Json& body) {
  return {{"accepted", body["events"].size()}, {"duplicates", 0}, {"clamped", 0}};
}

TEST(ChunkBySizeTest, KeepsChunksWithinTheBound) {
  // Each record is its own size, so the cases below can state byte counts directly.
  const std::function<std::size_t(const std::size_t&)> size = [](const std::size_t& s) {
    return s;
  };
  // The bound is 262144. In the third case 262134 + 10 reaches it exactly and stays together, and
  // the extra 1 opens a second chunk. In the fourth, 10 + 300000 is over, so the big record starts
  // a new chunk, and the next 10 cannot join it either. Empty input gives no chunk at all, not one
  // empty chunk.
  const struct {
    const char* name;
    std::vector<std::size_t> sizes;
    std::vector<std::size_t> chunk_lengths;
  } cases[] = {
      {"three of 100,000 bytes: two and one", {100000, 100000, 100000}, {2, 1}},
      {"one over the bound travels alone", {300000}, {1}},
      {"exactly the bound fits", {262144 - 10, 10, 1}, {2, 1}},
      {"an oversized record between small ones", {10, 300000, 10}, {1, 1, 1}},
      {"nothing", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::size_t> lengths;
    for (const auto& chunk : chunk_by_size(c.sizes, size)) lengths.push_back(chunk.size());
    EXPECT_EQ(lengths, c.chunk_lengths);
  }
}

class PushTest : public ::testing::Test {
 protected:
  // Adds pending reviews whose ids are zero-padded, so text order equals insertion order. `width`
  // pads the card uid to inflate the record's JSON, which lets a test choose how many events fit
  // in one request.
  void add_events(int count, int width = 0) {
    for (int i = 0; i < count; ++i) {
      char id[32];
      std::snprintf(id, sizeof id, "e%05d", i);
      exec(*connection_,
           "INSERT INTO sync_outbox (event_id, event_type, card_uid, rating, occurred_at, "
           "needs_push) VALUES (?1, 'review', ?2, 3, '2026-07-01T10:00:00.000Z', 1)",
           std::string(id), "u" + std::string(static_cast<std::size_t>(width), 'x'));
    }
  }
  // The count comes back as text, so tests compare it with strings such as "0".
  std::string pending() {
    return column_texts(*connection_, "SELECT COUNT(*) FROM sync_outbox WHERE needs_push = 1")
        .at(0);
  }
  SyncContext context(testing::ScriptedSyncTransport& service) {
    return {.pool = db_.pool(),
            .clock = clock_,
            .transport = service.transport(),
            .account_current = nullptr};
  }

  // The database must be declared before the connection taken from it: members are built in this
  // order and destroyed in reverse, so the connection goes first.
  testing::MigratedDb db_;
  testing::FakeClock clock_{kNow};
  db::PooledConnection connection_ = db_.connection();
};

TEST_F(PushTest, ReadsBatchesOfAThousandUntilOneComesBackShort) {
  // 2500 events are read as 1000, 1000 and 500, and the short third batch ends the loop. Exactly
  // 1000 is a full batch, so a second read follows; it finds nothing and sends nothing, which
  // leaves one request.
  for (const auto& [count, requests] : {std::pair{2500, 3}, std::pair{1000, 1}}) {
    SCOPED_TRACE(count);
    exec(*connection_, "DELETE FROM sync_outbox");
    add_events(count);
    testing::ScriptedSyncTransport service(
        [](const std::string&, const Json& body) { return accepted(body); });
    ASSERT_TRUE(push_events(context(service)));
    EXPECT_EQ(pending(), "0");
    EXPECT_EQ(service.sent().size(), static_cast<std::size_t>(requests));
    EXPECT_EQ(service.sent().front().body["events"][0]["eventId"], "e00000");
  }
}

TEST_F(PushTest, A401OnTheSecondChunkKeepsTheRestMarked) {
  add_events(3, 100000);  // two chunks: two events, then one
  int calls = 0;
  testing::ScriptedSyncTransport service([&](const std::string&, const Json& body) {
    // The first chunk is accepted and its marks are cleared before the second is sent, so the
    // failure can only affect e00002.
    return ++calls == 2 ? SyncResult<Json>(SyncCycleError::session_invalid()) : accepted(body);
  });
  const CycleStatus pushed = push_events(context(service));
  ASSERT_FALSE(pushed);
  // An invalid session is not a rejection of the records, so the error ends the step at once and
  // nothing is set aside.
  EXPECT_EQ(pushed.error().kind(), SyncCycleError::Kind::kSessionInvalid);
  EXPECT_EQ(column_texts(*connection_,
                         "SELECT event_id FROM sync_outbox WHERE needs_push = 1 ORDER BY 1"),
            std::vector<std::string>{"e00002"});
}

TEST_F(PushTest, ARefusedEventIsSetAsideAndTheRestGoThrough) {
  add_events(5);
  testing::ScriptedSyncTransport service([](const std::string&, const Json& body) {
    // Any request containing e00003 is refused whole, so the search has to isolate it. The five
    // events split into e00000-e00001, accepted, and e00002-e00004, refused; then e00002 passes,
    // e00003-e00004 is refused, e00003 fails alone and e00004 passes.
    for (const Json& event : body["events"]) {
      if (event["eventId"] == "e00003") {
        return SyncResult<Json>(SyncCycleError::unreachable("server returned HTTP 400", 400));
      }
    }
    return SyncResult<Json>(accepted(body));
  });
  testing::LogCapture log("talmo_lib::sync::push");
  ASSERT_TRUE(push_events(context(service)));
  // The refused event loses its mark too, because its neighbours were accepted; the log line is
  // what tells it apart.
  EXPECT_EQ(pending(), "0");
  EXPECT_NE(log.lines().find("event e00003 set aside"), std::string::npos) << log.lines();
  // Adds up the events in accepted requests only. Four means that each good event got through
  // once, with no repeat after acceptance.
  std::size_t delivered = 0;
  for (const auto& sent : service.sent()) {
    bool refused = false;
    for (const Json& event : sent.body["events"]) refused |= event["eventId"] == "e00003";
    if (!refused) delivered += sent.body["events"].size();
  }
  EXPECT_EQ(delivered, 4u);
}

TEST_F(PushTest, AnEndpointThatRefusesEverythingKeepsEveryMark) {
  const struct {
    const char* name;
    int events;
    long status;
    std::size_t at_most_requests;
  } cases[] = {
      {"a moved route", 40, 404, 1},
      {"a suspended account", 40, 403, 1},
      {"a proxy refusing every body", 40, 400, 12},
      {"a lone record refused with nothing to compare", 1, 422, 1},
  };
  // The 404 and 403 cases allow one request because those statuses do not start a split. With 400
  // the halves shrink through 40, 20, 10, 5 and 2 to single events, and the fourth single refusal
  // with nothing accepted stops the search after 11 requests. The lone 422 event stays below that
  // count, but the batch then ends with a pending refusal, which becomes the step's error.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    exec(*connection_, "DELETE FROM sync_outbox");
    add_events(c.events);
    testing::ScriptedSyncTransport service([&](const std::string&, const Json&) {
      return SyncResult<Json>(SyncCycleError::unreachable("server returned HTTP", c.status));
    });
    const CycleStatus pushed = push_events(context(service));
    ASSERT_FALSE(pushed);
    EXPECT_EQ(pushed.error().http_status(), c.status);
    EXPECT_EQ(pending(), std::to_string(c.events));
    EXPECT_LE(service.sent().size(), c.at_most_requests);
  }
}

TEST_F(PushTest, ARefusedLoneChunkIsSetAsideOnceItsNeighboursWentThrough) {
  // Big enough that each event travels in a chunk of its own.
  add_events(3, 200000);
  testing::ScriptedSyncTransport service([](const std::string&, const Json& body) {
    // Looking at the first event is enough, since two of these events together would exceed the
    // chunk bound.
    if (body["events"][0]["eventId"] == "e00001") {
      return SyncResult<Json>(SyncCycleError::unreachable("server returned HTTP 422", 422));
    }
    return SyncResult<Json>(accepted(body));
  });
  ASSERT_TRUE(push_events(context(service)));
  EXPECT_EQ(pending(), "0");
  // The acceptance of e00000 is remembered across chunks, so e00001 is set aside right after its
  // own refusal. It is neither retried nor split, hence three requests for three events.
  EXPECT_EQ(service.sent().size(), 3u);
}

TEST_F(PushTest, RefusedCardsKeepTheirMarksWhenTheEndpointRefusesThemAll) {
  testing::add_card(*connection_, {.word = "one", .uid = "u1"});
  testing::add_card(*connection_, {.word = "two", .uid = "u2"});
  exec(*connection_,
       "UPDATE vocab_cards SET sync_dirty = 1, client_updated_at = '2026-07-01T10:00:00.000Z'");
  testing::ScriptedSyncTransport service([](const std::string&, const Json&) {
    return SyncResult<Json>(SyncCycleError::unreachable("server returned HTTP 400", 400));
  });
  // The pair is refused, then each card alone. Two refusals are too few to stop the search early,
  // but with nothing accepted neither card is set aside and the step fails.
  ASSERT_FALSE(push_cards(context(service)));
  EXPECT_EQ(column_texts(*connection_, "SELECT COUNT(*) FROM vocab_cards WHERE sync_dirty = 1"),
            std::vector<std::string>{"2"});
}

TEST_F(PushTest, ServerTroubleIsNoRefusal) {
  add_events(2);
  testing::ScriptedSyncTransport service([](const std::string&, const Json&) {
    return SyncResult<Json>(SyncCycleError::unreachable("server returned HTTP 503", 503));
  });
  EXPECT_FALSE(push_events(context(service)));
  // A 503 says nothing about the records, so the chunk is not split: one request, and both marks
  // stay for a later cycle.
  EXPECT_EQ(service.sent().size(), 1u);
  EXPECT_EQ(pending(), "2");
}

TEST_F(PushTest, CardsGoOutWithTheirLanguageAndKeepAnEditMadeInFlight) {
  // A Chinese deck made the learner's own, so its cards are pushed.
  exec(*connection_, "UPDATE decks SET is_builtin = 0, id = 90 WHERE level = 'chinese_hsk1'");
  const std::int64_t zh =
      testing::add_card(*connection_, {.word = "好", .deck_id = 90, .uid = "zh"});
  const std::int64_t en = testing::add_card(*connection_, {.word = "go", .uid = "en"});
  // This card, in a built-in deck, and the next one, without a uid, are marked like the others but
  // must not be sent. They keep their marks because only delivered cards have them cleared.
  const std::int64_t builtin =
      testing::add_card(*connection_, {.word = "cat", .deck_id = 1, .uid = "b"});
  const std::int64_t no_uid = testing::add_card(*connection_, {.word = "dog"});
  exec(*connection_,
       "UPDATE vocab_cards SET sync_dirty = 1, client_updated_at = '2026-07-01T10:00:00.000Z'");
  // A deleted card still has to be pushed so that the deletion travels; the text is sent as
  // stored, which the deletedAt check below relies on.
  exec(*connection_, "UPDATE vocab_cards SET deleted_at = 'gone' WHERE id = ?1", en);
  // The handler runs after the cards were read and before their marks are cleared, which is
  // exactly the gap where an edit could be lost. The newer client_updated_at is what sets the row
  // apart from the copy that was sent.
  testing::ScriptedSyncTransport service([&](const std::string&, const Json& body) {
    // The user edits the Chinese card while its chunk is on the way.
    exec(*connection_,
         "UPDATE vocab_cards SET meaning = 'new', client_updated_at = "
         "'2026-07-01T10:00:05.000Z' WHERE id = ?1",
         zh);
    // The conflict names no holder, so the log prints None. The English card is missing from the
    // results and still loses its mark, since an accepted reply clears the whole chunk; the
    // Chinese card keeps its mark because of the edit, not the conflict.
    return SyncResult<Json>(
        Json{{"results", {{{"cardUid", "zh"}, {"outcome", "conflict"}}}}, {"clamped", 0}});
  });
  testing::LogCapture log("talmo_lib::sync::push");
  ASSERT_TRUE(push_cards(context(service)));
  const auto sent = service.sent();
  // The card edited in flight is not sent again in the same step, because the short batch already
  // ended the loop.
  ASSERT_EQ(sent.size(), 1u);
  const Json& cards = sent[0].body["cards"];
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_EQ(cards[0]["language"], "zh");
  EXPECT_EQ(cards[1]["language"], "en");
  EXPECT_EQ(cards[1]["deletedAt"], "gone");
  EXPECT_EQ(
      column_texts(*connection_, "SELECT id FROM vocab_cards WHERE sync_dirty = 1 ORDER BY id"),
      (std::vector<std::string>{std::to_string(zh), std::to_string(builtin),
                                std::to_string(no_uid)}));
  EXPECT_NE(log.lines().find("card zh conflicted with None"), std::string::npos) << log.lines();
}

TEST_F(PushTest, ACardThatCannotBeWrittenAsJsonIsSetAsideUnsent) {
  // The text ends in the first byte of a two-byte UTF-8 character with its second byte absent, so
  // the JSON library throws when writing it and the card has no size.
  testing::add_card(*connection_, {.word = std::string("caf\xC3", 4), .uid = "broken"});
  testing::add_card(*connection_, {.word = "fine", .uid = "fine"});
  exec(*connection_,
       "UPDATE vocab_cards SET sync_dirty = 1, client_updated_at = '2026-07-01T10:00:00.000Z'");
  testing::ScriptedSyncTransport service([](const std::string&, const Json&) {
    return SyncResult<Json>(Json{{"results", Json::array()}, {"clamped", 0}});
  });
  testing::LogCapture log("talmo_lib::sync::push");
  ASSERT_TRUE(push_cards(context(service)));
  const auto sent = service.sent();
  // The broken card is dropped before chunks are cut, so it cannot spoil the request that carries
  // the good one. Unlike a refusal by the service, this needs no accepted neighbour.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body["cards"].size(), 1u);
  EXPECT_EQ(sent[0].body["cards"][0]["cardUid"], "fine");
  // Both marks are gone: one through the accepted request, the other by setting the card aside, so
  // later cycles do not meet it again unless it is marked anew.
  EXPECT_EQ(column_texts(*connection_, "SELECT COUNT(*) FROM vocab_cards WHERE sync_dirty = 1"),
            std::vector<std::string>{"0"});
  EXPECT_NE(log.lines().find("card broken set aside"), std::string::npos) << log.lines();
}

}  // namespace
}  // namespace talmo::sync
