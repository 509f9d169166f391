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

}  // namespace talmo::testing
