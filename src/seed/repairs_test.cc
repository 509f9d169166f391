// The start-up repairs (steps 5 to 8) on databases prepared in the states they repair.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "db/card_uid.h"
#include "seed/card_uid_backfill.h"
#include "seed/chinese_example_refresh.h"
#include "seed/example_vi_backfill.h"
#include "seed/phonetics_repair.h"
#include "seed/seed_test_support.h"
#include "testing/column_texts.h"

namespace talmo::seed {
namespace {

using testing::execute;
using testing::oxford_entry;
using testing::value;

// JSON cut off after its opening bracket. A repair that is given this text and still succeeds has
// returned before parsing its list.
constexpr std::string_view kUnreadable = "[";

class RepairTest : public testing::MigratedDbTest {
 protected:
  // Reads the given columns of all cards, one JSON array per card. Ordering by id makes the rows
  // follow the order of insertion, which the expected lists rely on. `columns` is pasted into the
  // SQL, so it may hold expressions such as substr(...).
  std::vector<std::string> cards(const std::string& columns) {
    return ::talmo::testing::column_texts(
        c_, "SELECT json_array(" + columns + ") FROM vocab_cards ORDER BY id");
  }
};

TEST_F(RepairTest, PhoneticsRepairDoesNothingWhileEveryCefrCardHasItsBritishForm) {
  // The card in deck 6 lacks a British form, but that deck is not among the CEFR levels the repair
  // looks at, so it does not set the repair off.
  execute(c_,
          "INSERT INTO vocab_cards (word, meaning, deck_id, phon_br) VALUES ('a', 'x', 1, '/a/'),"
          " ('b', 'x', 6, NULL)");
  EXPECT_TRUE(repair_cefr_phonetics(c_, kUnreadable, clock_));
}

TEST_F(RepairTest, PhoneticsRepairFillsOnlyMissingFormsAndMarksChangedUserCards) {
  // The cards without a British form in decks 1 to 3 set the repair off; the user cards in deck 6
  // are then filled along with them, because the update matches by word and not by deck.
  execute(c_,
          "INSERT INTO vocab_cards (word, meaning, deck_id, phon_br, phon_n_am) VALUES "
          "('fly', 'bay', 1, NULL, NULL), ('apple', 'táo', 2, '', '/own am/'), "
          "('FLY', 'mine', 6, '/own br/', NULL), ('apple', 'mine', 6, '/a/', '/b/'), "
          "('zebra', 'x', 3, NULL, NULL)");
  const std::string list =
      nlohmann::ordered_json::array({oxford_entry("fly", "a1"), oxford_entry("apple", "a1")})
          .dump();
  ASSERT_TRUE(repair_cefr_phonetics(c_, list, clock_));
  // "FLY" matches the entry "fly" despite its case and gains just the American form, so it is
  // marked with the pinned clock's time. The user's "apple" has both forms, so the update's
  // condition passes it over and it stays unmarked. "zebra" has no entry in the list.
  EXPECT_EQ(cards("word, deck_id, phon_br, phon_n_am, sync_dirty, client_updated_at"),
            (std::vector<std::string>{
                R"(["fly",1,"/br/","/am/",0,null])",
                R"(["apple",2,"/br/","/own am/",0,null])",
                R"(["FLY",6,"/own br/","/am/",1,"2026-05-28T20:26:40.250Z"])",
                R"(["apple",6,"/a/","/b/",0,null])",
                R"(["zebra",3,null,null,0,null])",
            }));
}

TEST_F(RepairTest, PhoneticsRepairFailsWithTheListsFault) {
  // Without a card that lacks phonetics the repair would return success before it parsed the list,
  // and the fault would not show.
  execute(c_, "INSERT INTO vocab_cards (word, meaning, deck_id) VALUES ('fly', 'bay', 1)");
  const Status repaired = repair_cefr_phonetics(c_, "[]x", clock_);
  ASSERT_FALSE(repaired);
  EXPECT_EQ(repaired.error().message(),
            "invalid input: Failed to parse oxford JSON: trailing characters at line 1 column 3");
}

// A single translated card, even one in a user deck, is enough to make the backfill return before
// it reads either list.
TEST_F(RepairTest, ExampleBackfillDoesNothingOnceACardHasATranslation) {
  execute(c_,
          "INSERT INTO vocab_cards (word, meaning, deck_id, example_vi) VALUES "
          "('a', 'x', 6, 'ví dụ')");
  EXPECT_TRUE(backfill_example_vi(c_, kUnreadable, kUnreadable));
}

TEST_F(RepairTest, ExampleBackfillGivesEachCardItsOwnEntryAndLeavesTheUsersExamples) {
  // The first "apple" and the first "book" hold an example that the lists give for another deck.
  // Such text counts as the lists' own and is replaced by the entry of the card's deck, whereas
  // "My own light." is in neither list and is kept.
  execute(c_,
          "INSERT INTO vocab_cards (word, meaning, deck_id, example) VALUES "
          "('apple', 'táo', 1, 'Topic apple.'), "
          "('apple', 'táo', (SELECT id FROM decks WHERE level = 'topic_education'), NULL), "
          "('fly', 'bay', 1, NULL), ('Fly', 'bay', 2, NULL), ('fly', 'mine', 6, NULL), "
          "('light', 'ánh sáng', 1, 'My own light.'), ('apple', 'mine', 6, 'Oxford apple.'), "
          "('book', 'sách', 1, 'I booked a table for two.'), ('book', 'đặt', 3, NULL), "
          "('book', 'sách', (SELECT id FROM decks WHERE level = 'starter'), NULL)");
  // "fly" and "book" each have two entries that differ in level, so a lookup by word alone would
  // give some card the wrong sentence.
  const std::string oxford =
      nlohmann::ordered_json::array(
          {oxford_entry("apple", "a1", "Oxford apple.", "Táo Oxford."),
           oxford_entry("book", "a1", "I read a book.", "Tôi đọc sách."),
           oxford_entry("fly", "a1", "Birds fly.", "Chim bay."),
           oxford_entry("fly", "a2", "Flies buzz.", "Ruồi vo ve."),
           oxford_entry("light", "a1", "Turn on the light.", "Bật đèn."),
           oxford_entry("book", "b1", "I booked a table for two.", "Tôi đặt bàn cho hai người."),
           oxford_entry("zebra", "a1")})
          .dump();
  const std::string topics =
      R"([{"topic": "education", "word": "apple", "example": "Topic apple.",
           "example_vi": "Táo chủ đề."}])";
  ASSERT_TRUE(backfill_example_vi(c_, oxford, topics));
  EXPECT_EQ(
      cards("word, example, example_vi"),
      (std::vector<std::string>{
          R"(["apple","Oxford apple.","Táo Oxford."])", R"(["apple","Topic apple.","Táo chủ đề."])",
          R"(["fly","Birds fly.","Chim bay."])", R"(["Fly","Flies buzz.","Ruồi vo ve."])",
          R"(["fly",null,null])",                          // a user deck
          R"(["light","My own light.",null])",             // written by the user
          R"(["apple","Oxford apple.",null])",             // a user deck
          R"(["book","I read a book.","Tôi đọc sách."])",  // the A1 entry, not the B1 one
          R"(["book","I booked a table for two.","Tôi đặt bàn cho hai người."])",
          R"(["book","I read a book.","Tôi đọc sách."])",  // Starter copies of A1
      }));
}

