/*
 * Runs compute_due_status over a table of small databases, one per branch of its decision, with
 * the clock fixed at kNow. A row's build function fills a Scene, whose chained calls write cards,
 * quota and deck flags straight into the tables, and the returned payload is compared as a whole.
 * A separate test removes the pet row to reach the error path.
 */
#include "pet/due_status.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "db/query.h"
#include "testing/fake_clock.h"
#include "testing/learning_rows.h"
#include "testing/migrated_db.h"
#include "time/format.h"

namespace talmo::pet {
namespace {

using testing::exec;

const TimePoint kNow = from_unix_millis(1741348800000);  // 2025-03-07T12:00:00Z
// These share the form of kNow's own text, 2025-03-07T12:00:00Z, so the text comparison in the
// queries orders them by time.
constexpr std::string_view kPast = "2025-03-07T11:00:00Z";
constexpr std::string_view kTomorrow = "2025-03-08T12:00:00Z";
constexpr std::string_view kNextWeek = "2025-03-14T12:00:00Z";

// Builds the decks, cards and quota of one case on a fresh database.
class Scene {
 public:
  explicit Scene(db::Connection& connection) : connection_(connection) {}

  // Adds a card and then overwrites its srs_state row, so a case can start from a chosen state,
  // step and due date. Cases that leave deck_id at 6 and expect the card to count rely on the
  // migrated database holding that deck active and not archived.
  Scene& card(std::int64_t state, std::int64_t step, std::string_view due, bool mastered = false,
              std::int64_t deck_id = 6) {
    // The running number gives the cards of one scene different words: w1, w2 and so on.
    const std::int64_t id = testing::add_card(
        connection_, {.word = "w" + std::to_string(++count_), .deck_id = deck_id});
    exec(connection_,
         "UPDATE srs_state SET state = ?1, learning_step = ?2, due_date = ?3, mastered_at = ?4 "
         "WHERE card_id = ?5",
         state, step, due,
         mastered ? std::optional<std::string>("2025-03-01T00:00:00Z") : std::nullopt, id);
    return *this;
  }
  Scene& quota(std::string_view date, std::int64_t today_count, std::int64_t cap) {
    exec(connection_,
         "UPDATE pet_state SET new_cards_date = ?1, new_cards_today = ?2, new_card_cap = ?3", date,
         today_count, cap);
    return *this;
  }
  Scene& deck(std::int64_t deck_id, bool active, bool archived) {
    exec(connection_, "UPDATE decks SET is_active = ?1, is_archived = ?2 WHERE id = ?3",
         active ? 1 : 0, archived ? 1 : 0, deck_id);
    return *this;
  }

 private:
  db::Connection& connection_;
  int count_ = 0;
};

TEST(DueStatus, DecidesInItsOrder) {
  struct Row {
    std::string name;
    std::function<void(Scene&)> build;
    DueCardReadyPayload expected;
  };
  const auto due = DueCardReadyPayload{.has_due = true, .no_card_reason = {}, .next_due_at = {}};
  const auto reason = [](NoCardReason r, std::optional<std::string> next = std::nullopt) {
    return DueCardReadyPayload{.has_due = false, .no_card_reason = r, .next_due_at = next};
  };
  // Several rows pin the order, not just the result: a due review wins over a quota of 10 out of
  // 10, and an exhausted quota is reported even with no card, then without a next date. In the
  // last row the mastered card's past date is ignored, so the earliest pending date is tomorrow,
  // not next week.
  const std::vector<Row> rows = {
      {"due learning card before an exhausted quota",
       [](Scene& s) { s.card(1, 0, kPast).quota("2025-03-07", 10, 10); }, due},
      {"new card at the second step counts as a review",
       [](Scene& s) { s.card(0, 1, kPast).quota("2025-03-07", 10, 10); }, due},
      {"quota from yesterday is free",
       [](Scene& s) { s.card(0, 0, kPast).quota("2025-03-06", 99, 10); }, due},
      {"exhausted quota holds a due new card back",
       [](Scene& s) { s.card(0, 0, kPast).card(2, 2, kTomorrow).quota("2025-03-07", 10, 10); },
       reason(NoCardReason::kCapExhausted, std::string(kPast))},
      {"exhausted quota and no card at all", [](Scene& s) { s.quota("2025-03-07", 1, 0); },
       reason(NoCardReason::kCapExhausted)},
      {"no card at all", [](Scene&) {}, reason(NoCardReason::kEmptyVocab)},
      {"cards only in inactive or archived decks",
       [](Scene& s) {
         // The two decks fail one condition each: deck 1 is inactive, deck 2 is active but
         // archived.
         s.card(2, 2, kPast, false, 1).deck(1, false, false);
         s.card(2, 2, kPast, false, 2).deck(2, true, true);
       },
       reason(NoCardReason::kEmptyVocab)},
      {"every active card mastered, one of them past due",
       [](Scene& s) { s.card(2, 2, kPast, true).card(0, 0, kPast, true); },
       reason(NoCardReason::kAllMastered)},
      {"nothing due yet",
       [](Scene& s) { s.card(2, 2, kNextWeek).card(1, 0, kTomorrow).card(2, 2, kPast, true); },
       reason(NoCardReason::kScheduled, std::string(kTomorrow))},
  };
  const testing::FakeClock clock(kNow);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new database for each row, so cards and quota from one case cannot change the next.
    testing::MigratedDb db;
    db::PooledConnection connection = db.connection();
    Scene scene(*connection);
    row.build(scene);
    const Result<DueCardReadyPayload> status = compute_due_status(*connection, clock);
    ASSERT_TRUE(status) << status.error().message();
    // Comparing the JSON forms checks has_due, the reason and the next date in one step.
    EXPECT_EQ(Json(*status), Json(row.expected));
  }
}

TEST(DueStatus, MissingPetRowIsADatabaseError) {
  testing::MigratedDb db;
  db::PooledConnection connection = db.connection();
  // With no card added the review count is 0, so the check goes on to the quota query, which finds
  // no row.
  exec(*connection, "DELETE FROM pet_state");
  const Result<DueCardReadyPayload> status =
      compute_due_status(*connection, testing::FakeClock(kNow));
  ASSERT_FALSE(status);
  EXPECT_EQ(status.error(), AppError::database(std::string(db::kNoRowsText)));
}

}  // namespace
}  // namespace talmo::pet
