// Shared pieces of the feeding tests: a migrated database with a pinned clock, card builders and
// a readable form of a session reply. Use on one thread.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/query.h"
#include "feeding/session_records.h"
#include "testing/column_texts.h"
#include "testing/fake_clock.h"
#include "testing/learning_rows.h"
#include "testing/migrated_db.h"
#include "time/format.h"

namespace talmo::feeding {

// 2025-03-17T12:00:00Z.
inline const TimePoint kTestNow = from_unix_millis(1742212800000);
inline constexpr std::string_view kPast = "2025-03-17T11:00:00Z";
inline constexpr std::string_view kFuture = "2025-03-25T00:00:00Z";
inline constexpr std::string_view kToday = "2025-03-17";

// The reply as JSON with the session id replaced by "<id>" and each card by its word.
inline std::string shape(const FeedingSessionResponse& response) {
  Json json = response;
  if (json.contains("session_id")) json["session_id"] = "<id>";
  if (json.contains("cards")) {
    Json words = Json::array();
    for (const Json& card : json["cards"]) words.push_back(card["word"]);
    json["cards"] = words;
  }
  return json.dump();
}

// A fresh migrated database, its clock pinned at kTestNow, and builders of learning rows.
struct FeedingDb {
  // An enrolled card of deck `deck_id` with uid "uid-<word>" and the given schedule; returns its
  // id.
  std::int64_t card(const std::string& word, const testing::ScheduleSpec& schedule,
                    std::int64_t deck_id = 6) {
    const std::int64_t id =
        testing::add_card(*connection_, {.word = word, .deck_id = deck_id, .uid = "uid-" + word});
    testing::set_schedule(*connection_, id, schedule);
    return id;
  }
  std::int64_t due_review(const std::string& word, std::string due = std::string(kPast)) {
    return card(word, {.due_date = due,
                       .state = 2,
                       .learning_step = 2,
                       .reps = 3,
                       .stability = 5.0,
                       .difficulty = 5.0,
                       .last_review = "2025-03-10T12:00:00Z"});
  }
  std::int64_t due_new(const std::string& word, std::string due = std::string(kPast)) {
    return card(word, {.due_date = due});
  }
  void set_quota(std::int64_t cap, std::int64_t taken, std::string_view date) {
    testing::exec(*connection_,
                  "UPDATE pet_state SET new_card_cap = ?1, new_cards_today = ?2, "
                  "new_cards_date = ?3",
                  cap, taken, date);
  }
  std::vector<std::string> rows(std::string_view sql) {
    return testing::column_texts(*connection_, sql);
  }

  testing::MigratedDb db_;
  db::PooledConnection connection_ = db_.connection();
  testing::FakeClock clock_{kTestNow};
};

class FeedingDbTest : public ::testing::Test, public FeedingDb {};

}  // namespace talmo::feeding
