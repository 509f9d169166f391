#include "import/vocab_import.h"

#include <gtest/gtest.h>

#include <functional>

#include "db/card_uid.h"
#include "import/vocab_template.h"
#include "import/xlsx_test_support.h"
#include "vocab/vocab_db_test.h"

namespace talmo::import {
namespace {

using VocabImportTest = vocab::VocabDbTest;

TEST_F(VocabImportTest, CsvAddsNewWordsOnceEnrolledAndMarkedForUpload) {
  const std::string csv =
      "word;meaning;example\n tree ;c\u00E2y; a tree \nTREE;again;\n"
      "sun;m\u1EB7t tr\u1EDDi;\n;no word;\n";
  const auto added = import_vocab_csv(db_.pool(), clock_, kMyWords, csv);
  ASSERT_TRUE(added.ok()) << added.error().message();
  EXPECT_EQ(added->added, 2);
  EXPECT_EQ(texts("SELECT word || '|' || meaning || '|' || IFNULL(example, 'null') || '|' || "
                  "deck_id || '|' || created_at || '|' || client_updated_at || '|' || sync_dirty "
                  "|| '|' || length(uid) FROM vocab_cards ORDER BY id"),
            (std::vector<std::string>{
                "tree|c\u00E2y|a tree|6|2025-03-07T00:00:00Z|2025-03-07T00:00:00Z|1|36",
                "sun|m\u1EB7t tr\u1EDDi|null|6|2025-03-07T00:00:00Z|2025-03-07T00:00:00Z|1|36"}));
  EXPECT_EQ(texts("SELECT due_date FROM srs_state ORDER BY card_id"),
            (std::vector<std::string>{"2025-03-07T00:00:00Z", "2025-03-07T00:00:00Z"}));

  const auto again = import_vocab_csv(db_.pool(), clock_, kMyWords, csv);
  ASSERT_TRUE(again.ok());
  EXPECT_EQ(again->added, 0);
}

TEST_F(VocabImportTest, TemplateImportsTwoCardsWithNameBasedUidsInABuiltinDeck) {
  const auto bytes = build_vocab_template_xlsx();
  ASSERT_TRUE(bytes.ok());
  const auto added = import_vocab_xlsx(db_.pool(), clock_, kA1, *bytes);
  ASSERT_TRUE(added.ok()) << added.error().message();
  EXPECT_EQ(added->added, 2);
  EXPECT_EQ(texts("SELECT word || '|' || IFNULL(example, 'null') || '|' || uid || '|' || "
                  "sync_dirty FROM vocab_cards ORDER BY id"),
            (std::vector<std::string>{
                "hello|Hi, everyone!|" + db::derive_card_uid(true, kA1, "hello") + "|0",
                "cat|null|" + db::derive_card_uid(true, kA1, "cat") + "|0"}));
}

// One word typed composed, pasted decomposed or (in a built-in deck, whose UID folds case) in
// capitals is one card, stored composed.
TEST_F(VocabImportTest, UnicodeFormsOfAWordAreOneCard) {
  const std::string csv = "w,m\ncaf\u00E9,m\ncafe\u0301,m\nCAF\u00C9,m\n";
  struct Case {
    const char* name;
    std::int64_t deck_id;
    std::int64_t added;
  };
  for (const Case& c : {Case{"built-in deck", kA1, 1}, Case{"user deck", kMyWords, 2}}) {
    SCOPED_TRACE(c.name);
    const auto added = import_vocab_csv(db_.pool(), clock_, c.deck_id, csv);
    ASSERT_TRUE(added.ok()) << added.error().message();
    EXPECT_EQ(added->added, c.added);
    EXPECT_EQ(texts("SELECT word FROM vocab_cards WHERE deck_id = " + std::to_string(c.deck_id) +
                    " ORDER BY id LIMIT 1"),
              std::vector<std::string>{"caf\u00E9"});
  }
}

// Cards the deck held before, enrolled or not, keep their state; only the added ones are enrolled.
TEST_F(VocabImportTest, EnrolsOnlyTheCardsItAdds) {
  execute(
      "INSERT INTO vocab_cards (word, meaning, deck_id) VALUES ('old', 'm', 6), ('other', 'm', 1)");
  const std::int64_t enrolled = add(kMyWords, "enrolled");
  const std::vector<std::string> usual_cache = texts("PRAGMA cache_size");
  const auto added =
      import_vocab_csv(db_.pool(), clock_, kMyWords, "w,m\nold,m\nnew,m\nenrolled,m\nnewer,m\n");
  ASSERT_TRUE(added.ok()) << added.error().message();
  EXPECT_EQ(added->added, 2);
  EXPECT_EQ(texts("SELECT v.word FROM srs_state s JOIN vocab_cards v ON v.id = s.card_id "
                  "ORDER BY s.card_id"),
            (std::vector<std::string>{"enrolled", "new", "newer"}));
  EXPECT_EQ(texts("SELECT id FROM vocab_cards WHERE word = 'enrolled'"),
            std::vector<std::string>{std::to_string(enrolled)});
  // The connection goes back to the pool (a single one here) with its usual settings.
  EXPECT_EQ(texts("PRAGMA foreign_keys"), std::vector<std::string>{"1"});
  EXPECT_EQ(texts("PRAGMA cache_size"), usual_cache);
}

// Workbooks that the import cannot take row by row while reading are read whole, with the same
// rows as a result.
TEST_F(VocabImportTest, XlsxOfAnyRowLayoutAddsItsRowsInOrder) {
  const auto cell = [](const char* ref, const char* text) {
    return std::string("<c r=\"") + ref + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
  };
  struct Case {
    const char* name;
    std::string sheet;
    std::vector<std::string> cards;
  };
  const Case cases[] = {
      {"rows listed in order",
       "<row r=\"1\">" + cell("B1", "w") + cell("C1", "m") + "</row><row r=\"2\">" +
           cell("B2", "tree") + cell("C2", "cay") + "</row><row r=\"3\">" + cell("B3", "sun") +
           cell("C3", "troi") + "</row>",
       {"tree|cay", "sun|troi"}},
      {"rows listed out of order",
       "<row r=\"3\">" + cell("B3", "sun") + cell("C3", "troi") + "</row><row r=\"1\">" +
           cell("B1", "w") + cell("C1", "m") + "</row><row r=\"2\">" + cell("B2", "tree") +
           cell("C2", "cay") + "</row>",
       {"tree|cay", "sun|troi"}},
      {"a later row starts left of the header",
       "<row r=\"1\">" + cell("B1", "w") + cell("C1", "m") + "</row><row r=\"2\">" +
           cell("A2", "tree") + cell("B2", "cay") + "</row><row r=\"3\">" + cell("B3", "sun") +
           cell("C3", "troi") + "</row>",
       {"tree|cay"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    execute("DELETE FROM srs_state; DELETE FROM vocab_cards");
    const auto added =
        import_vocab_xlsx(db_.pool(), clock_, kMyWords, testing::workbook_bytes(c.sheet));
    ASSERT_TRUE(added.ok()) << added.error().message();
    EXPECT_EQ(texts("SELECT word || '|' || meaning FROM vocab_cards ORDER BY id"), c.cards);
  }
}

// A word the learner deleted comes back with the file's texts, enrolled anew and marked for upload;
// a word the deck holds, or that the file repeats, is left out and named with its reason.
TEST_F(VocabImportTest, BringsBackDeletedWordsAndNamesTheRowsLeftOut) {
  const auto cell = [](const std::string& ref, const std::string& text) {
    return "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
  };
  const auto row = [&](int n, const std::string& word, const std::string& meaning) {
    const std::string r = std::to_string(n);
    return "<row r=\"" + r + "\">" + cell("A" + r, word) + cell("B" + r, meaning) + "</row>";
  };
  const std::string apple = "\u82F9\u679C";
  const ImportResult expected{.added = 2,
                              .left_out = 3,
                              .left_out_rows = {{"kept", LeftOutReason::kInDeck},
                                                {apple, LeftOutReason::kRepeated},
                                                {"FRESH", LeftOutReason::kRepeated}}};
  struct Case {
    const char* name;
    std::function<Result<ImportResult>()> run;
  };
  const std::string csv =
      "w,m\n" + apple + ",qu\u1EA3 t\u00E1o\nkept,m\nfresh,m\n" + apple + ",again\nFRESH,m\n";
  const std::string sheet = row(1, "w", "m") + row(2, apple, "qu\u1EA3 t\u00E1o") +
                            row(3, "kept", "m") + row(4, "fresh", "m") + row(5, apple, "again") +
                            row(6, "FRESH", "m");
  const Case cases[] = {
      {"csv", [&] { return import_vocab_csv(db_.pool(), clock_, kMyWords, csv); }},
      {"xlsx",
       [&] {
         return import_vocab_xlsx(db_.pool(), clock_, kMyWords, testing::workbook_bytes(sheet));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    execute("DELETE FROM srs_state; DELETE FROM vocab_cards");
    const std::int64_t deleted = add(kMyWords, apple);
    const std::string uid =
        texts("SELECT uid FROM vocab_cards WHERE id = " + std::to_string(deleted)).at(0);
    ASSERT_TRUE(vocab::delete_vocab(db_.pool(), clock_, deleted));
    add(kMyWords, "kept");
    execute("UPDATE vocab_cards SET sync_dirty = 0");

    const auto result = c.run();
    ASSERT_TRUE(result.ok()) << result.error().message();
    EXPECT_EQ(*result, expected);
    EXPECT_EQ(texts("SELECT meaning || '|' || (deleted_at IS NULL) || '|' || uid || '|' || "
                    "sync_dirty || '|' || (SELECT COUNT(*) FROM srs_state WHERE card_id = id) "
                    "FROM vocab_cards WHERE id = " +
                    std::to_string(deleted)),
              std::vector<std::string>{"qu\u1EA3 t\u00E1o|1|" + uid + "|1|1"});
  }
}

TEST_F(VocabImportTest, RepliesWithTheCountAndTheRowsLeftOut) {
  Json json = ImportResult{
      .added = 1,
      .left_out = 2,
      .left_out_rows = {{"a", LeftOutReason::kInDeck}, {"b", LeftOutReason::kRepeated}}};
  EXPECT_EQ(json.dump(),
            R"({"added":1,"left_out":2,"left_out_rows":[{"word":"a","reason":"in_deck"},)"
            R"({"word":"b","reason":"repeated"}]})");
}

// Rows handed over in several batches go in in order, a word of an earlier batch wins, and a
// source that fails after some batches went in leaves nothing written.
TEST_F(VocabImportTest, InsertTakesRowsBatchByBatch) {
  class Batches final : public ImportRowSource {
   public:
    Batches(std::vector<std::vector<ImportRow>> batches, bool fails)
        : batches_(std::move(batches)), fails_(fails) {}
    Result<std::span<const ImportRow>> next_rows() override {
      if (next_ < batches_.size()) return std::span<const ImportRow>(batches_[next_++]);
      if (fails_) return AppError::xlsx("damaged part");
      return std::span<const ImportRow>();
    }

   private:
    std::vector<std::vector<ImportRow>> batches_;
    std::size_t next_ = 0;
    bool fails_;
  };
  const std::vector<std::vector<ImportRow>> batches = {
      {{"tree", "cay", std::nullopt}, {"sun", "troi", "the sun"}},
      {{"Tree", "again", std::nullopt}, {"moon", "trang", std::nullopt}},
  };

  Batches failing(batches, true);
  const auto refused = insert_vocab_rows(db_.pool(), clock_, kMyWords, failing);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), AppError::xlsx("damaged part"));
  EXPECT_EQ(texts("SELECT COUNT(*) FROM vocab_cards"), std::vector<std::string>{"0"});

  Batches whole(batches, false);
  const auto added = insert_vocab_rows(db_.pool(), clock_, kMyWords, whole);
  ASSERT_TRUE(added.ok()) << added.error().message();
  EXPECT_EQ(added->added, 3);
  EXPECT_EQ(texts("SELECT word || '|' || meaning FROM vocab_cards ORDER BY id"),
            (std::vector<std::string>{"tree|cay", "sun|troi", "moon|trang"}));
  EXPECT_EQ(texts("SELECT COUNT(*) FROM srs_state"), std::vector<std::string>{"3"});
}

TEST_F(VocabImportTest, FailedImportsWriteNothing) {
  execute("INSERT INTO vocab_cards (word, meaning, deck_id) VALUES ('kept', 'm', 1)");
  const std::string too_large(kMaxImportBytes + 1, 'a');
  const std::vector<std::uint8_t> not_a_workbook = {'P', 'K', 1, 2};
  std::string many_rows = "<row><c t=\"inlineStr\"><is><t>w</t></is></c></row>";
  for (int i = 0; i < 3000; ++i) {
    many_rows += "<row><c t=\"inlineStr\"><is><t>fresh" + std::to_string(i) +
                 "</t></is></c><c t=\"inlineStr\"><is><t>m</t></is></c></row>";
  }
  struct Case {
    const char* name;
    std::function<Result<ImportResult>()> import;
    std::string code;
  };
  const Case cases[] = {
      {"csv over the limit",
       [&] { return import_vocab_csv(db_.pool(), clock_, kMyWords, too_large); }, "CsvTooLarge"},
      // A PNG renamed .csv, as the page's text decoding hands it over.
      {"picture named .csv",
       [&] {
         return import_vocab_csv(db_.pool(), clock_, kMyWords,
                                 "\uFFFDPNG\r\n\x1A\n" + std::string(3, '\0') + "\rIHDR,x\n");
       },
       "CsvError"},
      {"damaged workbook",
       [&] { return import_vocab_xlsx(db_.pool(), clock_, kMyWords, not_a_workbook); },
       "XlsxError"},
      // A row past a limit refuses the whole file, the rows before it included.
      {"csv word past its limit",
       [&] {
         return import_vocab_csv(db_.pool(), clock_, kMyWords,
                                 "w,m\nfresh,m\n" + std::string(301, 'w') + ",m\n");
       },
       "InvalidInput"},
      {"csv example past its limit",
       [&] {
         return import_vocab_csv(db_.pool(), clock_, kMyWords,
                                 "w,m,e\nfresh,m,\"" + std::string(4001, 'e') + "\"\n");
       },
       "InvalidInput"},
      // Thousands of rows went in before the reading met the row past its limit.
      {"xlsx word past its limit",
       [&] {
         return import_vocab_xlsx(
             db_.pool(), clock_, kMyWords,
             testing::workbook_bytes(many_rows + "<row><c t=\"inlineStr\"><is><t>" +
                                     std::string(301, 'w') + "</t></is></c></row>"));
       },
       "InvalidInput"},
      // The database refuses a later row after earlier rows went in.
      {"database failure mid-import",
       [&] {
         execute(
             "CREATE TRIGGER refuse AFTER INSERT ON vocab_cards WHEN NEW.word = 'boom' "
             "BEGIN SELECT RAISE(ABORT, 'refused'); END");
         return import_vocab_csv(db_.pool(), clock_, kMyWords, "w,m\nfresh,m\nboom,m\nlate,m\n");
       },
       "DatabaseError"},
      {"database failure mid-xlsx-import",
       [&] {
         return import_vocab_xlsx(
             db_.pool(), clock_, kMyWords,
             testing::workbook_bytes(many_rows + "<row><c t=\"inlineStr\">"
                                                 "<is><t>boom</t></is></c><c t=\"inlineStr\">"
                                                 "<is><t>m</t></is></c></row>"));
       },
       "DatabaseError"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto added = c.import();
    ASSERT_FALSE(added.ok());
    EXPECT_EQ(added.error().code(), c.code);
    EXPECT_EQ(texts("SELECT group_concat(word) FROM vocab_cards"),
              std::vector<std::string>{"kept"});
    EXPECT_EQ(texts("SELECT COUNT(*) FROM srs_state"), std::vector<std::string>{"0"});
  }
}

}  // namespace
}  // namespace talmo::import
