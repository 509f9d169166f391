/*
 * Tests the replay at two levels: fold_card_history on event lists in memory, and replay_card on a
 * migrated database. Expected rows are built by chaining the real scheduler step by hand, so the
 * tests check which events are folded and in what order, not the scheduler's own numbers. The
 * database tests insert outbox events, run the replay and read srs_state back as text.
 */
#include "sync/replay.h"

#include <gtest/gtest.h>

#include <cmath>

#include "testing/column_texts.h"
#include "testing/fake_clock.h"
#include "testing/learning_rows.h"
#include "testing/log_capture.h"
#include "testing/migrated_db.h"
#include "time/format.h"

namespace talmo::sync {
namespace {

using testing::column_texts;
using testing::exec;

const TimePoint kNow = from_unix_millis(1784016000000);  // 2026-07-14T08:00:00Z

ReplayEvent event(std::string id, std::string type, std::optional<std::int64_t> rating,
                  std::string at) {
  return {.event_id = std::move(id),
          .event_type = std::move(type),
          .rating = rating,
          .occurred_at = std::move(at)};
}

// Dereferences without a check, so the text must be a time that parses.
TimePoint at(const char* text) { return *parse_stored_time(text); }

// Builds the expected starting row independently, since the function that does so in the code
// under test is local to its file.
srs::SrsStateRow start_row(TimePoint start) {
  srs::SrsStateRow row;
  row.due = start;
  row.last_review = start;
  return row;
}

// `rating` must be one the scheduler accepts, because the result is dereferenced unchecked.
srs::SrsStateRow step(const srs::SrsStateRow& row, std::uint8_t rating, TimePoint when) {
  return srs::compute_srs_step(row, rating, when)->row;
}

// Stability and difficulty are compared with a tolerance of a few units in the last place; the
// other fields must match exactly.
void expect_same_row(const srs::SrsStateRow& actual, const srs::SrsStateRow& expected) {
  EXPECT_EQ(actual.state, expected.state);
  EXPECT_EQ(actual.learning_step, expected.learning_step);
  EXPECT_DOUBLE_EQ(actual.stability, expected.stability);
  EXPECT_DOUBLE_EQ(actual.difficulty, expected.difficulty);
  EXPECT_EQ(actual.reps, expected.reps);
  EXPECT_EQ(actual.lapses, expected.lapses);
  EXPECT_EQ(actual.due, expected.due);
  EXPECT_EQ(actual.last_review, expected.last_review);
}

TEST(FoldCardHistoryTest, AThousandSameDayLapsesFoldIntoARowInRange) {
  std::vector<ReplayEvent> events;
  const TimePoint start = at("2026-07-01T10:00:00.000Z");
  // Events lie one second apart, so the whole history spans under 17 minutes of one day.
  const auto occurred = [&](int second) {
    return format_timestamp_millis(start + std::chrono::seconds(second));
  };
  events.push_back(event("graduate", "review", 4, occurred(0)));
  // Odd reviews are rated 1 and even ones 3, giving 500 of each and pushing the card back and
  // forth repeatedly.
  for (int review = 1; review <= 1000; ++review) {
    events.push_back(
        event("e" + std::to_string(review), "review", review % 2 == 1 ? 1 : 3, occurred(review)));
  }
  events.push_back(event("last", "review", 3, occurred(1001)));
  const FoldedCard folded = fold_card_history("uid", events, kNow);
  EXPECT_TRUE(std::isfinite(folded.row.stability));
  EXPECT_GE(folded.row.stability, 0.01);
  EXPECT_GE(folded.row.difficulty, 1.0);
  EXPECT_LE(folded.row.difficulty, 10.0);
  // 1 + 1000 + 1 reviews; a lower count would mean that some had been set aside.
  EXPECT_EQ(folded.row.reps, 1002);
}

TEST(FoldCardHistoryTest, FoldsEventsFromANewCard) {
  const char* t1 = "2026-07-01T10:00:00.000Z";
  const char* t2 = "2026-07-02T10:00:00.000Z";
  const char* t3 = "2026-07-03T10:00:00.500Z";
  const char* t4 = "2026-07-04T10:00:00.000Z";
  // The first review happens at the very time the row starts, as it does in the fold when the
  // first event is a review.
  const srs::SrsStateRow after_t1 = step(start_row(at(t1)), 3, at(t1));
  // Steps straight from t1 to t3: the master event at t2 must leave the scheduling row untouched.
  const srs::SrsStateRow after_t3 = step(after_t1, 1, at(t3));
  // Each case pairs a history with the row and mark it must give. Two masters alone leave the
  // starting row at t1 with the mark at t2. The rating 259 is there because it would narrow to 3;
  // if it were folded, the card would get one review more than after_t1.
  const struct {
    const char* name;
    std::vector<ReplayEvent> events;
    srs::SrsStateRow row;
    std::optional<TimePoint> mastered_at;
  } cases[] = {
      {"reviews fold around mastery; the last unmaster clears it",
       {event("a", "review", 3, t1), event("b", "master", {}, t2), event("c", "review", 1, t3),
        event("d", "unmaster", {}, t4)},
       after_t3,
       std::nullopt},
      {"the later of two masters wins",
       {event("a", "master", {}, t1), event("b", "master", {}, t2)},
       start_row(at(t1)),
       at(t2)},
      {"unparsable times are dropped; none left starts now",
       {event("a", "review", 3, "yesterday"), event("b", "master", {}, "not a time")},
       start_row(kNow),
       std::nullopt},
      {"a review without a valid rating is set aside, others still fold",
       {event("a", "review", std::nullopt, t1), event("b", "review", 259, t1),
        event("c", "review", 3, t1)},
       after_t1,
       std::nullopt},
      {"unknown kinds do nothing",
       {event("a", "achievement", {}, t1), event("b", "review", 3, t1)},
       after_t1,
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FoldedCard folded = fold_card_history("uid", c.events, kNow);
    expect_same_row(folded.row, c.row);
    EXPECT_EQ(folded.mastered_at, c.mastered_at);
  }
}

class ReplayCardTest : public ::testing::Test {
 protected:
  // The card uid is fixed to 'u1', so a test's card needs that uid for its events to be found. An
  // empty `device` is stored as NULL.
  void add_event(const char* id, const char* type, std::optional<std::int64_t> rating,
                 const char* occurred_at, std::optional<std::string> device) {
    exec(*connection_,
         "INSERT INTO sync_outbox (event_id, event_type, card_uid, rating, occurred_at, "
         "device_id_hash) VALUES (?1, ?2, 'u1', ?3, ?4, ?5)",
         id, type, rating, occurred_at, device);
  }
  // Has no WHERE clause, so comparing with a one-element vector also proves that exactly one row
  // exists. COALESCE is needed because joining a NULL with || would make the whole text NULL.
  std::vector<std::string> srs_row() {
    return column_texts(*connection_,
                        "SELECT state || ' ' || reps || ' ' || lapses || ' ' || due_date || ' ' "
                        "|| COALESCE(mastered_at, '-') FROM srs_state");
  }

  // Must stay ahead of connection_, which is initialized from it and, by reverse destruction
  // order, released before it.
  testing::MigratedDb db_;
  testing::FakeClock clock_{kNow};
  db::PooledConnection connection_ = db_.connection();
};

TEST_F(ReplayCardTest, SameTimeEventsFoldOwnFirstThenByDeviceHash) {
  const std::int64_t card = testing::add_card(*connection_, {.word = "go", .uid = "u1"});
  // Plants stale values that the replay has to overwrite; building on the stored row would carry
  // the 9 into the count.
  exec(*connection_, "UPDATE srs_state SET reps = 9, mastered_at = 'x' WHERE card_id = ?1", card);
  // Easy from device "b", Again from device "a", Good from this device: Good, Again, Easy.
  add_event("e3", "review", 4, "2026-07-01T10:00:00.000Z", "b");
  // The events go in as e3, e2, e1, the reverse of the expected order, so insertion order cannot
  // produce the right result.
  add_event("e2", "review", 1, "2026-07-01T10:00:00.000Z", "a");
  add_event("e1", "review", 3, "2026-07-01T10:00:00.000Z", std::nullopt);
  ASSERT_TRUE(replay_card(db_.pool(), clock_, "u1"));

  const TimePoint t = at("2026-07-01T10:00:00.000Z");
  // Reads from the inside out: rating 3, then 1, then 4, all at the same instant.
  const srs::SrsStateRow expected = step(step(step(start_row(t), 3, t), 1, t), 4, t);
  // The trailing "-" stands for a NULL mastered_at, so the planted 'x' must be gone.
  EXPECT_EQ(srs_row(), std::vector<std::string>{std::to_string(expected.state) + " " +
                                                std::to_string(expected.reps) + " " +
                                                std::to_string(expected.lapses) + " " +
                                                format_timestamp(expected.due) + " -"});
}

TEST_F(ReplayCardTest, OnlyMasteredCardGetsStartValueAndARowWhenItHadNone) {
  // With enrolled = false the card starts without an srs_state row, so the replay has to create
  // it.
  testing::add_card(*connection_, {.word = "go", .uid = "u1", .enrolled = false});
  add_event("e1", "master", std::nullopt, "2026-07-01T10:00:00.250Z", "a");
  ASSERT_TRUE(replay_card(db_.pool(), clock_, "u1"));
  // State, reps and lapses stay 0 because no review was folded. Due date and mastered mark both
  // come from the event's time, and its .250 is dropped when they are written in whole seconds.
  EXPECT_EQ(srs_row(), std::vector<std::string>{"0 0 0 2026-07-01T10:00:00Z 2026-07-01T10:00:00Z"});
}

TEST_F(ReplayCardTest, WritesNothingForUnknownOrDeletedCards) {
  const std::int64_t card = testing::add_card(*connection_, {.word = "go", .uid = "u1"});
  exec(*connection_, "UPDATE vocab_cards SET deleted_at = 'x' WHERE id = ?1", card);
  // The 9 serves as a marker: replaying the single review below would replace it with 1.
  exec(*connection_, "UPDATE srs_state SET reps = 9 WHERE card_id = ?1", card);
  add_event("e1", "review", 3, "2026-07-01T10:00:00.000Z", "a");
  ASSERT_TRUE(replay_card(db_.pool(), clock_, "u1"));
  // An unknown uid is a success too, not an error.
  ASSERT_TRUE(replay_card(db_.pool(), clock_, "nobody"));
  EXPECT_EQ(column_texts(*connection_, "SELECT reps FROM srs_state"),
            std::vector<std::string>{"9"});
}

TEST_F(ReplayCardTest, ReviewWithoutRatingIsSetAsideWithAWarning) {
  testing::add_card(*connection_, {.word = "go", .uid = "u1"});
  // This event still parses, so its time starts the row even though its review is set aside.
  add_event("bad", "review", std::nullopt, "2026-07-01T10:00:00.000Z", "a");
  add_event("good", "review", 3, "2026-07-02T10:00:00.000Z", "a");
  // Has to exist before the replay runs, and its target must equal the name replay.cc logs under.
  testing::LogCapture log("talmo_lib::sync::replay");
  ASSERT_TRUE(replay_card(db_.pool(), clock_, "u1"));
  // The Good review alone moved the card into its learning steps.
  EXPECT_EQ(column_texts(*connection_, "SELECT learning_step || ' ' || last_review FROM srs_state"),
            std::vector<std::string>{"1 2026-07-02T10:00:00Z"});
  EXPECT_NE(log.lines().find("review event bad of card u1 set aside"), std::string::npos)
      << log.lines();
}

}  // namespace
}  // namespace talmo::sync
