/*
 * Runs reset_all_data against a migrated test database and compares table contents before and
 * after. The first test fills the progress tables as well as those that must survive, then reads
 * them back through three queries: one for what is erased, one for what is kept and one for the
 * pet. The second covers a database without a pet row.
 */
#include "vocab/reset_all_data.h"

#include <gtest/gtest.h>

#include "testing/column_texts.h"
#include "testing/migrated_db.h"

namespace talmo::vocab {
namespace {

using testing::column_texts;

TEST(ResetAllData, ErasesProgressAndKeepsCardsDecksPlaceAndSync) {
  testing::MigratedDb db;
  auto connection = db.connection();
  // Each INSERT ... SELECT makes one row per card, so two cards and one session give the "2 2 1 2"
  // asserted below. The pet's values all differ from the reset ones, so a column left out of the
  // reset would show.
  ASSERT_TRUE(connection->execute(
      "INSERT INTO vocab_cards (word, meaning, deck_id, uid, sync_dirty) "
      "VALUES ('tree', 'c', 6, 'u-1', 1), ('sun', 's', 1, 'u-2', 0);"
      "INSERT INTO srs_state (card_id, reps) SELECT id, 3 FROM vocab_cards;"
      "INSERT INTO feeding_sessions (id, session_type, expires_at, source) "
      "VALUES ('s-1', 'due_review', '2025-03-07T00:00:00Z', 'due');"
      "INSERT INTO review_log (card_id, rating, session_id) SELECT id, 3, 's-1' FROM vocab_cards;"
      "INSERT INTO feeding_session_items (session_id, card_id, position, front_snapshot, "
      "back_snapshot, due_date_snapshot, review_log_id) SELECT 's-1', card_id, id, 'f', 'b', "
      "'d', id FROM review_log;"
      "INSERT INTO achievement_unlocks (key) VALUES ('first_review');"
      "INSERT INTO sync_outbox (event_id, event_type, card_uid, rating, occurred_at, needs_push) "
      "VALUES ('e-1', 'review', 'u-1', 3, '2025-03-07T00:00:00.000Z', 1);"
      "UPDATE pet_state SET hunger_level = 12.5, exp = 900, level = 4, position_x = 321, "
      "position_y = 654, new_cards_today = 3, new_cards_date = '2025-03-07', new_card_cap = 20, "
      "is_paused = 1, paused_at_ms = 1741305600000;"
      "UPDATE decks SET is_active = 1 WHERE id = 3;"));
  const auto progress = [&] {
    return column_texts(*connection,
                        "SELECT (SELECT COUNT(*) FROM srs_state) || ' ' || "
                        "(SELECT COUNT(*) FROM review_log) || ' ' || "
                        "(SELECT COUNT(*) FROM feeding_sessions) || ' ' || "
                        "(SELECT COUNT(*) FROM feeding_session_items)");
  };
  // Includes sync_dirty, so a reset that marked cards for sync would be noticed too.
  const auto kept = [&] {
    return column_texts(*connection,
                        "SELECT (SELECT group_concat(word || uid || sync_dirty) FROM vocab_cards) "
                        "|| '|' || (SELECT group_concat(id || is_active) FROM decks) || '|' || "
                        "(SELECT COUNT(*) FROM achievement_unlocks) || ' ' || "
                        "(SELECT COUNT(*) FROM sync_outbox)");
  };
  // In SQL, joining text with NULL gives NULL, so paused_at_ms goes through IFNULL to keep the
  // rest of the line readable.
  const auto pet = [&] {
    return column_texts(*connection,
                        "SELECT hunger_level || ' ' || exp || ' ' || level || ' ' || position_x "
                        "|| ' ' || position_y || ' ' || new_cards_today || ' ' || new_cards_date "
                        "|| ' ' || new_card_cap || ' ' || is_paused || ' ' || "
                        "IFNULL(paused_at_ms, 'null') FROM pet_state");
  };
  ASSERT_EQ(progress(), std::vector<std::string>{"2 2 1 2"});
  // Taken from the database rather than written out, since the decks come with the migrated
  // database.
  const std::vector<std::string> kept_before = kept();

  // The second run starts from empty tables and a fresh pet, and must succeed with the same
  // result.
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    ASSERT_TRUE(reset_all_data(db.pool()));
    EXPECT_EQ(progress(), std::vector<std::string>{"0 0 0 0"});
    EXPECT_EQ(kept(), kept_before);
    // 321, 654 and 20 are the position and the card cap set above, untouched; the other values are
    // the fresh start.
    EXPECT_EQ(pet(), std::vector<std::string>{"80.0 0 1 321 654 0 1970-01-01 20 0 null"});
  }
}

TEST(ResetAllData, MissingPetRowIsNoFailure) {
  testing::MigratedDb db;
  auto connection = db.connection();
  ASSERT_TRUE(connection->execute("DELETE FROM pet_state"));
  EXPECT_TRUE(reset_all_data(db.pool()));
}

}  // namespace
}  // namespace talmo::vocab