TEST_F(RepairTest, ChineseRefreshDoesNothingOnceDone) {
  // The stored flag alone decides: with `done` at 1 the unreadable list is not parsed.
  execute(c_, "UPDATE chinese_example_refresh SET done = 1");
  EXPECT_TRUE(refresh_chinese_examples(c_, kUnreadable));
}

TEST_F(RepairTest, ChineseRefreshCopiesTheListsExamplesOnceAndRetakesSessionSnapshots) {
  // Cards 1 and 3 hold the same word in two decks, and card 4 holds it in a user deck. The session
  // shows cards 1 and 4, so it has one snapshot that must change and one that must not.
  execute(c_,
          "INSERT INTO vocab_cards (id, word, meaning, deck_id, example, example_vi) VALUES "
          "(1, '爸爸', 'cha', 20, 'old', 'cũ'), (2, '朋友', 'bạn', 21, 'old 2', NULL), "
          "(3, '爸爸', 'cha', 26, 'old', NULL), (4, '爸爸', 'cha', 6, 'mine', NULL);"
          "INSERT INTO feeding_sessions (id, session_type, expires_at, source) VALUES "
          "('s', 'practice', '2026-01-01T00:00:00Z', 'manual_practice');"
          "INSERT INTO feeding_session_items (session_id, card_id, position, front_snapshot, "
          "back_snapshot, example_snapshot, due_date_snapshot) VALUES "
          "('s', 1, 0, '爸爸', 'cha', 'old', '2026-01-01T00:00:00Z'), "
          "('s', 4, 1, '爸爸', 'cha', 'mine', '2026-01-01T00:00:00Z')");
  ASSERT_TRUE(refresh_chinese_examples(c_, testing::FixtureLists().texts().chinese));

  EXPECT_EQ(cards("id, example"), (std::vector<std::string>{
                                      R"([1,"爸爸在家。"])",
                                      R"([2,null])",  // the list has no example for it
                                      R"([3,"爸爸在家。"])",
                                      R"([4,"mine"])",
                                  }));
  // The snapshot of card 1 takes the new example and also the card's translation "cũ", which it
  // did not have before. The user's card 4 keeps its snapshot.
  EXPECT_EQ(::talmo::testing::column_texts(
                c_,
                "SELECT json_array(card_id, example_snapshot, example_vi_snapshot) "
                "FROM feeding_session_items ORDER BY card_id"),
            (std::vector<std::string>{R"([1,"爸爸在家。","cũ"])", R"([4,"mine",null])"}));
  EXPECT_EQ(value(c_, "SELECT done FROM chinese_example_refresh"), "1");
}

