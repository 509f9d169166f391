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

// Binary files renamed .csv are refused with the first reason, before any row is made; text
// with tabs, line ends and any script passes.
TEST(ParseVocabCsv, RefusesWhatIsNotText) {
  struct Case {
    const char* name;
    std::string content;
    std::string reason;  // empty: accepted
  };
  const Case cases[] = {
      {"NUL byte", std::string("w,m\ntree,c\u00E2y") + '\0' + "\n", "line 2 holds a NUL byte"},
      {"replacement character", "w,m\n\uFFFDPNG,x\n",
       "line 2 holds bytes that are not UTF-8 text (U+FFFD)"},
      {"raw byte that is not UTF-8",
       "w,m\ntr\xFF"
       "ee,x\n",
       "line 2 holds bytes that are not UTF-8 text (U+FFFD)"},
      {"control character",
       "w,m\ntree,\x07"
       "bell\n",
       "line 2 holds the control character U+0007"},
      {"C1 control character", "w\u0085,m\n", "line 1 holds the control character U+0085"},
      {"first reason wins", std::string("w,\x1B\n") + '\0' + "\n",
       "line 1 holds the control character U+001B"},
      {"tabs, line ends, other scripts", "w\tm\r\n\u4f60\u597d\tn\u01D0 h\u01CEo\r\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto rows = parse_vocab_csv(c.content);
    if (c.reason.empty()) {
      EXPECT_TRUE(rows.ok()) << rows.error().message();
      continue;
    }
    ASSERT_FALSE(rows.ok());
    EXPECT_EQ(rows.error(), AppError::csv("not a text file: " + c.reason));
    EXPECT_EQ(rows.error().message(), "CSV import error: not a text file: " + c.reason);
  }
}

}  // namespace
}  // namespace talmo::import
