#include "import/csv_import.h"

#include <gtest/gtest.h>

#include <string>

namespace talmo::import {
namespace {

ImportRow row(std::string word, std::string meaning, std::optional<std::string> example = {}) {
  return {std::move(word), std::move(meaning), std::move(example)};
}

TEST(ParseVocabCsv, ReadsTheDialect) {
  struct Case {
    const char* name;
    std::string content;
    std::vector<ImportRow> rows;
  };
  const Case cases[] = {
      {"empty text", "", {}},
      {"header only", "word,meaning,example\n", {}},
      {"first line is always the header",
       "tree,c\u00E2y\nsun,m\u1EB7t tr\u1EDDi\n",
       {row("sun", "m\u1EB7t tr\u1EDDi")}},
      {"comma with example",
       "w,m,e\ntree,c\u00E2y,a tall tree\n",
       {row("tree", "c\u00E2y", "a tall tree")}},
      {"no final line end", "w,m\ntree,c\u00E2y", {row("tree", "c\u00E2y")}},
      {"crlf line ends",
       "w,m\r\ntree,c\u00E2y\r\nsun,m\u1EB7t\r\n",
       {row("tree", "c\u00E2y"), row("sun", "m\u1EB7t")}},
      {"cr line ends",
       "w,m\rtree,c\u00E2y\rsun,m\u1EB7t",
       {row("tree", "c\u00E2y"), row("sun", "m\u1EB7t")}},
      {"byte order mark dropped", "\xEF\xBB\xBFw;m\ntree;c\u00E2y\n", {row("tree", "c\u00E2y")}},
      {"more semicolons than commas",
       "w;m;e,x\ntree;c\u00E2y, l\u00E1;ex\n",
       {row("tree", "c\u00E2y, l\u00E1", "ex")}},
      {"semicolon and comma tie keeps comma",
       "w;m,e\ntree;x,c\u00E2y\n",
       {row("tree;x", "c\u00E2y")}},
      {"more tabs than the others",
       "w\tm\te,x\ntree\tc\u00E2y, l\u00E1\n",
       {row("tree", "c\u00E2y, l\u00E1")}},
      {"first line empty gives comma",
       "\ntree;x,c\u00E2y\nsun;y,m\u1EB7t\n",
       {row("sun;y", "m\u1EB7t")}},
      {"delimiters counted inside quotes",
       "\"a;b;c\",m\ntree;c\u00E2y\n",
       {row("tree", "c\u00E2y")}},
      {"quoted delimiter, doubled quote, line break",
       "w,m,e\n\"ice, cream\",\"kem \"\"ngon\"\"\",\"line one\r\nline two\"\n",
       {row("ice, cream", "kem \"ngon\"", "line one\r\nline two")}},
      {"quote inside an unquoted field is data",
       "w,m\nit's 5\" long,d\u00E0i\n",
       {row("it's 5\" long", "d\u00E0i")}},
      {"text after a closing quote joins the field",
       "w,m\n\"tr\"ee,c\u00E2y\n",
       {row("tree", "c\u00E2y")}},
      {"open quote runs to the end",
       "w,m\ntree,\"c\u00E2y\nsun,m\u1EB7t",
       {row("tree", "c\u00E2y\nsun,m\u1EB7t")}},
      {"blank lines skipped", "w,m\n\n\r\n\ntree,c\u00E2y\n\n", {row("tree", "c\u00E2y")}},
      {"short and blank rows skipped",
       "w,m\ntree\n,c\u00E2y\n  ,  \nsun,\nmoon,tr\u0103ng\n",
       {row("moon", "tr\u0103ng")}},
      {"extra fields ignored",
       "w,m,e\ntree,c\u00E2y,ex,more,more\n",
       {row("tree", "c\u00E2y", "ex")}},
      {"fields trimmed, blank example absent",
       "w,m,e\n  tree\t, \u00A0c\u00E2y ,   \n\" sun \",m\u1EB7t,\" hot \"\n",
       {row("tree", "c\u00E2y"), row("sun", "m\u1EB7t", "hot")}},
      {"repeated words are kept for the database to refuse",
       "w,m\ntree,a\nTree,b\n",
       {row("tree", "a"), row("Tree", "b")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto rows = parse_vocab_csv(c.content);
    ASSERT_TRUE(rows.ok()) << rows.error().message();
    EXPECT_EQ(*rows, c.rows);
  }
}

TEST(ParseVocabCsv, EnforcesTheInputLimitCountingTheByteOrderMark) {
  std::string at_limit = "\xEF\xBB\xBFw,m\ntree,c\u00E2y\n";
  at_limit.resize(kMaxImportBytes, ' ');
  const auto accepted = parse_vocab_csv(at_limit);
  ASSERT_TRUE(accepted.ok());
  EXPECT_EQ(accepted->size(), 1u);

  const std::string over = at_limit + " ";
  const auto refused = parse_vocab_csv(over);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), AppError::csv_too_large(2'097'152, 2'097'153));
  EXPECT_EQ(refused.error().message(),
            "CSV import is too large: maximum 2097152 bytes, got 2097153 bytes");
}

}  // namespace
}  // namespace talmo::import