// The list has the word twice in one level with different sentences. The first one wins, so a
// later entry must not overwrite an earlier one.
TEST_F(RepairTest, ChineseRefreshGivesACardTheExampleOfItsWordsFirstEntryInTheLevel) {
  execute(c_, "INSERT INTO vocab_cards (id, word, meaning, deck_id) VALUES (1, '得', 'x', 21)");
  ASSERT_TRUE(refresh_chinese_examples(
      c_, R"([{"level": "hsk2", "word": "得", "example": "他跑得很快。"},)"
          R"( {"level": "hsk2", "word": "得", "example": "我得走了。"}])"));
  EXPECT_EQ(cards("id, example"), std::vector<std::string>{R"([1,"他跑得很快。"])"});
}

TEST_F(RepairTest, UidBackfillNamesBuiltInCardsByDeckAndWordAndUserCardsAtRandom) {
  // The padded, capitalised " Apple " checks that the UID comes from the trimmed, lower-case word.
  // Card 3 has an edit time of its own, which must survive; the others have none and can fall back
  // on their creation time.
  execute(c_,
          "INSERT INTO vocab_cards (id, word, meaning, deck_id, client_updated_at, created_at) "
          "VALUES (1, ' Apple ', 'táo', 1, NULL, '2026-01-02T03:04:05Z'), "
          "(2, 'mine', 'x', 6, NULL, '2026-01-02T03:04:06Z'), "
          "(3, 'edited', 'x', 6, '2026-02-01T00:00:00.000Z', '2026-01-02T03:04:07Z'), "
          "(4, 'orphan', 'x', 999, NULL, '2026-01-02T03:04:08Z')");
  // Returns no status, so the tests judge it by the cards it leaves and by what it logs.
  backfill_card_uids(db_.pool());
  EXPECT_EQ(value(c_,
                  "SELECT json_array(uid, client_updated_at, sync_dirty) FROM vocab_cards "
                  "WHERE id = 1"),
            R"([")" + db::derive_card_uid(true, 1, "apple") + R"(","2026-01-02T03:04:05Z",0])");
  // User cards were never sent: they wait for upload with their creation (or edit) time.
  EXPECT_EQ(cards("id, substr(uid, 15, 1), client_updated_at, sync_dirty"),
            (std::vector<std::string>{
                R"([1,"5","2026-01-02T03:04:05Z",0])", R"([2,"4","2026-01-02T03:04:06Z",1])",
                R"([3,"4","2026-02-01T00:00:00.000Z",1])",
                R"([4,null,null,0])",  // no deck row: not read
            }));
}

// Two words a built-in deck holds apart whose UIDs would collide: the second gets the UID of its
// exact word, which every install derives alike, so no card stays unknown to the sync service.
TEST_F(RepairTest, UidBackfillGivesACollidingBuiltInCardTheUidOfItsExactWord) {
  // The deck accepts both words because it folds the case of ASCII letters only, and "É" is not
  // one. The UID derivation folds that letter too, so both words lead to the same UID.
  execute(c_,
          "INSERT INTO vocab_cards (word, meaning, deck_id) VALUES "
          "('Éclair', 'bánh', 1), ('éclair', 'bánh', 1)");
  testing::CapturedLog log("talmo_lib::sync::backfill");
  backfill_card_uids(db_.pool());
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(cards("word, uid"),
            (std::vector<std::string>{
                R"(["Éclair",")" + db::derive_card_uid(true, 1, "éclair") + R"("])",
                R"(["éclair",")" + db::derive_exact_word_card_uid(1, "éclair") + R"("])"}));
  // Guards the check above: if both derivations gave the same UID, the expected rows could not
  // tell them apart.
  EXPECT_NE(db::derive_exact_word_card_uid(1, "éclair"), db::derive_card_uid(true, 1, "éclair"));
}

TEST_F(RepairTest, UidBackfillFailureIsLoggedRolledBackAndRetriedNextStart) {
  // The trigger refuses a UID for "b" alone, so "a" shows whether a failure undoes the other
  // updates.
  execute(c_,
          "INSERT INTO vocab_cards (word, meaning, deck_id) VALUES ('a', 'x', 1), ('b', 'x', 1);"
          "CREATE TRIGGER fault BEFORE UPDATE OF uid ON vocab_cards WHEN NEW.word = 'b' "
          "BEGIN SELECT RAISE(ABORT, 'injected fault'); END");
  {
    // The block ends the capture before the second run.
    testing::CapturedLog log("talmo_lib::db");
    backfill_card_uids(db_.pool());
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "error card uid backfill failed (will retry next boot): Database "
                               "error: injected fault"}));
  }
  // Both cards lack a UID, though just "b" was refused: the backfill is all or nothing, which
  // leaves the next start the whole set to retry.
  EXPECT_EQ(value(c_, "SELECT COUNT(*) FROM vocab_cards WHERE uid IS NULL"), "2");
  execute(c_, "DROP TRIGGER fault");
  backfill_card_uids(db_.pool());
  EXPECT_EQ(value(c_, "SELECT COUNT(*) FROM vocab_cards WHERE uid IS NULL"), "0");
}

}  // namespace
}  // namespace talmo::seed
