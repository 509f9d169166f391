// Builders of learning rows for tests of database code: cards with or without a scheduling row,
// and plain statements whose failure fails the current test. Use on one thread, like the
// connection.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "db/sqlite.h"

namespace talmo::testing {

// Runs `sql` with `args` bound to ?1, ?2 ...; a failure fails the current test.
template <typename... Args>
void exec(db::Connection& connection, std::string_view sql, const Args&... args) {
  Result<db::Statement> statement = connection.prepare(sql);
  ASSERT_TRUE(statement) << sql << ": " << statement.error().message();
  ASSERT_TRUE(statement->bind_all(args...)) << sql;
  const Status ran = statement->run();
  ASSERT_TRUE(ran) << sql << ": " << ran.error().message();
}

struct CardSpec {
  std::string word;
  std::int64_t deck_id = 6;  // the user's own deck
  std::optional<std::string> uid = std::nullopt;
  bool enrolled = true;  // with a bare scheduling row
};

// Inserts the card (and its bare srs_state row when enrolled); returns its id.
inline std::int64_t add_card(db::Connection& connection, const CardSpec& spec) {
  exec(connection, "INSERT INTO vocab_cards (word, meaning, deck_id, uid) VALUES (?1, ?2, ?3, ?4)",
       spec.word, "meaning of " + spec.word, spec.deck_id, spec.uid);
  const std::int64_t id = connection.last_insert_rowid();
  if (spec.enrolled) exec(connection, "INSERT INTO srs_state (card_id) VALUES (?1)", id);
  return id;
}

// The scheduling columns a test sets on an enrolled card.
struct ScheduleSpec {
  std::string due_date;
  std::int64_t state = 0;  // 0 New, 1 Learning, 2 Review, 3 Relearning
  std::int64_t learning_step = 0;
  std::optional<std::string> mastered_at = std::nullopt;
  std::int64_t reps = 0;
  std::int64_t lapses = 0;
  double stability = 0.0;  // give a card past New a stability above 0
  double difficulty = 0.0;
  std::optional<std::string> last_review = std::nullopt;
};

// Overwrites the card's scheduling row with `spec`.
inline void set_schedule(db::Connection& connection, std::int64_t card_id,
                         const ScheduleSpec& spec) {
  exec(connection,
       "UPDATE srs_state SET due_date = ?1, state = ?2, learning_step = ?3, mastered_at = ?4, "
       "reps = ?5, lapses = ?6, stability = ?7, difficulty = ?8, last_review = ?9 "
       "WHERE card_id = ?10",
       spec.due_date, spec.state, spec.learning_step, spec.mastered_at, spec.reps, spec.lapses,
       spec.stability, spec.difficulty, spec.last_review, card_id);
}

}  // namespace talmo::testing
