/*
 * Runs the add, update and delete commands on a migrated database and then looks at the tables
 * with plain SQL, so that columns missing from the returned record are checked as well. The clock
 * stands still unless a test advances it; it starts at 00:00:00.123, and the expected times follow
 * by adding the advances. Refusal tests compare the error and also the stored rows, which must
 * stay as they were.
 */
#include "vocab/vocab_edits.h"

#include <gtest/gtest.h>

#include "db/card_uid.h"
#include "vocab/vocab_db_test.h"

namespace talmo::vocab {
namespace {

// Adds two shortcuts to the fixture for looking at stored values. Both give text, so numbers and
// truth values are compared as strings such as "1".
class VocabEditsTest : public VocabDbTest {
 protected:
  // `column` (an SQL expression) of card `id`.
  std::vector<std::string> card_column(std::int64_t id, const std::string& column) {
    // The expression is pasted in as it stands, which lets a test join several columns with ||. In
    // SQL one NULL makes the whole joined text NULL, so a column that may be NULL is asked with IS
    // NULL or wrapped in COALESCE.
    return texts("SELECT " + column + " FROM vocab_cards WHERE id = " + std::to_string(id));
  }
  // Gives the first value of any query, not only of a COUNT. at(0) throws on an empty result, so a
  // query without rows fails the test instead of reading past the end.
  std::string count(const std::string& sql) { return texts(sql).at(0); }
};

TEST_F(VocabEditsTest, AddTrimsStoresAndEnrollsTheCard) {
  const auto card = add_vocab(db_.pool(), clock_,
                              {.deck_id = kMyWords,
                               .card = {.word = "  tree\t",
                                        .meaning = " c\u00E2y ",
                                        .example = "   ",
                                        .phon_br = " ",
                                        .phon_n_am = std::nullopt,
                                        .pos = " noun "}});
  ASSERT_TRUE(card.ok()) << card.error().message();
  // Fields not named here keep their defaults, so this also demands that the blank example and
  // phonetics are absent and that reps and lapses are 0. The due date is the pinned time without
  // its milliseconds, which shows that the card is due at once.
  EXPECT_EQ(*card, (VocabCard{.id = card->id,
                              .word = "tree",
                              .meaning = "c\u00E2y",
                              .pos = "noun",
                              .deck_id = kMyWords,
                              .due_date = "2025-03-07T00:00:00Z"}));
  // The blank optional texts must be NULL in the table itself, not empty strings.
  EXPECT_EQ(card_column(card->id, "example IS NULL AND phon_br IS NULL AND phon_n_am IS NULL"),
            std::vector<std::string>{"1"});
  // Both times are in whole seconds although the clock stands at .123, because a fresh insert is
  // given a single text in that form. An update or a deletion writes milliseconds.
  EXPECT_EQ(card_column(card->id, "created_at || ' ' || client_updated_at || ' ' || sync_dirty"),
            std::vector<std::string>{"2025-03-07T00:00:00Z 2025-03-07T00:00:00Z 1"});
  EXPECT_EQ(count("SELECT COUNT(*) FROM srs_state WHERE reps = 0 AND state = 0"), "1");
}

TEST_F(VocabEditsTest, CardUidAndDirtyFlagFollowTheDeck) {
  struct Case {
    const char* name;
    std::int64_t deck_id;
    bool builtin;
  };
  // Deck 999 has no row in the decks table, yet the add succeeds and the card is treated like one
  // of a user deck.
  const Case cases[] = {
      {"user deck", kMyWords, false},
      {"built-in deck", kA1, true},
      {"deck without a row", 999, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::int64_t id = add(c.deck_id, "Apple");
    const std::string uid = card_column(id, "uid").at(0);
    // An assertion that ends the test, because the next line indexes into the text.
    ASSERT_EQ(uid.size(), 36u);
    // Index 14 holds the version digit of a UUID: 8 digits, a hyphen, 4 digits and another hyphen
    // come before it. Version 4 is random and version 5 is derived from a name.
    EXPECT_EQ(uid[14], c.builtin ? '5' : '4');
    if (c.builtin) {
      // The UID is derived here from "apple" while the stored word is "Apple", so letter case must
      // not change it.
      EXPECT_EQ(uid, db::derive_card_uid(true, c.deck_id, "apple"));
    }
    // A card added to a built-in deck starts out not dirty, one in any other deck starts out
    // dirty.
    EXPECT_EQ(card_column(id, "sync_dirty").at(0), c.builtin ? "0" : "1");
  }
}

TEST_F(VocabEditsTest, AddRefusalsWriteNothing) {
  const std::int64_t tree = add(kMyWords, "tree");
  add(kMyWords, "gone");
  // The two cases with an accented letter below collide with this card, so they must use the same
  // deck.
  add(kA1, "caf\u00E9");  // precomposed é

  struct Case {
    const char* name;
    std::int64_t deck_id;
    std::string word;
    std::string meaning;
    std::string code;
    std::string message;
    std::optional<std::string> example{};
  };
  // Each case fails for one reason only. The expected messages quote the word after normalizing: "
  // Tree " is reported as Tree, trimmed but with its case kept. The non-ASCII word has 1 + 300 =
  // 301 characters but 303 bytes in UTF-8, so the expected 301 proves that characters are counted.
  const Case cases[] = {
      {"blank word", kMyWords, " \t", "m", "InvalidInput",
       "invalid input: word and meaning are required"},
      {"blank meaning", kMyWords, "w", "", "InvalidInput",
       "invalid input: word and meaning are required"},
      {"word in another case", kMyWords, " Tree ", "m", "DuplicateWord", "duplicate word: Tree"},
      // Brought to NFC, the decomposed é is the stored word.
      {"decomposed form of a word", kA1, "cafe\u0301", "m", "DuplicateWord",
       "duplicate word: caf\u00E9"},
      // Passes the deck's ASCII-only uniqueness but derives the same name-based UID.
      {"capital form in a built-in deck", kA1, "CAF\u00C9", "m", "DuplicateWord",
       "duplicate word: CAF\u00C9"},
      {"word past its limit", kMyWords, std::string(301, 'w'), "m", "InvalidInput",
       "invalid input: word is too long: at most 300 characters, got 301"},
      {"non-ASCII word past its limit", kMyWords, "\u4f60" + std::string(300, 'w'), "m",
       "InvalidInput", "invalid input: word is too long: at most 300 characters, got 301"},
      {"meaning past its limit", kMyWords, "w", std::string(2001, 'm'), "InvalidInput",
       "invalid input: meaning is too long: at most 2000 characters, got 2001"},
      {"example past its limit", kMyWords, "w", "m", "InvalidInput",
       "invalid input: example is too long: at most 4000 characters, got 4001",
       std::string(4001, 'e')},
  };
  // Taken after the cards above are added, so that any difference later comes from a refused add.
  const std::string cards_before = count("SELECT COUNT(*) FROM vocab_cards");
  const std::string schedules_before = count("SELECT COUNT(*) FROM srs_state");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto card =
        add_vocab(db_.pool(), clock_,
                  {.deck_id = c.deck_id,
                   .card = {.word = c.word, .meaning = c.meaning, .example = c.example}});
    ASSERT_FALSE(card.ok());
    EXPECT_EQ(card.error().code(), c.code);
    EXPECT_EQ(card.error().message(), c.message);
    EXPECT_EQ(count("SELECT COUNT(*) FROM vocab_cards"), cards_before);
    EXPECT_EQ(count("SELECT COUNT(*) FROM srs_state"), schedules_before);
  }
  // The refused " Tree " must not have replaced the spelling of the card already stored.
  EXPECT_EQ(card_column(tree, "word").at(0), "tree");
}

TEST_F(VocabEditsTest, AddingADeletedWordAgainRevivesItsRowAsAFreshCard) {
  const std::int64_t id = add(kMyWords, "harbour");
  const std::string uid = card_column(id, "uid").at(0);
  // Gives the old schedule values other than zero. Without this the zeros expected at the end
  // would also hold if the old row had survived.
  execute("UPDATE srs_state SET reps = 4, state = 2 WHERE card_id = " + std::to_string(id));
  clock_.advance(std::chrono::milliseconds(1500));
  ASSERT_TRUE(delete_vocab(db_.pool(), clock_, id));
  clock_.advance(std::chrono::milliseconds(200));

  const auto again =
      add_vocab(db_.pool(), clock_,
                {.deck_id = kMyWords, .card = {.word = " Harbour ", .meaning = "bến cảng"}});
  ASSERT_TRUE(again.ok()) << again.error().message();
  EXPECT_EQ(again->id, id);
  // The revived row takes the spelling just sent, not the "harbour" it was first stored with.
  EXPECT_EQ(again->word, "Harbour");
  EXPECT_EQ(again->reps, 0);
  EXPECT_EQ(card_column(id, "uid").at(0), uid) << "sync knows the card by its UID";
  // Live again, dirty, and changed after its deletion (at 1.623 s), so a push makes
  // the other devices take it back.
  EXPECT_EQ(card_column(id,
                        "COALESCE(deleted_at, '-') || ' ' || client_updated_at || ' ' || "
                        "sync_dirty || ' ' || created_at"),
            std::vector<std::string>{"- 2025-03-07T00:00:01.823Z 1 2025-03-07T00:00:01Z"});
  // "1 0 0" means one scheduling row for the card, with reps and state both back at 0.
  EXPECT_EQ(count("SELECT COUNT(*) || ' ' || MAX(reps) || ' ' || MAX(state) FROM srs_state "
                  "WHERE card_id = " +
                  std::to_string(id)),
            "1 0 0");
  // The row now holds "Harbour" and is still found by 'harbour', because the column compares
  // without ASCII case. A count of 1 shows that no second row was added beside the revived one.
  EXPECT_EQ(count("SELECT COUNT(*) FROM vocab_cards WHERE deck_id = " + std::to_string(kMyWords) +
                  " AND word = 'harbour'"),
            "1");

  // Only a deleted card is brought back; now that the card is live, the same word is a duplicate
  // again.
  const auto live_again = add_vocab(
      db_.pool(), clock_, {.deck_id = kMyWords, .card = {.word = "harbour", .meaning = "m"}});
  ASSERT_FALSE(live_again.ok());
  EXPECT_EQ(live_again.error(), AppError::duplicate_word("harbour"));
}

TEST_F(VocabEditsTest, UpdateStoresComposedTrimmedTexts) {
  const std::int64_t id = add(kMyWords, "tree");
  clock_.advance(std::chrono::milliseconds(1000));
  ASSERT_TRUE(
      update_vocab(db_.pool(), clock_,
                   {.card_id = id, .word = " Cafe\u0301 ", .meaning = "m", .example = " ex "}));
  // The e followed by U+0301 is stored as the single letter é. The change time is 0.123 + 1 =
  // 1.123 s, with milliseconds, while created_at keeps the time of the add.
  EXPECT_EQ(
      card_column(id,
                  "word || '|' || meaning || '|' || example || '|' || "
                  "client_updated_at || '|' || sync_dirty || '|' || created_at"),
      std::vector<std::string>{"Caf\u00E9|m|ex|2025-03-07T00:00:01.123Z|1|2025-03-07T00:00:00Z"});

  // A blank example clears the "ex" stored before instead of leaving it alone.
  ASSERT_TRUE(update_vocab(db_.pool(), clock_,
                           {.card_id = id, .word = "tree", .meaning = "m", .example = " "}));
  EXPECT_EQ(card_column(id, "example IS NULL"), std::vector<std::string>{"1"});
}

TEST_F(VocabEditsTest, UpdateRefusals) {
  const std::int64_t tree = add(kMyWords, "tree");
  const std::int64_t sun = add(kMyWords, "sun");
  const std::int64_t gone = add(kMyWords, "gone");
  ASSERT_TRUE(delete_vocab(db_.pool(), clock_, gone));
  // Kept before the clock moves on, so that an update which touched the tombstone would show as a
  // different time.
  const std::vector<std::string> tombstone = card_column(gone, "word || client_updated_at");
  clock_.advance(std::chrono::milliseconds(5000));

  struct Case {
    const char* name;
    std::string word;
    std::string meaning;
    AppError error;
  };
  // The blank meaning is U+3000, the ideographic space, so trimming has to cover more than ASCII
  // blanks. "TREE" collides with the card tree, which lies in the same deck as the card being
  // edited.
  const Case cases[] = {
      {"word another card holds", "TREE", "m", AppError::duplicate_word("TREE")},
      {"blank word", "  ", "m", AppError::invalid_input("word and meaning are required")},
      {"blank meaning", "w", "\u3000", AppError::invalid_input("word and meaning are required")},
      {"word past its limit", std::string(301, 'w'), "m",
       AppError::invalid_input("word is too long: at most 300 characters, got 301")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto status =
        update_vocab(db_.pool(), clock_, {.card_id = sun, .word = c.word, .meaning = c.meaning});
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error(), c.error);
    // "sunm" is the word sun followed by its meaning m, so neither text has changed.
    EXPECT_EQ(card_column(sun, "word || meaning").at(0), "sunm");
  }
  EXPECT_EQ(card_column(tree, "word").at(0), "tree");

  // A deleted card and an id that never existed must give the same error.
  for (const std::int64_t missing : {gone, std::int64_t{999}}) {
    SCOPED_TRACE(missing);
    const auto status =
        update_vocab(db_.pool(), clock_, {.card_id = missing, .word = "x", .meaning = "y"});
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error(), AppError::card_not_found(missing));
  }
  EXPECT_EQ(card_column(gone, "word || client_updated_at"), tombstone);
}

TEST_F(VocabEditsTest, DeleteLeavesATombstoneAndKeepsHistory) {
  const std::int64_t id = add(kMyWords, "tree");
  // Writes one log row for each stored card. The table holds only this card, hence the 1 expected
  // after the deletion.
  execute("INSERT INTO review_log (card_id, rating) SELECT id, 3 FROM vocab_cards");
  clock_.advance(std::chrono::milliseconds(2000));
  ASSERT_TRUE(delete_vocab(db_.pool(), clock_, id));
  EXPECT_EQ(card_column(id, "deleted_at || '|' || client_updated_at || '|' || sync_dirty"),
            std::vector<std::string>{"2025-03-07T00:00:02.123Z|2025-03-07T00:00:02.123Z|1"});
  EXPECT_EQ(count("SELECT COUNT(*) FROM srs_state"), "0");
  EXPECT_EQ(count("SELECT COUNT(*) FROM review_log"), "1");

  // Moves the time on, so that a second deletion which rewrote the tombstone would leave 4.123 s
  // instead of the 2.123 s checked at the end.
  clock_.advance(std::chrono::milliseconds(2000));
  for (const std::int64_t missing : {id, std::int64_t{999}}) {
    SCOPED_TRACE(missing);
    const auto again = delete_vocab(db_.pool(), clock_, missing);
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.error(), AppError::card_not_found(missing));
  }
  EXPECT_EQ(card_column(id, "deleted_at").at(0), "2025-03-07T00:00:02.123Z");
}

}  // namespace
}  // namespace talmo::vocab
