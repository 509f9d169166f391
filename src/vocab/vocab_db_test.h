// VocabDbTest: the fixture of the vocabulary tests on a real database: a migrated database file,
// a clock pinned at 2025-03-07T00:00:00.123Z and the few steps those tests share. Test-only.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "testing/column_texts.h"
#include "testing/fake_clock.h"
#include "testing/migrated_db.h"
#include "time/format.h"
#include "vocab/vocab_edits.h"

namespace talmo::vocab {

class VocabDbTest : public ::testing::Test {
 protected:
  static constexpr std::int64_t kA1 = 1;       // built-in deck, active after the migrations
  static constexpr std::int64_t kMyWords = 6;  // user deck made by the migrations

  // Adds `word` (meaning "m") through add_vocab and returns its id.
  std::int64_t add(std::int64_t deck_id, const std::string& word) {
    auto card =
        add_vocab(db_.pool(), clock_, {.deck_id = deck_id, .card = {.word = word, .meaning = "m"}});
    EXPECT_TRUE(card.ok()) << card.error().message();
    return card.ok() ? card->id : 0;
  }
  void execute(const std::string& sql) {
    auto connection = db_.connection();
    ASSERT_TRUE(connection->execute(sql)) << sql;
  }
  // The first column of every row of `sql`, as text.
  std::vector<std::string> texts(const std::string& sql) {
    auto connection = db_.connection();
    return testing::column_texts(*connection, sql);
  }

  testing::MigratedDb db_;
  testing::FakeClock clock_{from_unix_millis(1741305600123)};
};

}  // namespace talmo::vocab
